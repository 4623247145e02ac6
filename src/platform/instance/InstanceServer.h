#pragma once

#include "platform/instance/InstanceSocket.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The running Quorvel's side of the socket: it takes the one-line requests
// of later starts by the same user and hands them on. Anything else, from
// anyone else, is dropped unanswered.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    // Listens at the socket path. A socket file left by a Quorvel that
    // ended without removing it (no server answers there) is replaced.
    // The problem, naming the path, when it cannot listen.
    QString listen(const QString &socket);

    // Where the requests go. Those that came before it was set are handed
    // to it at once, in their order.
    void setHandler(std::function<void(const InstanceMessage &)> handler);

    // How long a connection may take to send its line.
    static constexpr int ReadTimeoutMs = 2000;

private:
    void takeConnection(QLocalSocket *connection);
    void readFrom(QLocalSocket *connection);
    void deliver(const InstanceMessage &message);

    QLocalServer *m_server;
    std::function<void(const InstanceMessage &)> m_handler;
    QList<InstanceMessage> m_waiting;
};
