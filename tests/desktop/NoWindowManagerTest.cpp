#include "support/DesktopTools.h"
#include "support/WindowControls.h"
#include "../ui/QtPrinters.h"
#include "platform/Services.h"
#include "support/TestFolder.h"
#include "main_window/MainWindow.h"
#include "platform/x11/X11Desktop.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The window list and the keys on an X server where no window manager runs:
// windows are found among the root's children, and the focus is set directly.
// The server is a private Xvfb of this test; the program's own windows (and
// its clipboard) stay on the server of the test run.

namespace {

class NoWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's own desktop connects on first use: to the server of
        // the test run, which outlives this test's server.
        desktop();
        m_previousDisplay = qgetenv("DISPLAY");
        m_server.start(QStringLiteral("Xvfb"),
                       {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        QByteArray number;
        waitUntil(
            [&] {
                m_server.waitForReadyRead(10);
                number += m_server.readAllStandardOutput();
                return number.contains('\n');
            },
            10000);
        ASSERT_FALSE(number.trimmed().isEmpty()) << "Xvfb did not start";
        m_display = ":" + number.trimmed();
        qputenv("DISPLAY", m_display);
        m_desktop = std::make_unique<X11Desktop>();
        ASSERT_TRUE(m_desktop->isAvailable()) << m_desktop->unavailableReason().toStdString();
        setDesktop(m_desktop.get());
    }

    void TearDown() override
    {
        setDesktop(nullptr);
        for (const auto &window : m_windows) {
            window->kill();
            window->waitForFinished(5000);
        }
        m_windows.clear();
        m_desktop.reset();
        qputenv("DISPLAY", m_previousDisplay);
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    // Starts a Tk window on the private server, gives it the focus so that it
    // comes up, and returns the file it writes its text to.
    QString startWindow(const QString &title)
    {
        const QString output = folder.filePath(title + QStringLiteral(".txt"));
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QStringLiteral("/usr/bin/python3"),
                       {sourcePath(QStringLiteral("tests/desktop/tk_target.py")), title, output});
        QProcess search;
        search.start(QStringLiteral("xdotool"), {"search", "--sync", "--name", "^" + title + "$"});
        search.waitForFinished(10000);
        const QString id = QString::fromUtf8(search.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
        QProcess::execute(QStringLiteral("xdotool"), {"windowfocus", "--sync", id});
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(output + QStringLiteral(".ready")); }, 10000))
            << title.toStdString() << " did not come up";
        m_windows.push_back(std::move(process));
        return output;
    }

    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TestFolder folder;

private:
    QProcess m_server;
    QByteArray m_previousDisplay;
    QByteArray m_display;
    std::unique_ptr<X11Desktop> m_desktop;
    std::vector<std::unique_ptr<QProcess>> m_windows;
};

TEST_F(NoWindowManager, ListsTheWindowsAndTypesIntoTheOneBroughtToTheFront)
{
    const QString target = startWindow(QStringLiteral("Unmanaged target"));
    const QString other = startWindow(QStringLiteral("Unmanaged other"));

    MainWindow form;
    ui(form).templatesPage()->fillWindowList();
    QStringList titles;
    for (int i = 0; i < ui(form).windowList()->count(); ++i)
        titles.append(ui(form).windowList()->itemText(i));
    EXPECT_EQ(titles, QStringList({"Unmanaged other", "Unmanaged target"}));

    // The other window holds the focus; the keys must reach the target.
    Desktop &screen = desktop();
    WindowHandle window = 0;
    for (const DesktopWindow &listed : screen.listWindows()) {
        if (listed.title == QStringLiteral("Unmanaged target"))
            window = listed.handle;
    }
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(screen.activate(window));
    screen.sendKeyChord({Qt::Key_Q, Qt::ShiftModifier});
    screen.sendKeyChord({Qt::Key_V, {}});

    EXPECT_TRUE(waitUntil([&] { return read(target) == QStringLiteral("Qv"); }, 3000)) << read(target).toStdString();
    EXPECT_EQ(read(other), QString());
}

} // namespace
