/*
 * Decides whether this start serves the catalogue itself or passes its request to the one that
 * does. locate() fills m_folder and m_name, from which both the lock file and the socket get their
 * paths; claim() makes m_lock; listen() needs that lock held, so it comes after handOver() or
 * claim(). False from handOver() means that this start carries on, with or without the lock.
 */
#include "app/SingleInstance.h"

#include "platform/instance/InstanceServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cstdio>

#include <unistd.h>

namespace {

// How often a later start looks again for a first one that is starting.
constexpr int RetryMs = 50;

// problem has to be a full sentence, since another one follows it.
void warn(const QString &problem)
{
    std::fputs(QStringLiteral("quorvel: %1 This Quorvel runs on its own.\n").arg(problem).toLocal8Bit().constData(),
               stderr);
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsFile) : m_settingsFile(settingsFile) {}

bool SingleInstance::locate()
{
    QString problem;
    m_folder = instanceSocketFolder(&problem);
    if (m_folder.isEmpty()) {
        warn(problem);
        return false;
    }
    m_name = instanceSocketName(::geteuid(), m_settingsFile);
    return true;
}

bool SingleInstance::claim()
{
    if (m_folder.isEmpty() && !locate())
        return false;
    // Replaces the marker of the last try, so that each round of handOver() asks for the lock
    // anew.
    m_lock.emplace(m_folder, m_name + QStringLiteral(".lock"));
    return m_lock->isHeld();
}

bool SingleInstance::handOver(InstanceRequest request, const QByteArray &activationToken)
{
    if (!locate())
        return false;
    const QString socket = QDir(m_folder).filePath(m_name);
    const QDeadlineTimer deadline(HandOverMs);
    for (;;) {
        // Tried again each round: if the holder ends meanwhile, this start can get the lock and go
        // on as the first.
        if (claim())
            return false;
        if (!m_lock->foundHeld()) {
            warn(QStringLiteral("The lock file '%1' cannot be opened.").arg(m_lock->path()));
            return false;
        }
        // The first Quorvel takes the lock before it listens: while it
        // starts, there may be no one at the socket yet.
        const AskResult asked = askRunningInstance(socket, {request, activationToken}, int(deadline.remainingTime()));
        switch (asked.outcome) {
        case AskResult::Outcome::Taken:
            return true;
        case AskResult::Outcome::Failed:
            warn(asked.problem);
            return false;
        case AskResult::Outcome::NoInstance:
            break;
        }
        // Checked only after asking, so at least one request is tried before giving up.
        if (deadline.hasExpired()) {
            warn(QStringLiteral("The Quorvel holding '%1' did not answer at the socket '%2'.").arg(m_lock->path(), socket));
            return false;
        }
        QThread::msleep(RetryMs);
    }
}

InstanceServer *SingleInstance::listen(QObject *parent)
{
    if (!m_lock || !m_lock->isHeld())
        return nullptr;
    auto *server = new InstanceServer(parent);
    const QString problem = server->listen(QDir(m_folder).filePath(m_name));
    if (problem.isEmpty())
        return server;
    warn(problem);
    delete server;
    return nullptr;
}
