/*
 * Launches the built program in the constructor without waiting; started() and exitCode() then
 * wait up to WaitMs each for it to run and to end.
 */
#include "support/QuorvelProcess.h"

#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

QString quorvelPath()
{
    return binaryPath(QStringLiteral("src/app/quorvel"));
}

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        // QFile::copy makes no folders, so the target's folder has to exist before the file is
        // copied.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

QuorvelProcess::QuorvelProcess(const QString &folder, const QStringList &arguments)
{
    m_process.setWorkingDirectory(folder);
    // Lets the program's output appear among the test's own.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(quorvelPath(), arguments);
}

QuorvelProcess::~QuorvelProcess()
{
    // kill() does not wait for the end, so the program is waited for before m_process is
    // destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool QuorvelProcess::started()
{
    const bool running = m_process.waitForStarted(WaitMs);
    if (!running)
        ADD_FAILURE() << m_process.errorString().toStdString() << " " << quorvelPath().toStdString();
    return running;
}

int QuorvelProcess::exitCode()
{
    if (!m_process.waitForFinished(WaitMs) || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}
