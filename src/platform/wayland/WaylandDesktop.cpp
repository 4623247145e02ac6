#include "platform/wayland/WaylandDesktop.h"

#include "platform/EventPause.h"
#include "platform/GuardedSlot.h"
#include "platform/wayland/WaylandSelections.h"
#include "platform/x11/X11Session.h"
#include "platform/portal/PortalKeyboard.h"
#include "platform/portal/RestoreToken.h"
#include "platform/wayland/WaylandKeymap.h"
#include "platform/wayland/WaylandSession.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// How long a window may take to show itself again, and to become active.
constexpr int RestoreTimeoutMs = 1000;
constexpr int FocusTimeoutMs = 1000;

// The application id the toolkit gives this program's toplevels: the desktop
// file's name, else the program file's name after the reversed organization
// domain.
QString ownAppId()
{
    QString desktopName = QGuiApplication::desktopFileName();
    if (!desktopName.isEmpty()) {
        if (desktopName.endsWith(QLatin1String(".desktop")))
            desktopName.chop(8);
        return desktopName;
    }
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    QStringList domain = QCoreApplication::organizationDomain().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (domain.isEmpty())
        return program;
    std::reverse(domain.begin(), domain.end());
    return domain.join(QLatin1Char('.')) + QLatin1Char('.') + program;
}

// The compositor reports no client of a toplevel: one of this program's own
// windows is one with its application id and the title of one of its shown
// windows.
bool isOwn(const wayland::Toplevel &toplevel)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    if (QString::fromStdString(toplevel.appId) != ownAppId())
        return false;
    const QString title = QString::fromStdString(toplevel.title);
    const QWindowList own = QGuiApplication::topLevelWindows();
    return std::any_of(own.begin(), own.end(),
                       [&title](const QWindow *mine) { return mine->isVisible() && mine->title() == title; });
}

DesktopWindow described(const wayland::Toplevel &toplevel)
{
    return {toplevel.id, QString::fromStdString(toplevel.title), QString::fromStdString(toplevel.appId),
            toplevel.minimized ? WindowState::Minimized : WindowState::Shown};
}

} // namespace

struct WaylandDesktop::Connection {
    std::unique_ptr<wayland::Session> session;
    std::unique_ptr<QSocketNotifier> incoming;
    std::unique_ptr<WaylandSelections> selections;
    std::unique_ptr<PortalKeyboard> portalKeyboard;
    QString reason;

    std::optional<wayland::Toplevel> toplevel(WindowHandle window) const
    {
        return session ? session->toplevel(window) : std::nullopt;
    }

    // Runs the program's events, the compositor's among them, until the
    // toplevel's state satisfies the condition or the time is up.
    template <typename Condition>
    bool waitFor(WindowHandle window, int timeoutMs, Condition condition)
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            session->dispatch();
            const std::optional<wayland::Toplevel> now = session->toplevel(window);
            if (!now)
                return false;
            if (condition(*now))
                return true;
            if (deadline.hasExpired())
                return false;
            handleEventsDuring(std::chrono::milliseconds(deadline.remainingTime()));
        }
    }
};

WaylandDesktop::WaylandDesktop(const char *socket) : m_connection(std::make_unique<Connection>())
{
    std::string reason;
    m_connection->session = wayland::Session::open(reason, socket);
    m_connection->reason = QString::fromStdString(reason);
    wayland::Session *session = m_connection->session.get();
    if (!session)
        return;
    m_connection->selections = std::make_unique<WaylandSelections>(*session);
    // The compositor's events (a target asking for the selection's text, a
    // window activated) are handled as they come, between the program's own.
    m_connection->incoming = std::make_unique<QSocketNotifier>(session->fd(), QSocketNotifier::Read);
    QObject::connect(m_connection->incoming.get(), &QSocketNotifier::activated,
                     guarded([session] { session->dispatch(); }));
}

WaylandDesktop::~WaylandDesktop() = default;

bool WaylandDesktop::isAvailable() const
{
    return m_connection->session != nullptr;
}

QString WaylandDesktop::unavailableReason() const
{
    return m_connection->reason;
}

QList<DesktopWindow> WaylandDesktop::listWindows()
{
    QList<DesktopWindow> windows;
    if (!m_connection->session)
        return windows;
    m_connection->session->dispatch();
    for (const wayland::Toplevel &toplevel : m_connection->session->toplevels()) {
        if (!isOwn(toplevel))
            windows.append(described(toplevel));
    }
    return windows;
}

DesktopWindow WaylandDesktop::describeWindow(WindowHandle window)
{
    const std::optional<wayland::Toplevel> toplevel = m_connection->toplevel(window);
    return toplevel ? described(*toplevel) : DesktopWindow();
}

void WaylandDesktop::restore(WindowHandle window)
{
    if (!m_connection->toplevel(window))
        return;
    m_connection->session->unminimize(window);
    m_connection->waitFor(window, RestoreTimeoutMs, [](const wayland::Toplevel &now) { return !now.minimized; });
}

// The compositor tells neither the size nor the controls of another
// program's window; the keys go to the control that has its focus.
bool WaylandDesktop::activate(WindowHandle window)
{
    // The states held may be older than a change the compositor has sent
    // meanwhile (another window activated a moment ago): a round trip
    // brings them up to date, so that an "activated" seen afterwards is the
    // answer to this request.
    if (m_connection->session)
        m_connection->session->roundtrip();
    const std::optional<wayland::Toplevel> toplevel = m_connection->toplevel(window);
    if (!toplevel || toplevel->minimized)
        return false;
    m_connection->session->activate(window);
    return m_connection->waitFor(window, FocusTimeoutMs, [](const wayland::Toplevel &now) { return now.activated; });
}

WindowHandle WaylandDesktop::focusedWindow()
{
    if (!m_connection->session)
        return 0;
    m_connection->session->dispatch();
    for (const wayland::Toplevel &toplevel : m_connection->session->toplevels()) {
        if (toplevel.activated)
            return isOwn(toplevel) ? 0 : toplevel.id;
    }
    return 0;
}

// The compositor names no client of a toplevel, so the window is found by
// the application id and its title. Where two toplevels have both (another
// Quorvel with a window of the same title), which one is this program's is
// unknown, and bringing the other's forward would be wrong: none is given.
WindowHandle WaylandDesktop::ownWindow(const QWindow *window)
{
    if (!m_connection->session || !window)
        return 0;
    m_connection->session->roundtrip();
    const std::string title = window->title().toStdString();
    const std::string appId = ownAppId().toStdString();
    WindowHandle found = 0;
    for (const wayland::Toplevel &toplevel : m_connection->session->toplevels()) {
        if (toplevel.appId != appId || toplevel.title != title)
            continue;
        if (found)
            return 0;
        found = toplevel.id;
    }
    return found;
}

// Wayland lets no client hold the others off. The check comes right before
// the keys, after a round trip, so the compositor's latest word counts; a
// window that takes the focus between the answer and the keys (well under a
// millisecond) would still receive them.
bool WaylandDesktop::holdFocusOn(WindowHandle window)
{
    if (!m_connection->session)
        return false;
    m_connection->session->roundtrip();
    const std::optional<wayland::Toplevel> toplevel = m_connection->session->toplevel(window);
    return toplevel && toplevel->activated;
}

void WaylandDesktop::releaseFocus()
{
    if (m_connection->session)
        m_connection->session->roundtrip();
}

// The virtual keyboard is a keyboard of its own: the target sees its
// modifiers only, so keys the user still holds on the real one need no
// release around the chord.
void WaylandDesktop::sendKeyChord(const KeyChord &chord)
{
    if (!m_connection->session)
        return;
    for (const ChordKey &key : keysOfChord(chord))
        m_connection->session->sendKey(wayland::keyForKeysym(x11::keysymForKey(key.key)), key.pressed);
}

// The keymap of the virtual keyboard holds every key a chord can name.
bool WaylandDesktop::prepareKeyChord(const KeyChord &chord)
{
    return m_connection->session && wayland::keyForKeysym(x11::keysymForKey(chord.key)) != 0;
}

Selections *WaylandDesktop::selections()
{
    return m_connection->selections.get();
}

RemoteKeyboard *WaylandDesktop::remoteKeyboard()
{
    if (m_connection->session)
        return nullptr;
    if (!m_connection->portalKeyboard)
        m_connection->portalKeyboard = std::make_unique<PortalKeyboard>(QDBusConnection::sessionBus(), restoreTokenPath());
    return m_connection->portalKeyboard.get();
}
