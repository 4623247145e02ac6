#include "support/DesktopTools.h"
#include "support/PickerCatalogue.h"
#include "support/QuorvelProcess.h"
#include "support/TestFolder.h"
#include "TkWindow.h"

#include <gtest/gtest.h>

// One Quorvel per catalogue, with real programs on the X server of
// scripts/with-xserver: "quorvel --pick" opens the running Quorvel's picker
// over the window in use, or starts Quorvel with it; a second plain start
// brings the first window forward and ends.

namespace {

// --- What the tests ask of the desktop. Each is one small function, so
// that the same tests can run on another desktop with these written anew.

std::optional<QString> mainWindowOf(qint64 pid)
{
    return waitForWindow(pid, QStringLiteral("^Quorvel - "));
}

std::optional<QString> pickerOf(qint64 pid)
{
    return waitForWindow(pid, QStringLiteral("^Quorvel quick picker$"));
}

// Every shown main window of any Quorvel.
QStringList mainWindows()
{
    return runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"),
                                               QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                               QStringLiteral("^Quorvel - ")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void activate(const QString &window)
{
    xdotool({"windowactivate", "--sync", window});
}

bool isShown(const QString &window)
{
    return runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window})
        .contains(QLatin1String("Map State: IsViewable"));
}

void minimize(const QString &window)
{
    xdotool({"windowminimize", "--sync", window});
    EXPECT_TRUE(waitUntil([&] { return !isShown(window); }, QuorvelProcess::WaitMs)) << "not minimized";
}

// Waits until the window is shown and is the active one.
bool becomesShownAndActive(const QString &window)
{
    return waitUntil(
        [&] {
            return isShown(window)
                && runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}) == window;
        },
        QuorvelProcess::WaitMs);
}

// Types into the window that has the keyboard, as the user does.
void typeKeys(const QString &text, const QString &finalKey)
{
    xdotool({"type", "--delay", "5", text});
    xdotool({"key", finalKey});
}

// ---

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qgetenv("DISPLAY").isEmpty()) << "desktop tests run on an X server";
        ASSERT_TRUE(writeStartablePickerCatalogue(folder));
    }

    TestFolder folder;
};

TEST_F(SingleInstance, PickOpensTheRunningQuorvelsPickerWhichPastesIntoTheWindowInUse)
{
    QuorvelProcess first(folder.path());
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(mainWindowOf(first.pid()));
    TkWindow target(folder, QStringLiteral("Pick target"), QStringLiteral("target"));
    activate(target.id());

    QuorvelProcess pick(folder.path(), {QStringLiteral("--pick")});
    ASSERT_TRUE(pick.started());
    EXPECT_EQ(pick.exitCode(), 0);

    const std::optional<QString> picker = pickerOf(first.pid());
    ASSERT_TRUE(picker) << "the running Quorvel showed no picker";
    ASSERT_TRUE(becomesShownAndActive(*picker));
    typeKeys(QStringLiteral("greet"), QStringLiteral("Return"));
    EXPECT_EQ(target.waitFor(PickerGreeting), PickerGreeting);
    EXPECT_EQ(mainWindows().size(), 1);
}

TEST_F(SingleInstance, PickWithoutARunningQuorvelStartsOneWithThePickerOverTheWindowInUse)
{
    TkWindow target(folder, QStringLiteral("Pick target"), QStringLiteral("target"));
    activate(target.id());

    QuorvelProcess pick(folder.path(), {QStringLiteral("--pick")});
    ASSERT_TRUE(pick.started());
    ASSERT_TRUE(mainWindowOf(pick.pid())) << "no main window";
    const std::optional<QString> picker = pickerOf(pick.pid());
    ASSERT_TRUE(picker) << "no picker";
    ASSERT_TRUE(becomesShownAndActive(*picker));

    // The paste goes where the user was when asking, not into the main
    // window that showed meanwhile.
    typeKeys(QStringLiteral("greet"), QStringLiteral("Return"));
    EXPECT_EQ(target.waitFor(PickerGreeting), PickerGreeting);
    EXPECT_TRUE(pick.isRunning());
}

TEST_F(SingleInstance, ASecondPlainStartBringsTheMinimizedFirstWindowForwardAndEnds)
{
    QuorvelProcess first(folder.path());
    ASSERT_TRUE(first.started());
    const std::optional<QString> window = mainWindowOf(first.pid());
    ASSERT_TRUE(window);
    minimize(*window);

    QuorvelProcess second(folder.path());
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_TRUE(becomesShownAndActive(*window)) << "the first window stayed minimized or inactive";
    EXPECT_EQ(mainWindows(), QStringList{*window});
    EXPECT_TRUE(first.isRunning());
}

// "/c" copies at start, which the running window would not do: that start
// opens a window of its own. Started first, it is the one later starts reach.
TEST_F(SingleInstance, AStartThatCopiesRunsBesideTheFirst)
{
    QuorvelProcess first(folder.path());
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(mainWindowOf(first.pid()));

    QuorvelProcess copying(folder.path(), {QStringLiteral("/c")});
    ASSERT_TRUE(copying.started());
    EXPECT_TRUE(mainWindowOf(copying.pid()));
    EXPECT_EQ(mainWindows().size(), 2);
}

TEST_F(SingleInstance, APickReachesAQuorvelStartedToCopy)
{
    QuorvelProcess copying(folder.path(), {QStringLiteral("/c")});
    ASSERT_TRUE(copying.started());
    ASSERT_TRUE(mainWindowOf(copying.pid()));

    QuorvelProcess pick(folder.path(), {QStringLiteral("--pick")});
    ASSERT_TRUE(pick.started());
    EXPECT_EQ(pick.exitCode(), 0);
    EXPECT_TRUE(pickerOf(copying.pid()));
}

} // namespace
