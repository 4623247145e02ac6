// A stand-in for the desktop portal's remote-desktop interface, on the bus
// that DBUS_SESSION_BUS_ADDRESS names: the objects, paths and signals of
// org.freedesktop.portal.RemoteDesktop, Request and Session that Quorvel
// uses. It lends a keyboard without a screen, "asks the user" whenever a
// session starts without a restore token it handed out (the user says yes,
// or no with --refuse), and reports everything it does as a line through
// the Recorded signal of org.quorvel.test.PortalStandIn at /org/quorvel/test.
//
//   portal_stand_in [--refuse] [--fail-start] [--device-types N] [--version N]
//
// With --fail-start, Start fails as a call, as a portal whose backend
// crashed does.
//
// It prints "ready" once it owns the portal's name.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QSet>
#include <QTimer>

#include <cstdio>

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString ObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ControlPath = QStringLiteral("/org/quorvel/test");
const QString ControlInterface = QStringLiteral("org.quorvel.test.PortalStandIn");

// What the portal knows of one session. CreateSession sets the owner, SelectDevices sets restored
// and persist, and Start sets started; keys are taken only after that.
struct Session {
    QString owner;
    bool restored = false;
    bool started = false;
    bool persist = false;
};

} // namespace

// Declared ahead because SessionObject refers to the portal; Close is defined below Portal, where
// closeByClient is known.
class Portal;

// A Session object: the client may close it.
class SessionObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
public:
    SessionObject(Portal &portal, QString path) : m_portal(portal), m_path(std::move(path)) {}
public slots:
    void Close();

private:
    Portal &m_portal;
    QString m_path;
};

// Serves the calls in the order CreateSession, SelectDevices, Start, NotifyKeyboardKeysym. The
// first three return the path of a request at once and give their outcome later in a Response
// signal. QDBusContext supplies message(), the call being handled, from which the caller's bus
// name is taken.
class Portal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.RemoteDesktop")
    Q_PROPERTY(uint AvailableDeviceTypes READ availableDeviceTypes)
    Q_PROPERTY(uint version READ version)
public:
    Portal(bool refuse, bool failStart, uint deviceTypes, uint version)
        : m_refuse(refuse), m_failStart(failStart), m_deviceTypes(deviceTypes), m_version(version)
    {
    }

    // Bits: 1 keyboard, 2 pointer, 4 touchscreen.
    uint availableDeviceTypes() const { return m_deviceTypes; }
    uint version() const { return m_version; }

    // Sent as a broadcast signal, so whoever listens on the bus receives the lines in the order
    // they were recorded.
    void record(const QString &line)
    {
        QDBusMessage signal = QDBusMessage::createSignal(ControlPath, ControlInterface, QStringLiteral("Recorded"));
        signal << line;
        QDBusConnection::sessionBus().send(signal);
    }

    void closeByClient(const QString &path)
    {
        // remove gives 0 for a session that is already gone, so a second Close, or one after
        // closeSessions, records nothing.
        if (m_sessions.remove(path)) {
            QDBusConnection::sessionBus().unregisterObject(path);
            record(QStringLiteral("session closed by the client"));
        }
    }

    // The portal ends every session, as when the user stops sharing.
    void closeSessions()
    {
        // Each client hears of the end at its own session's path. The map is cleared only after
        // the loop, which still reads the paths from it. The tokens stay, so a client can restore
        // its session without asking the user.
        for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
            QDBusMessage closed =
                QDBusMessage::createSignal(it.key(), QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"));
            closed << QVariantMap();
            QDBusConnection::sessionBus().send(closed);
            QDBusConnection::sessionBus().unregisterObject(it.key());
        }
        m_sessions.clear();
        record(QStringLiteral("sessions closed by the portal"));
    }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap &options)
    {
        const QString path = objectPath(QStringLiteral("session"), options.value(QStringLiteral("session_handle_token")));
        // The caller's unique bus name becomes the owner; ownSession compares later calls with it.
        m_sessions.insert(path, Session{message().service()});
        QDBusConnection::sessionBus().registerObject(path, new SessionObject(*this, path), QDBusConnection::ExportAllSlots);
        // Response 0 means success. The client learns the session's path from these results.
        return respond(options, 0, {{QStringLiteral("session_handle"), path}});
    }

    QDBusObjectPath SelectDevices(const QDBusObjectPath &sessionHandle, const QVariantMap &options)
    {
        Session *session = ownSession(sessionHandle);
        if (!session)
            return {};
        const QString token = options.value(QStringLiteral("restore_token")).toString();
        // A token works once: remove takes it out and tells whether it was there. An empty or
        // unknown token is not in the set, so the session counts as not restored and Start asks
        // the user.
        session->restored = m_tokens.remove(token);
        // Mode 2 asks for a permission that lasts until it is revoked; only then does Start hand
        // out a token.
        session->persist = options.value(QStringLiteral("persist_mode")).toUInt() == 2;
        // A first start gives "select types=1 persist_mode=2 restore_token=none"; the token's own
        // text is never recorded.
        record(QStringLiteral("select types=%1 persist_mode=%2 restore_token=%3")
                   .arg(options.value(QStringLiteral("types")).toUInt())
                   .arg(options.value(QStringLiteral("persist_mode")).toUInt())
                   .arg(token.isEmpty() ? QStringLiteral("none") : session->restored ? QStringLiteral("valid")
                                                                                      : QStringLiteral("unknown")));
        return respond(options, 0, {});
    }

    QDBusObjectPath Start(const QDBusObjectPath &sessionHandle, const QString &, const QVariantMap &options)
    {
        Session *session = ownSession(sessionHandle);
        if (!session)
            return {};
        // Comes before the question to the user, so a failed start records no "asked" line. After
        // an error reply Qt ignores the value the slot returns.
        if (m_failStart) {
            record(QStringLiteral("start failed"));
            sendErrorReply(QDBusError::Failed, QStringLiteral("the backend is gone"));
            return {};
        }
        if (!session->restored) {
            record(m_refuse ? QStringLiteral("asked the user: refused") : QStringLiteral("asked the user: allowed"));
            // Response 1 means the user declined. The session stays unstarted, so keys sent to it
            // are denied.
            if (m_refuse)
                return respond(options, 1, {});
        } else {
            record(QStringLiteral("restored without asking"));
        }
        session->started = true;
        // Only the keyboard bit is granted: 7 gives 1, and 6 gives 0.
        QVariantMap results{{QStringLiteral("devices"), m_deviceTypes & 1u}};
        if (session->persist) {
            // Replaces the token that SelectDevices used up: a client that restored with token-1
            // receives token-2 and has to store that one.
            const QString token = QStringLiteral("token-%1").arg(++m_lastToken);
            m_tokens.insert(token);
            results.insert(QStringLiteral("restore_token"), token);
        }
        return respond(options, 0, results);
    }

    void NotifyKeyboardKeysym(const QDBusObjectPath &sessionHandle, const QVariantMap &, int keysym, uint state)
    {
        Session *session = ownSession(sessionHandle);
        if (!session)
            return;
        // An error instead of a recorded line, so a key sent too early never shows up as typed.
        if (!session->started) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("session not started"));
            return;
        }
        // The keysym is written in hexadecimal and any state but 0 counts as down: 65379 with
        // state 1 gives "key 0xff63 down".
        record(QStringLiteral("key 0x%1 %2").arg(keysym, 0, 16).arg(state ? QStringLiteral("down") : QStringLiteral("up")));
    }

private:
    // The path the portal gives a request or session of the caller.
    QString objectPath(const QString &kind, const QVariant &token) const
    {
        // A bus name such as ":1.42" becomes "1_42", since a D-Bus path allows neither colon nor
        // dot. With the token "t1" a request's path ends in "/request/1_42/t1". The client can
        // work this out beforehand and listen for the Response before it calls.
        QString sender = message().service();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        return ObjectPath + QLatin1Char('/') + kind + QLatin1Char('/') + sender + QLatin1Char('/') + token.toString();
    }

    Session *ownSession(const QDBusObjectPath &handle)
    {
        auto it = m_sessions.find(handle.path());
        // An unknown path and another client's session get the same error. Callers must return at
        // once on null, as the reply has been sent.
        if (it == m_sessions.end() || it->owner != message().service()) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("no such session"));
            return nullptr;
        }
        // Points into the map, so it holds only while the entry stays there; callers use it within
        // the one call.
        return &*it;
    }

    // Answers at once with the request's path; the Response follows.
    QDBusObjectPath respond(const QVariantMap &options, uint response, const QVariantMap &results)
    {
        // Worked out now, because message() is valid only while the call is being handled, not
        // later in the timer.
        const QString path = objectPath(QStringLiteral("request"), options.value(QStringLiteral("handle_token")));
        // Fires once control is back in the event loop, after the slot has returned its path. With
        // the portal as context, the timer is dropped if the portal goes first.
        QTimer::singleShot(0, this, [path, response, results] {
            QDBusMessage signal =
                QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << response << results;
            QDBusConnection::sessionBus().send(signal);
        });
        return QDBusObjectPath(path);
    }

    bool m_refuse;
    bool m_failStart;
    uint m_deviceTypes;
    uint m_version;
    // By object path.
    QMap<QString, Session> m_sessions;
    QSet<QString> m_tokens;
    int m_lastToken = 0;
};

void SessionObject::Close()
{
    m_portal.closeByClient(m_path);
}

// What the test asks of the stand-in.
class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorvel.test.PortalStandIn")
public:
    explicit Control(Portal &portal) : m_portal(portal) {}
public slots:
    void CloseSessions() { m_portal.closeSessions(); }

private:
    Portal &m_portal;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const auto number = [&arguments](const QString &option, uint fallback) {
        // "--device-types 6" gives 6. An absent option, or one that is the last argument, gives
        // the fallback; a value that is not a number gives 0.
        const qsizetype at = arguments.indexOf(option);
        return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toUInt() : fallback;
    };
    Portal portal(arguments.contains(QStringLiteral("--refuse")), arguments.contains(QStringLiteral("--fail-start")),
                  number(QStringLiteral("--device-types"), 7),
                  number(QStringLiteral("--version"), 2));
    Control control(portal);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name is claimed last, so a client that sees it on the bus finds both objects in place.
    if (!bus.registerObject(ObjectPath, &portal, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
        || !bus.registerObject(ControlPath, &control, QDBusConnection::ExportAllSlots) || !bus.registerService(Service)) {
        std::fprintf(stderr, "portal_stand_in: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    // Output to a pipe is buffered, and a reader waiting for "ready" would not see it without the
    // flush.
    std::fflush(stdout);
    return app.exec();
}

#include "PortalStandIn.moc"
