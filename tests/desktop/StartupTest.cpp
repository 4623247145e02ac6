#include "support/DesktopTools.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

// The built program started on the X server of scripts/with-xserver, looked
// at and driven with xdotool as a user would.

namespace {

constexpr int WaitMs = 20000;

QString programPath()
{
    return binaryPath(QStringLiteral("src/app/quorvel"));
}

void pressKeys(const QString &window, const QString &keys)
{
    runTool(QStringLiteral("xdotool"),
         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window, QStringLiteral("key"), keys});
}

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

class Program {
public:
    explicit Program(const QString &folder)
    {
        m_process.setWorkingDirectory(folder);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(programPath(), {});
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    qint64 pid() const { return m_process.processId(); }
    bool started()
    {
        const bool running = m_process.waitForStarted(WaitMs);
        if (!running)
            ADD_FAILURE() << m_process.errorString().toStdString() << " " << programPath().toStdString();
        return running;
    }
    // The exit status once the program has ended by itself; -1 if it did not.
    int exitCode()
    {
        if (!m_process.waitForFinished(WaitMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

private:
    QProcess m_process;
};

TEST(Startup, WithoutSettingsFileShowsAnErrorAndEndsWithStatusTwo)
{
    TestFolder folder;
    Program quorvel(folder.path());
    ASSERT_TRUE(quorvel.started());

    const std::optional<QString> box = waitForWindow(quorvel.pid(), QStringLiteral("^Error$"));
    ASSERT_TRUE(box) << "no error box";
    // The main window is never shown.
    EXPECT_TRUE(runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                                                 QString::number(quorvel.pid()), QStringLiteral("--name"),
                                                 QStringLiteral("^Quorvel - ")})
                    .isEmpty());

    pressKeys(*box, QStringLiteral("Return"));
    EXPECT_EQ(quorvel.exitCode(), 2);
}

TEST(Startup, SampleCatalogueOpensTheMainWindow)
{
    TestFolder folder;
    copyTree(sourcePath(QStringLiteral("data")), folder.path());
    Program quorvel(folder.path());
    ASSERT_TRUE(quorvel.started());

    const std::optional<QString> window = waitForWindow(quorvel.pid(), QStringLiteral("^Quorvel - "));
    ASSERT_TRUE(window) << "no main window";
    const QString title = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), *window});
    EXPECT_TRUE(title.startsWith(QStringLiteral("Quorvel - "))) << title.toStdString();

    // A picture of the window for a person to look at.
    QThread::msleep(300);
    const QString screenshot = binaryPath(QStringLiteral("tests/desktop/main-window.png"));
    QFile::remove(screenshot);
    runTool(QStringLiteral("import"), {QStringLiteral("-window"), *window, screenshot});
    const QImage picture(screenshot);
    ASSERT_FALSE(picture.isNull()) << screenshot.toStdString();
    EXPECT_GE(picture.width(), 500);
    EXPECT_GE(picture.height(), 400);

    // Alt+F4 closes it; with nothing unsaved there is no question.
    pressKeys(*window, QStringLiteral("alt+F4"));
    EXPECT_EQ(quorvel.exitCode(), 0);
}

TEST(Startup, SecondInstanceRunsAlongsideTheFirst)
{
    TestFolder folder;
    copyTree(sourcePath(QStringLiteral("data")), folder.path());
    Program first(folder.path());
    Program second(folder.path());
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(second.started());
    EXPECT_TRUE(waitForWindow(first.pid(), QStringLiteral("^Quorvel - ")));
    EXPECT_TRUE(waitForWindow(second.pid(), QStringLiteral("^Quorvel - ")));
}

} // namespace
