#include "platform/x11/X11Desktop.h"

#include "platform/EventPause.h"
#include "platform/GuardedSlot.h"

#include "platform/x11/X11Session.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// How long a window may take to show itself again, and to take the focus.
constexpr int RestoreTimeoutMs = 1000;
constexpr int FocusTimeoutMs = 1000;
// X keycodes are the keyboard's scan codes moved up by 8.
constexpr x11::KeyCode KeycodeOffset = 8;
// A key code lent for a stroke is given back this long after its last key
// event: the target looks the keysym up only when it reads the event, and
// a mapping given back before that would leave it a key that means nothing.
constexpr int LentKeyReturnMs = 500;
// The top-level windows of other programs, top of the Z order first: the
// program's own windows are no place to send a template to.
std::vector<x11::WindowId> otherProgramsWindows(x11::Session &session)
{
    std::vector<x11::WindowId> windows = session.topLevelWindows();
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return windows;
    const QWindowList own = QGuiApplication::allWindows();
    std::erase_if(windows, [&own](x11::WindowId window) {
        return std::any_of(own.begin(), own.end(), [window](const QWindow *mine) {
            // winId() would create a native window for one that has none.
            return mine->handle() && mine->winId() == window;
        });
    });
    return windows;
}

} // namespace

struct X11Desktop::Connection {
    std::unique_ptr<x11::Session> session;
    QString reason;
    // The Z order as findWindow last read it, so that a walk with nextWindow
    // sees one consistent list.
    std::vector<x11::WindowId> zOrder;
    // Synthesized keys that are down now, and the user's modifier keys that
    // were released for them.
    std::vector<x11::KeyCode> keysDown;
    std::vector<x11::KeyCode> releasedModifiers;
    // A spare key code lent to a keysym the layout lacks.
    x11::KeyCode lentKey = 0;
    std::uint32_t lentKeysym = 0;
    QTimer returnLentKey;

    void giveBackLentKey()
    {
        returnLentKey.stop();
        if (lentKey && session)
            session->returnKeyCode(lentKey);
        lentKey = 0;
        lentKeysym = 0;
    }
};

X11Desktop::X11Desktop() : m_connection(std::make_unique<Connection>())
{
    std::string reason;
    m_connection->session = x11::Session::open(reason);
    m_connection->reason = QString::fromStdString(reason);
    m_connection->returnLentKey.setSingleShot(true);
    QObject::connect(&m_connection->returnLentKey, &QTimer::timeout,
                     guarded([connection = m_connection.get()] { connection->giveBackLentKey(); }));
}

X11Desktop::~X11Desktop()
{
    m_connection->giveBackLentKey();
}

bool X11Desktop::isAvailable() const
{
    return m_connection->session != nullptr;
}

QString X11Desktop::unavailableReason() const
{
    return m_connection->reason;
}

WindowHandle X11Desktop::findWindow(const QString &title, bool anyTitle)
{
    x11::Session *session = m_connection->session.get();
    if (!session)
        return 0;
    m_connection->zOrder = otherProgramsWindows(*session);
    const std::vector<x11::WindowId> &windows = m_connection->zOrder;
    if (anyTitle)
        return windows.empty() ? 0 : windows.front();
    for (x11::WindowId window : windows) {
        if (QString::fromStdString(session->title(window)) == title)
            return window;
    }
    return 0;
}

WindowHandle X11Desktop::nextWindow(WindowHandle window)
{
    x11::Session *session = m_connection->session.get();
    if (!session)
        return 0;
    std::vector<x11::WindowId> &windows = m_connection->zOrder;
    auto it = std::find(windows.begin(), windows.end(), window);
    if (it == windows.end()) {
        windows = otherProgramsWindows(*session);
        it = std::find(windows.begin(), windows.end(), window);
    }
    if (it == windows.end() || std::next(it) == windows.end())
        return 0;
    return *std::next(it);
}

QString X11Desktop::windowText(WindowHandle window)
{
    x11::Session *session = m_connection->session.get();
    return session ? QString::fromStdString(session->title(window)) : QString();
}

QString X11Desktop::windowClass(WindowHandle window)
{
    x11::Session *session = m_connection->session.get();
    return session ? QString::fromStdString(session->windowClass(window)) : QString();
}

bool X11Desktop::isVisible(WindowHandle window)
{
    x11::Session *session = m_connection->session.get();
    return session && session->isShown(window);
}

bool X11Desktop::isIconic(WindowHandle window)
{
    x11::Session *session = m_connection->session.get();
    return session && session->isMinimized(window);
}

void X11Desktop::restore(WindowHandle window)
{
    if (x11::Session *session = m_connection->session.get())
        session->restore(window, RestoreTimeoutMs, handleEventsDuring);
}

WindowHandle X11Desktop::childFromPoint(WindowHandle window, int x, int y)
{
    // Keys go to the top-level window that holds the focus, which passes them
    // on to its own focused control, so the window itself stands for its
    // children.
    x11::Session *session = m_connection->session.get();
    return session && session->containsPoint(window, x, y) ? window : 0;
}

bool X11Desktop::isEnabled(WindowHandle)
{
    // X11 has no disabled top-level windows.
    return isAvailable();
}

bool X11Desktop::setForeground(WindowHandle window)
{
    x11::Session *session = m_connection->session.get();
    return session && session->activate(window, FocusTimeoutMs, handleEventsDuring);
}

WindowHandle X11Desktop::activeWindow()
{
    x11::Session *session = m_connection->session.get();
    return session ? session->activeWindow() : 0;
}

// The program's own top-level windows are X windows like the others.
WindowHandle X11Desktop::ownWindow(const QWindow *window)
{
    return window && window->handle() ? window->winId() : 0;
}

bool X11Desktop::holdFocusOn(WindowHandle window)
{
    x11::Session *session = m_connection->session.get();
    return session && session->grabWithFocusOn(window);
}

void X11Desktop::releaseFocus()
{
    if (x11::Session *session = m_connection->session.get())
        session->releaseGrab();
}

void X11Desktop::keyEvent(quint8 virtualKey, quint8 scanCode, quint32 flags)
{
    x11::Session *session = m_connection->session.get();
    if (!session)
        return;
    const std::uint32_t keysym = x11::keysymForVirtualKey(virtualKey, flags & KeyEventFlag::ExtendedKey);
    x11::KeyCode key = session->keyCodeFor(keysym);
    if (!key && keysym && keysym == m_connection->lentKeysym)
        key = m_connection->lentKey;
    if (!key && scanCode)
        key = scanCode + KeycodeOffset;
    if (!key)
        return;

    std::vector<x11::KeyCode> &down = m_connection->keysDown;
    std::vector<x11::KeyCode> &released = m_connection->releasedModifiers;
    if (!(flags & KeyEventFlag::KeyUp)) {
        // A Shift or Alt that the user still holds (an accelerator of the
        // send button) would turn Ctrl+V into another shortcut.
        if (down.empty()) {
            released = session->heldModifierKeys();
            for (x11::KeyCode modifier : released)
                session->sendKey(modifier, false);
        }
        if (std::find(down.begin(), down.end(), key) == down.end())
            down.push_back(key);
        session->sendKey(key, true);
        return;
    }
    session->sendKey(key, false);
    down.erase(std::remove(down.begin(), down.end(), key), down.end());
    if (down.empty()) {
        for (x11::KeyCode modifier : released)
            session->sendKey(modifier, true);
        released.clear();
        if (m_connection->lentKey)
            m_connection->returnLentKey.start(LentKeyReturnMs);
    }
}

quint8 X11Desktop::mapVirtualKey(quint16 virtualKey)
{
    x11::Session *session = m_connection->session.get();
    if (!session || virtualKey > 0xFF)
        return 0;
    const x11::KeyCode key = session->keyCodeFor(x11::keysymForVirtualKey(virtualKey, false));
    if (key < KeycodeOffset || key - KeycodeOffset > 0xFF)
        return 0;
    return static_cast<quint8>(key - KeycodeOffset);
}

bool X11Desktop::prepareKey(quint16 virtualKey)
{
    x11::Session *session = m_connection->session.get();
    if (!session || virtualKey > 0xFF)
        return false;
    const std::uint32_t keysym = x11::keysymForVirtualKey(virtualKey, false);
    if (!keysym)
        return false;
    if (session->keyCodeFor(keysym))
        return true;
    if (m_connection->lentKey && m_connection->lentKeysym == keysym) {
        m_connection->returnLentKey.stop();
        return true;
    }
    m_connection->giveBackLentKey();
    m_connection->lentKey = session->lendSpareKeyCode(keysym);
    if (!m_connection->lentKey)
        return false;
    m_connection->lentKeysym = keysym;
    // Given back even when no key event follows.
    m_connection->returnLentKey.start(LentKeyReturnMs);
    return true;
}
