#include "support/DesktopTools.h"
#include "support/QuorvelProcess.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

// The built program started on the X server of scripts/with-xserver, looked
// at and driven with xdotool as a user would.

namespace {

void pressKeys(const QString &window, const QString &keys)
{
    runTool(QStringLiteral("xdotool"),
         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window, QStringLiteral("key"), keys});
}

TEST(Startup, WithoutSettingsFileShowsAnErrorAndEndsWithStatusTwo)
{
    TestFolder folder;
    QuorvelProcess quorvel(folder.path());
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
    QuorvelProcess quorvel(folder.path());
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

// One window per catalogue: a Quorvel on another catalogue runs beside the
// first (a second start on the same one brings the first forward instead).
TEST(Startup, QuorvelsOnTwoCataloguesRunSideBySide)
{
    TestFolder folder;
    copyTree(sourcePath(QStringLiteral("data")), folder.filePath(QStringLiteral("one")));
    copyTree(sourcePath(QStringLiteral("data")), folder.filePath(QStringLiteral("two")));
    QuorvelProcess first(folder.filePath(QStringLiteral("one")));
    QuorvelProcess second(folder.filePath(QStringLiteral("two")));
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(second.started());
    EXPECT_TRUE(waitForWindow(first.pid(), QStringLiteral("^Quorvel - ")));
    EXPECT_TRUE(waitForWindow(second.pid(), QStringLiteral("^Quorvel - ")));
}

} // namespace
