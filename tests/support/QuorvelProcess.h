#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The built program, started in a folder as a user starts it, on the
// display of the test run (the X server of scripts/with-xserver, or the
// sway of scripts/with-sway). A program still running at the end of the
// test is killed.
class QuorvelProcess {
public:
    QuorvelProcess(const QString &folder, const QStringList &arguments = {});
    ~QuorvelProcess();
    QuorvelProcess(const QuorvelProcess &) = delete;
    QuorvelProcess &operator=(const QuorvelProcess &) = delete;

    qint64 pid() const { return m_process.processId(); }
    // False, after a test failure that names the program, when it did not start.
    bool started();
    // The exit status once the program has ended by itself; -1 if it did
    // not end in time or crashed.
    int exitCode();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    // How long the tests wait for a window or an exit.
    static constexpr int WaitMs = 20000;

private:
    QProcess m_process;
};

// The program of this build.
QString quorvelPath();
// Copies every file below from into to, keeping the folders.
void copyTree(const QString &from, const QString &to);
