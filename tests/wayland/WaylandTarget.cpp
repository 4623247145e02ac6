/*
 * Starts a program that records its input in a file named after the window title, and drives it
 * through sway. Construction returns after the program's ready file and its window in sway's tree
 * have been waited for, so tests can list or focus it straight away. Titles must differ within one
 * folder, or two targets would share an output file.
 */
#include "WaylandTarget.h"

#include "SwayTree.h"
#include "support/DesktopTools.h"
#include "support/TestFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

WaylandTarget::WaylandTarget(const TestFolder &folder, Kind kind, const QString &title)
    : m_title(title), m_output(folder.filePath(title + QStringLiteral(".received")))
{
    if (kind == Kind::Qt) {
        m_process.start(QStringLiteral(QUORVEL_QT_TARGET), {title, m_output});
    } else {
        m_process.start(QStringLiteral("foot"),
                        {QStringLiteral("--title"), title, QStringLiteral("/usr/bin/python3"),
                         QStringLiteral(QUORVEL_SOURCE_DIR "/tests/desktop/terminal_reader.py"), m_output});
    }
    const bool ready = waitUntil([this] { return QFile::exists(m_output + QStringLiteral(".ready")); }, 15000);
    EXPECT_TRUE(ready) << "did not start: " << title.toStdString() << " "
                       << m_process.readAllStandardError().toStdString();
    // Shown once sway put it in its tree.
    bool shown = false;
    waitUntil([&] {
        const QList<SwayWindow> windows = swayWindows();
        shown = std::any_of(windows.begin(), windows.end(), [&](const SwayWindow &window) { return window.title == title; });
        return shown;
    }, 10000);
    EXPECT_TRUE(shown) << "no window titled " << title.toStdString();
}

WaylandTarget::~WaylandTarget()
{
    m_process.kill();
    // Waits for the killed process to end before the QProcess member is destroyed.
    m_process.waitForFinished(5000);
}

QString WaylandTarget::received() const
{
    QFile file(m_output);
    // Null while the file does not exist yet, which compares equal to an empty text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString WaylandTarget::waitFor(const QString &text) const
{
    waitUntil([&] { return received() == text; }, 3000);
    // Read again after a timeout too: with "ab" received while "abc" is awaited, the caller gets
    // "ab" after 3 seconds and can show it.
    return received();
}

void WaylandTarget::activate() const
{
    // The title is matched as a regular expression, anchored at both ends so that a longer title
    // containing it does not match.
    swaymsg({QStringLiteral("[title=\"^%1$\"]").arg(m_title), QStringLiteral("focus")});
    waitUntil([this] { return focusedTitle() == m_title; }, 3000);
}
