/*
 * Makes one portal call without blocking and reports its outcome as a signal. The constructor
 * listens on the expected request path, then sends the call; the reply confirms that path or moves
 * the listening to another. The first Response becomes answered, an error reply becomes failed.
 */
#include "platform/portal/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <atomic>

namespace {

// The portal names a request's object after the caller's unique bus name,
// without its ":" and with "_" for each ".".
QString requestPath(const QDBusConnection &bus, const QString &token)
{
    // For the bus name ":1.42" and the token "quorvel3" the path ends in "/request/1_42/quorvel3".
    QString sender = bus.baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return portal::ObjectPath + QLatin1String("/request/") + sender + QLatin1Char('/') + token;
}

} // namespace

QString PortalRequest::newToken()
{
    static std::atomic<unsigned> counter{0};
    // Counting up before use makes the first token "quorvel1"; the atomic counter keeps tokens
    // distinct across threads.
    return QStringLiteral("quorvel%1").arg(++counter);
}

PortalRequest::PortalRequest(const QDBusConnection &bus, const QString &interface, const QString &method,
                             const QVariantList &arguments, QVariantMap options, QObject *parent)
    : QObject(parent), m_bus(bus)
{
    const QString token = newToken();
    options.insert(QStringLiteral("handle_token"), token);
    listenOn(requestPath(bus, token));
    QDBusMessage call = QDBusMessage::createMethodCall(portal::Service, portal::ObjectPath, interface, method);
    // Portal methods take their options last, so they are appended to a copy of the arguments.
    call.setArguments(QVariantList(arguments) << options);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
            emit failed();
            return;
        }
        // A portal older than the handle token names the request its own way.
        if (!m_answered && reply.value().path() != m_path)
            listenOn(reply.value().path());
    });
}

void PortalRequest::listenOn(const QString &path)
{
    // The old path is dropped first, so that only one path is heard at a time.
    if (!m_path.isEmpty())
        m_bus.disconnect(portal::Service, m_path, portal::Request, QStringLiteral("Response"), this,
                         SLOT(onResponse(uint, QVariantMap)));
    m_path = path;
    m_bus.connect(portal::Service, m_path, portal::Request, QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap)));
}

void PortalRequest::onResponse(uint response, const QVariantMap &results)
{
    if (m_answered)
        return;
    // Set before the signal goes out, so that a Response arriving while a handler runs is ignored.
    m_answered = true;
    emit answered(response, results);
}
