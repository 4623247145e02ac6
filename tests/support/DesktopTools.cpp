/*
 * Lets tests wait for a condition, run an external tool and find another program's window; the
 * window search runs xdotool again and again through the other two until it prints something.
 */
#include "support/DesktopTools.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // Checked after the condition, which is therefore tried at least once, even with a timeout
        // of 0.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

QString runTool(const QString &program, const QStringList &arguments, bool *ok, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        // Waits for the killed process to end, so that QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
    }
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::optional<QString> waitForWindow(qint64 pid, const QString &titlePattern, int timeoutMs)
{
    QString found;
    const auto windowShown = [&] {
        found = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), titlePattern});
        // Spaces out the xdotool runs while there is no window yet.
        if (found.isEmpty())
            QThread::msleep(50);
        return !found.isEmpty();
    };
    if (!waitUntil(windowShown, timeoutMs))
        return std::nullopt;
    return found.split(QLatin1Char('\n')).first();
}
