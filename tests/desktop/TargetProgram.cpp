/*
 * Runs a terminal or editor as a child process on an empty file and later types the keys that make
 * it save and quit. The constructor does the whole start: it creates the file, asks targetLaunch
 * for the command, marker and keys, and leaves the window's id in m_id, or an empty string after a
 * reported failure. isUp() must hold before saveAndClose(), which passes m_id to xdotool as it
 * stands. Failures are non-fatal test failures that carry the program's own output.
 */
#include "TargetProgram.h"

#include "TkWindow.h"
#include "support/DesktopTools.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Programs start in a few hundred milliseconds; the bound leaves room for a
// busy machine.
constexpr int StartMs = 20000;
constexpr int QuitMs = 10000;

QProcessEnvironment privateEnvironment(const QString &home)
{
    QDir().mkpath(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // Inherited XDG variables take precedence over the defaults under HOME, so changing HOME alone
    // would not keep the user's folders out.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // GTK programs would otherwise look for the accessibility bus and the
    // user's session bus, and keep their settings in the user's dconf.
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    return environment;
}

} // namespace

TargetProgram::TargetProgram(const TestFolder &folder, TargetKind kind, const QString &fileName)
    : m_path(folder.write(fileName, {}))
{
    const TargetLaunch launch = targetLaunch(kind, fileName);
    m_saveAndQuitKeys = launch.saveAndQuitKeys;
    // fileName is handed over as a relative name and so is the marker, so both resolve against
    // this folder; waitUntilUp() gets the marker's full path instead. The home is per program:
    // xterm gets "home-of-xterm".
    m_process.setWorkingDirectory(folder.path());
    m_process.setProcessEnvironment(privateEnvironment(folder.filePath(QStringLiteral("home-of-") + launch.program)));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(launch.program, launch.arguments);
    m_id = waitUntilUp(launch.readyMarker.isEmpty() ? QString() : folder.filePath(launch.readyMarker));
}

TargetProgram::~TargetProgram()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A kill is not held up by a question about unsaved text.
    m_process.kill();
    m_process.waitForFinished(QuitMs);
}

QString TargetProgram::waitUntilUp(const QString &readyMarker)
{
    QString window;
    const auto running = [this] { return m_process.state() != QProcess::NotRunning; };
    const auto up = [&] {
        // The marker is checked first, and a window once found is kept, so later polls do not
        // search again.
        if (!readyMarker.isEmpty() && !QFile::exists(readyMarker))
            return false;
        if (window.isEmpty())
            window = waitForWindow(m_process.processId(), QStringLiteral(".*"), 0).value_or(QString());
        return !window.isEmpty();
    };
    // The wait also ends when the program exits early, so a failed start does not use up the 20
    // seconds; the second running() tells that case from success.
    if (!waitUntil([&] { return !running() || up(); }, StartMs) || !running()) {
        ADD_FAILURE() << failureReport("did not come up").toStdString();
        return {};
    }
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    const bool focused = waitUntil(
        [&] { return runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}) == window; }, StartMs);
    if (!focused) {
        ADD_FAILURE() << failureReport("never held the focus").toStdString();
        return {};
    }
    return window;
}

QByteArray TargetProgram::saveAndClose()
{
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_id});
    // Without a window argument the keys go to whatever holds the focus, hence the activation just
    // before. For Emacs the call is "key ctrl+x ctrl+s ctrl+x ctrl+c".
    xdotool(QStringList{QStringLiteral("key")} + m_saveAndQuitKeys);
    // The event loop runs meanwhile: the program may still ask for the text.
    if (!waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, QuitMs))
        ADD_FAILURE() << failureReport("did not end after saving").toStdString();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString TargetProgram::failureReport(const char *what)
{
    // One arg() call fills the three places in a single pass, so a "%1" within the program's
    // output stays as it is.
    return QStringLiteral("%1 %2; its output:\n%3")
        .arg(m_process.program(), QLatin1String(what), QString::fromLocal8Bit(m_process.readAll()));
}
