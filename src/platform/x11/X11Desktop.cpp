#include "platform/x11/X11Desktop.h"

#include "platform/EventPause.h"
#include "platform/GuardedSlot.h"

#include "platform/x11/X11Session.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {
// How long a window may take to show itself again, and to take the focus.
constexpr int RestoreTimeoutMs = 1000;
constexpr int FocusTimeoutMs = 1000;
// Keys go to the control that holds the window's focus; a window too small
// to hold one at this point of its client area is taken as one that cannot
// take them.
constexpr int KeysPointX = 50;
constexpr int KeysPointY = 50;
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

namespace {

DesktopWindow describe(x11::Session &session, WindowHandle window, bool withClass)
{
    // A shown window is not minimized: most windows cost one question.
    const WindowState state = session.isShown(window) ? WindowState::Shown
        : session.isMinimized(window)                 ? WindowState::Minimized
                                                      : WindowState::Gone;
    return {window, QString::fromStdString(session.title(window)),
            withClass ? QString::fromStdString(session.windowClass(window)) : QString(), state};
}

} // namespace

QList<DesktopWindow> X11Desktop::listWindows()
{
    QList<DesktopWindow> windows;
    if (x11::Session *session = m_connection->session.get()) {
        for (x11::WindowId window : otherProgramsWindows(*session))
            windows.append(describe(*session, window, false));
    }
    return windows;
}

DesktopWindow X11Desktop::describeWindow(WindowHandle window)
{
    x11::Session *session = m_connection->session.get();
    return session ? describe(*session, window, true) : DesktopWindow();
}

void X11Desktop::restore(WindowHandle window)
{
    if (x11::Session *session = m_connection->session.get())
        session->restore(window, RestoreTimeoutMs, handleEventsDuring);
}

bool X11Desktop::activate(WindowHandle window)
{
    x11::Session *session = m_connection->session.get();
    return session && session->isShown(window) && session->containsPoint(window, KeysPointX, KeysPointY)
        && session->activate(window, FocusTimeoutMs, handleEventsDuring);
}

WindowHandle X11Desktop::focusedWindow()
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

void X11Desktop::sendKeyChord(const KeyChord &chord)
{
    x11::Session *session = m_connection->session.get();
    if (!session)
        return;
    // A Shift or Alt that the user still holds (an accelerator of the send
    // button) would turn Ctrl+V into another shortcut.
    const std::vector<x11::KeyCode> released = session->heldModifierKeys();
    for (x11::KeyCode modifier : released)
        session->sendKey(modifier, false);
    for (const ChordKey &key : keysOfChord(chord)) {
        const std::uint32_t keysym = x11::keysymForKey(key.key);
        x11::KeyCode code = session->keyCodeFor(keysym);
        if (!code && keysym && keysym == m_connection->lentKeysym)
            code = m_connection->lentKey;
        if (code)
            session->sendKey(code, key.pressed);
    }
    for (x11::KeyCode modifier : released)
        session->sendKey(modifier, true);
    if (m_connection->lentKey)
        m_connection->returnLentKey.start(LentKeyReturnMs);
}

bool X11Desktop::prepareKeyChord(const KeyChord &chord)
{
    x11::Session *session = m_connection->session.get();
    if (!session)
        return false;
    const std::uint32_t keysym = x11::keysymForKey(chord.key);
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
