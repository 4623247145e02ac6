/*
 * Receives requests from other processes on a local socket and passes them to a handler. A new
 * connection goes through takeConnection(), which checks its user and starts the time limit, to
 * readFrom(), which parses one line, answers it and calls deliver(). Messages wait in m_waiting
 * until setHandler() has been called. It all runs on signals, so it needs an event loop.
 */
#include "platform/instance/InstanceServer.h"

#include "platform/GuardedSlot.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The user on the other end of the connection.
bool fromThisUser(const QLocalSocket *connection)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel records the peer's user, so the client cannot claim another one.
    return ::getsockopt(int(connection->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && peer.uid == ::geteuid();
}

} // namespace

InstanceServer::InstanceServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *connection = m_server->nextPendingConnection())
            takeConnection(connection);
    });
}

InstanceServer::~InstanceServer() = default;

QString InstanceServer::listen(const QString &socket)
{
    if (const QString problem = socketFileProblem(socket, ::geteuid()); !problem.isEmpty())
        return problem;
    // This has to come before the removal below, which would otherwise take the socket file away
    // from a running server.
    if (instanceListens(socket))
        return QStringLiteral("Another Quorvel listens at the socket '%1' already.").arg(socket);
    // A file that nothing answers at is a leftover of a Quorvel that ended
    // without removing it.
    QLocalServer::removeServer(socket);
    if (m_server->listen(socket))
        return {};
    return QStringLiteral("Quorvel cannot listen at the socket '%1': %2").arg(socket, m_server->errorString());
}

void InstanceServer::setHandler(std::function<void(const InstanceMessage &)> handler)
{
    m_handler = std::move(handler);
    // The list is emptied first because deliver() appends to m_waiting again when the new handler
    // is empty.
    const QList<InstanceMessage> waiting = std::exchange(m_waiting, {});
    for (const InstanceMessage &message : waiting)
        deliver(message);
}

void InstanceServer::takeConnection(QLocalSocket *connection)
{
    connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    if (!fromThisUser(connection)) {
        connection->abort();
        connection->deleteLater();
        return;
    }
    // A client that sends nothing, or never a whole line, is dropped.
    QTimer::singleShot(ReadTimeoutMs, connection, [connection] {
        connection->abort();
        connection->deleteLater();
    });
    connect(connection, &QLocalSocket::readyRead, connection, [this, connection] { readFrom(connection); });
    // The line may have arrived before readyRead was connected, and no signal would follow for it.
    readFrom(connection);
}

void InstanceServer::readFrom(QLocalSocket *connection)
{
    if (!connection->canReadLine()) {
        if (connection->bytesAvailable() > instance_protocol::MaxLineLength) {
            connection->abort();
            connection->deleteLater();
        }
        return;
    }
    const QByteArray line = connection->readLine(instance_protocol::MaxLineLength + 1);
    const std::optional<InstanceMessage> message = instance_protocol::parseRequestLine(line);
    if (!message) {
        connection->abort();
        connection->deleteLater();
        return;
    }
    connection->write(instance_protocol::answerLine());
    // Unlike abort(), this still sends the answer before closing. The client has its answer queued
    // before the handler starts.
    connection->disconnectFromServer();
    deliver(*message);
}

void InstanceServer::deliver(const InstanceMessage &message)
{
    if (m_handler)
        runGuarded([this, &message] { m_handler(message); });
    else
        m_waiting << message;
}
