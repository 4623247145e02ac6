/*
 * Starts Quorvel processes on one catalogue folder and judges them from outside, by exit code and
 * by polling sway's window tree for titles, process ids and focus. Each test first brings up a
 * running instance, then a target window that takes the focus, and only then the second start
 * whose effect it checks. Both processes get the same folder path, which makes the later one a
 * second start for the same catalogue.
 */
#include "SwayTree.h"
#include "WaylandTarget.h"
#include "support/DesktopTools.h"
#include "support/PickerCatalogue.h"
#include "support/QuorvelProcess.h"
#include "support/TestFolder.h"

#include "platform/wayland/WaylandKeymap.h"
#include "platform/wayland/WaylandSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// One Quorvel per catalogue on the headless sway of the test run, with
// Quorvel and the target native Wayland clients: "quorvel --pick" opens the
// running Quorvel's picker over the window in use, and a second plain start
// brings the running window forward. sway runs with its own default for
// windows that ask for the focus (scripts/with-sway): they are only marked
// urgent, as users have it.

namespace {

const QString MainTitlePrefix = QStringLiteral("Quorvel - ");
const QString PickerTitle = QStringLiteral("Quorvel quick picker");

// Not filtered by process, so a main window opened by a second start would be counted as well.
QList<SwayWindow> mainWindows()
{
    QList<SwayWindow> windows = swayWindows();
    windows.removeIf([](const SwayWindow &window) { return !window.title.startsWith(MainTitlePrefix); });
    return windows;
}

// Takes a fresh snapshot of the tree on each call, which lets waitUntil poll it.
bool hasWindow(qint64 pid, const std::function<bool(const QString &title)> &titleMatches)
{
    const QList<SwayWindow> windows = swayWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [&](const SwayWindow &window) { return window.pid == pid && titleMatches(window.title); });
}

bool mainWindowShown(qint64 pid)
{
    return waitUntil([pid] { return hasWindow(pid, [](const QString &title) { return title.startsWith(MainTitlePrefix); }); },
                     QuorvelProcess::WaitMs);
}

bool becomesFocused(const std::function<bool(const QString &title)> &titleMatches)
{
    return waitUntil([&] { return titleMatches(focusedTitle()); }, QuorvelProcess::WaitMs);
}

// Types on a virtual keyboard of the test's own, as the user types on theirs.
void typeKeys(const std::string &letters, std::uint32_t finalKeysym)
{
    std::string reason;
    const std::unique_ptr<wayland::Session> keyboard = wayland::Session::open(reason);
    ASSERT_TRUE(keyboard) << reason;
    // Each character's code is used directly as its keysym, which holds for ASCII: "greet" gives
    // 0x67, 0x72, 0x65, 0x65, 0x74, followed by finalKeysym. Keep letters to ASCII.
    std::vector<std::uint32_t> keysyms(letters.begin(), letters.end());
    keysyms.push_back(finalKeysym);
    for (const std::uint32_t keysym : keysyms) {
        const std::uint32_t key = wayland::keyForKeysym(keysym);
        // Zero counts as no key for this keysym. The assertion leaves only this function; the
        // calling test runs on.
        ASSERT_NE(key, 0U) << keysym;
        keyboard->sendKey(key, true);
        // Released before the next press, so the double "e" of "greet" arrives as two strokes.
        keyboard->sendKey(key, false);
    }
    // Lets the compositor handle the key events before the session is destroyed on return.
    keyboard->roundtrip();
}

constexpr std::uint32_t ReturnKeysym = 0xff0d;

class SingleInstanceOnSway : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qgetenv("SWAYSOCK").isEmpty()) << "the Wayland tests run on sway (scripts/with-sway)";
        // The catalogue has to be in the folder before a test starts its first process there.
        ASSERT_TRUE(writeStartablePickerCatalogue(folder));
    }

    TestFolder folder;
};

TEST_F(SingleInstanceOnSway, PickOpensTheRunningQuorvelsPickerWhichPastesIntoTheWindowActiveBefore)
{
    QuorvelProcess first(folder.path());
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(mainWindowShown(first.pid())) << "no main window";
    WaylandTarget target(folder, WaylandTarget::Kind::Qt, QStringLiteral("Pick target"));
    // The target has to be the active window before the pick starts, because the paste is expected
    // in the window used last.
    target.activate();

    QuorvelProcess pick(folder.path(), {QStringLiteral("--pick")});
    ASSERT_TRUE(pick.started());
    EXPECT_EQ(pick.exitCode(), 0);

    ASSERT_TRUE(becomesFocused([](const QString &title) { return title == PickerTitle; }))
        << "focused: " << focusedTitle().toStdString();
    // The focused title does not tell whose picker it is, so the process id is checked too.
    EXPECT_TRUE(hasWindow(first.pid(), [](const QString &title) { return title == PickerTitle; }))
        << "the picker is not the running Quorvel's";
    typeKeys("greet", ReturnKeysym);
    EXPECT_EQ(target.waitFor(PickerGreeting), PickerGreeting);
    // The pick start must not have left a main window of its own.
    EXPECT_EQ(mainWindows().size(), 1);
}

TEST_F(SingleInstanceOnSway, ASecondPlainStartBringsTheRunningWindowForwardAndEnds)
{
    QuorvelProcess first(folder.path());
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(mainWindowShown(first.pid())) << "no main window";
    WaylandTarget other(folder, WaylandTarget::Kind::Qt, QStringLiteral("Other window"));
    other.activate();
    // Without the focus elsewhere at this point, the later focus check could pass although the
    // second start did nothing.
    ASSERT_EQ(focusedTitle(), other.title());

    QuorvelProcess second(folder.path());
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_TRUE(becomesFocused([](const QString &title) { return title.startsWith(MainTitlePrefix); }))
        << "focused: " << focusedTitle().toStdString();
    const QList<SwayWindow> windows = mainWindows();
    // Stops here on an empty list, since first() needs an element.
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first().pid, first.pid());
    EXPECT_TRUE(first.isRunning());
}

} // namespace
