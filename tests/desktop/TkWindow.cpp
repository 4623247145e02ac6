/*
 * Runs X11 command-line tools for the tests and drives a Python program that shows a Tk window.
 * The two sides meet only through files and the window title: a ".ready" file beside the output
 * file tells that the window is up, received() reads the output file, and id() searches by title.
 * frame() climbs from that id towards the root window.
 */
#include "TkWindow.h"

#include "support/DesktopTools.h"
#include "support/TestFolder.h"

#include <QFile>

#include <gtest/gtest.h>

QString run(const QString &program, const QStringList &arguments)
{
    bool ok = false;
    const QString output = runTool(program, arguments, &ok, 10000);
    if (!ok) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << " failed";
        return {};
    }
    return output;
}

QString xdotool(const QStringList &arguments)
{
    return run(QStringLiteral("xdotool"), arguments);
}

// The pattern is anchored at both ends and its special characters are escaped: "Notes (é)" becomes
// "^Notes \(.*\)$".
QString titlePattern(const QString &title)
{
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (c.unicode() > 0x7F) {
            pattern += QStringLiteral(".*");
            continue;
        }
        if (QStringLiteral(".^$*+?()[]{}|\\").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

TkWindow::TkWindow(const TestFolder &folder, const QString &title, const QString &name) : m_title(title)
{
    m_output = folder.filePath(name + QStringLiteral(".txt"));
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {sourcePath(QStringLiteral("tests/desktop/tk_target.py")), title, m_output});
    const bool ready = waitUntil([this] { return QFile::exists(m_output + QStringLiteral(".ready")); }, 10000);
    EXPECT_TRUE(ready) << "the Tk window " << name.toStdString() << " did not come up";
}

TkWindow::~TkWindow()
{
    close();
}

void TkWindow::close()
{
    // A second call, such as the destructor's after a test's own close(), finds no process and
    // does nothing.
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString TkWindow::id(const QStringList &except) const
{
    const QStringList ids =
        xdotool({"search", "--name", titlePattern(m_title)}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        if (!except.contains(id))
            return id;
    }
    ADD_FAILURE() << "no window titled " << m_title.toStdString();
    return {};
}

QString TkWindow::frame() const
{
    QString window = id();
    for (int depth = 0; depth < 8 && !window.isEmpty(); ++depth) {
        const QString tree = run(QStringLiteral("xwininfo"), {"-id", window, "-tree"});
        // A parent line such as "0x60000a (has no name)" yields "0x60000a" for the next step. Only
        // this line is tested for the root, because xwininfo also names the root window on a line
        // of its own. Without a parent line the id becomes empty and the climb ends.
        const QString parentLine = tree.section(QStringLiteral("Parent window id: "), 1, 1).section('\n', 0, 0);
        if (parentLine.contains(QStringLiteral("(the root window)")))
            return window;
        window = parentLine.section(QLatin1Char(' '), 0, 0);
    }
    ADD_FAILURE() << "no frame around " << m_title.toStdString();
    return {};
}

QString TkWindow::received() const
{
    QFile file(m_output);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString TkWindow::waitFor(const QString &text) const
{
    // The result of the wait is not needed: on a timeout the caller's comparison shows the text
    // that did arrive.
    waitUntil([&] { return received() == text; }, 3000);
    return received();
}
