/*
 * Obtains a keyboard from the desktop portal over D-Bus and sends key presses and releases through
 * it. prepare starts a session if needed and handles events until m_state leaves Starting. The
 * start is a chain of CreateSession, SelectDevices and Start, in which request sends each step and
 * its answer triggers the next. sendKey works only in state Ready, with the session path in
 * m_session. A session closed by the portal returns the state to Idle, from which a new start is
 * possible.
 */
#include "platform/portal/PortalKeyboard.h"

#include "platform/EventPause.h"
#include "platform/x11/X11Session.h"
#include "platform/portal/PortalRequest.h"
#include "platform/portal/RestoreToken.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>

namespace {

// The portal's device type of a keyboard, and its persist mode that keeps
// the permission until the user takes it back.
constexpr uint KeyboardDevice = 1;
constexpr uint PersistUntilRevoked = 2;
// Restore tokens came with version 2 of the interface.
constexpr uint FirstVersionWithTokens = 2;
// A portal answers a plain call at once; the user may think a while before
// answering the question of a new session.
constexpr int CallTimeoutMs = 2000;
constexpr int AnswerTimeoutMs = 120000;

// Accepts the handle as an object path or as a plain string. A missing handle gives an empty path,
// which sessionCreated treats as a failed start.
QString sessionPathOf(const QVariantMap &results)
{
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return handle.value<QDBusObjectPath>().path();
    return handle.toString();
}

} // namespace

PortalKeyboard::PortalKeyboard(const QDBusConnection &bus, QString tokenFile, QObject *parent)
    : QObject(parent), m_bus(bus), m_token(std::move(tokenFile))
{
}

PortalKeyboard::~PortalKeyboard()
{
    closeSession();
}

bool PortalKeyboard::isOffered()
{
    // Asked once per object: a call that fails or times out also fills m_offered, with false, and
    // is not repeated.
    if (!m_offered) {
        QDBusMessage call = QDBusMessage::createMethodCall(portal::Service, portal::ObjectPath,
                                                           QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("GetAll"));
        call << portal::RemoteDesktop;
        // Without a bus connection the empty message is no reply, so the properties stay empty,
        // the version is 0 and no keyboard is offered.
        const QDBusMessage reply = m_bus.isConnected() ? m_bus.call(call, QDBus::Block, CallTimeoutMs) : QDBusMessage();
        const QVariantMap properties = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                                           ? qdbus_cast<QVariantMap>(reply.arguments().constFirst())
                                           : QVariantMap();
        m_version = properties.value(QStringLiteral("version")).toUInt();
        // The device types are bits: a value of 3 contains the keyboard bit 1, a value of 2 does
        // not.
        m_offered = (properties.value(QStringLiteral("AvailableDeviceTypes")).toUInt() & KeyboardDevice) != 0;
    }
    // After a refusal the keyboard counts as not offered, so prepare returns at once and the user
    // is not asked again.
    return *m_offered && m_state != State::Refused;
}

RemoteKeyboard::Readiness PortalKeyboard::prepare()
{
    if (!isOffered())
        return Readiness::Refused;
    // A start already under way, such as one begun by onSessionClosed, is only waited for and not
    // started twice.
    if (m_state == State::Idle || m_state == State::NoAnswer)
        start();
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    // The portal's answers arrive as events, so they must be handled while waiting; merely
    // sleeping would leave the state at Starting until the deadline.
    while (m_state == State::Starting && !deadline.hasExpired())
        handleEventsDuring(std::chrono::milliseconds(deadline.remainingTime()));
    switch (m_state) {
    case State::Ready:
        return Readiness::Ready;
    case State::Refused:
        return Readiness::Refused;
    case State::Starting:
        // Closing the session takes the unanswered question away; a late
        // answer is not heard.
        forgetRequest();
        closeSession();
        m_state = State::NoAnswer;
        break;
    // Idle is reached here when the portal closed the session during the start, NoAnswer when a
    // step failed. Both let the next prepare try again.
    case State::Idle:
    case State::NoAnswer:
        break;
    }
    return Readiness::NoAnswer;
}

bool PortalKeyboard::sendKey(Qt::Key key, bool pressed)
{
    const std::uint32_t keysym = x11::keysymForKey(key);
    // A key without a keysym is reported as not sent, and the portal is not called.
    if (m_state != State::Ready || !keysym)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(portal::Service, portal::ObjectPath, portal::RemoteDesktop,
                                                       QStringLiteral("NotifyKeyboardKeysym"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap() << static_cast<int>(keysym)
         << static_cast<uint>(pressed ? 1 : 0);
    // Waiting for each reply keeps presses and releases in order. True means that the portal
    // accepted the call, not that a window received the key.
    return m_bus.call(call, QDBus::Block, CallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void PortalKeyboard::start()
{
    m_state = State::Starting;
    // This token names the session; PortalRequest adds a separate handle_token for the request
    // itself.
    const QVariantMap options{{QStringLiteral("session_handle_token"), PortalRequest::newToken()}};
    request(QStringLiteral("CreateSession"), {}, options, &PortalKeyboard::sessionCreated, false);
}

void PortalKeyboard::sessionCreated(const QVariantMap &results)
{
    m_session = sessionPathOf(results);
    if (m_session.isEmpty()) {
        m_state = State::NoAnswer;
        return;
    }
    // Listening begins before the next step, so a session closed halfway through the start is
    // noticed too.
    listenForClose(true);
    selectDevices();
}

void PortalKeyboard::selectDevices()
{
    QVariantMap options{{QStringLiteral("types"), KeyboardDevice}};
    // Portals of version 1 know neither option, so they get only the device type and every session
    // asks the user.
    if (m_version >= FirstVersionWithTokens) {
        options.insert(QStringLiteral("persist_mode"), PersistUntilRevoked);
        const QString token = m_token.read();
        if (!token.isEmpty())
            options.insert(QStringLiteral("restore_token"), token);
    }
    request(QStringLiteral("SelectDevices"), {QVariant::fromValue(QDBusObjectPath(m_session))}, options,
            &PortalKeyboard::devicesSelected, false);
}

void PortalKeyboard::devicesSelected(const QVariantMap &)
{
    startSession();
}

void PortalKeyboard::startSession()
{
    // The empty string is the parent window, meaning none. Start is the step at which the user
    // decides, so only here may a negative answer count as a refusal.
    request(QStringLiteral("Start"), {QVariant::fromValue(QDBusObjectPath(m_session)), QString()}, {},
            &PortalKeyboard::sessionStarted, true);
}

// An answer without a token gives an empty string, and keeping that removes the stored token,
// which has been used up.
void PortalKeyboard::sessionStarted(const QVariantMap &results)
{
    // A token is good for one session: the portal hands out the next one.
    if (m_version >= FirstVersionWithTokens)
        m_token.keep(results.value(QStringLiteral("restore_token")).toString());
    // The portal can grant the start and still leave the keyboard out of the devices; that counts
    // as a refusal as well.
    if (!(results.value(QStringLiteral("devices")).toUInt() & KeyboardDevice)) {
        closeSession();
        m_state = State::Refused;
        return;
    }
    m_state = State::Ready;
}

void PortalKeyboard::request(const QString &method, const QVariantList &arguments, const QVariantMap &options,
                             void (PortalKeyboard::*next)(const QVariantMap &), bool mayBeRefused)
{
    // Only one request is heard at a time. This usually runs inside the answered signal of the
    // previous step, whose object is replaced here.
    forgetRequest();
    m_request = new PortalRequest(m_bus, portal::RemoteDesktop, method, arguments, options, this);
    connect(m_request, &PortalRequest::answered, this,
            [this, next, mayBeRefused](uint response, const QVariantMap &results) {
                if (response == 0) {
                    (this->*next)(results);
                    return;
                }
                // The session is closed before the state is set, as closeSession leaves m_state to
                // its callers. NoAnswer permits another attempt, Refused does not.
                closeSession();
                m_state = mayBeRefused ? State::Refused : State::NoAnswer;
            });
    // Here the call itself went wrong and the user decided nothing, so even a failed Start stays
    // open to another try.
    connect(m_request, &PortalRequest::failed, this, [this] {
        closeSession();
        m_state = State::NoAnswer;
    });
}

void PortalKeyboard::forgetRequest()
{
    if (!m_request)
        return;
    // Disconnecting silences an answer still to come. The object may be emitting its signal right
    // now, so it must be deleted later and not at once.
    m_request->disconnect(this);
    m_request->deleteLater();
    m_request = nullptr;
}

void PortalKeyboard::closeSession()
{
    if (m_session.isEmpty())
        return;
    // Must come first: it needs the path in m_session, and a Closed signal heard after our own
    // Close would reset the state to Idle.
    listenForClose(false);
    m_bus.call(QDBusMessage::createMethodCall(portal::Service, m_session, portal::Session, QStringLiteral("Close")),
               QDBus::NoBlock);
    m_session.clear();
}

void PortalKeyboard::listenForClose(bool listen)
{
    const QString closed = QStringLiteral("Closed");
    if (listen)
        m_bus.connect(portal::Service, m_session, portal::Session, closed, this, SLOT(onSessionClosed(QVariantMap)));
    else
        m_bus.disconnect(portal::Service, m_session, portal::Session, closed, this, SLOT(onSessionClosed(QVariantMap)));
}

void PortalKeyboard::onSessionClosed(const QVariantMap &)
{
    listenForClose(false);
    m_session.clear();
    // Remembered before the state is reset, because only a session that had worked is replaced at
    // once.
    const bool wasReady = m_state == State::Ready;
    m_state = State::Idle;
    // The user need not be asked again: the next session starts with the
    // token at once. One that closes before it was ready starts at the next
    // paste, so that a portal that keeps closing is not asked in a loop.
    if (wasReady && !m_token.read().isEmpty())
        start();
}
