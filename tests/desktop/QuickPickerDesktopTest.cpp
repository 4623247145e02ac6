/*
 * Drives the quick picker through real key presses: the main window runs inside the test process,
 * while xdotool sends keys over the X server to it and to windows of other programs. The fixture
 * writes a catalogue before a test starts the main window. The usual path is the hotkey over a
 * target window, search words, a closing key, then a look at the received text, clipboard, focus
 * or picker status. Keys and focus changes arrive asynchronously, so the helpers wait between
 * steps. Hotkey, focus and clipboard belong to the whole display, so tests running at once on one
 * display would disturb each other.
 */
#include "support/DesktopTools.h"
#include "platform/GlobalHotkey.h"
#include "support/PickerCatalogue.h"
#include "picker/PickerWindow.h"
#include "picker/QuickPicker.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "main_window/MainWindow.h"
#include "TargetProgram.h"
#include "TkWindow.h"
#include "platform/x11/X11HotkeyGrab.h"

#include <QApplication>
#include <QKeySequenceEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The quick picker on the X server of the test run: the hotkey pressed over
// a Tk window of another program, words typed into the picker, the entry
// pasted into that window.

namespace {

// Messages 30 and 31 are compared word for word below with their %s filled in, so a new wording
// here needs the same change in those tests.
const QByteArray LanguageFile = "[Messages]\r\n"
                                "12=The window '%s' cannot take the template.\r\n"
                                "30=The hotkey '%s' is held by another program.\r\n"
                                "31=The window is gone; '%s' is on the clipboard.\r\n";

// x11's keysym of the space bar, and the default hotkey's modifiers.
constexpr std::uint32_t SpaceKeysym = 0x20;
constexpr unsigned CtrlAlt = x11::HotkeyModifier::Control | x11::HotkeyModifier::Alt;

class QuickPickerOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qgetenv("DISPLAY").isEmpty()) << "desktop tests run on an X server";
        writePickerCatalogue(folder, LanguageFile);
    }

    // Runs even when SetUp failed, where form is still null and reset() does nothing. Otherwise
    // the main window goes while the folder and the scripted dialogs still exist.
    void TearDown() override { form.reset(); }

    // Has to come before any use of picker(), search() or listed(), which go through form. It
    // returns void because gtest's ASSERT macros leave the enclosing function with a plain return.
    void startProgram()
    {
        form = std::make_unique<MainWindow>();
        ASSERT_TRUE(form->start());
        form->setWindowTitle(QStringLiteral("Quorvel - picker test"));
    }

    PickerWindow *picker() const { return form->quickPicker()->window(); }
    QString search() const { return picker()->findChild<QLineEdit *>(QStringLiteral("searchEdit"))->text(); }
    int listed() const { return picker()->findChild<QListView *>(QStringLiteral("entryList"))->model()->rowCount(); }

    // Presses the hotkey over the window and waits until the picker holds
    // the keyboard.
    void openPickerOver(const TkWindow &window) { openPickerOver(window.id()); }
    void openPickerOver(const QString &window)
    {
        xdotool({"windowactivate", "--sync", window});
        xdotool({"key", "ctrl+alt+space"});
        // Being visible is not enough: xdotool types into whatever has the focus, so words sent
        // before the picker is active would land in the target window.
        ASSERT_TRUE(waitUntil([this] { return picker()->isVisible() && picker()->isActiveWindow(); }, 5000))
            << "the picker did not open with the focus: visible " << picker()->isVisible() << ", active "
            << picker()->isActiveWindow() << ", focus on " << xdotool({"getwindowfocus"}).toStdString() << ", picker "
            << picker()->winId();
    }

    // Types into the picker through the X server, as the user does.
    void type(const QString &text)
    {
        xdotool({"type", "--delay", "5", text});
        // The keys arrive after xdotool has returned; without this wait a following Return could
        // act on a half-typed search.
        waitUntil([&] { return search().endsWith(text); }, 3000);
    }

    // Only waits. The key that makes the picker close is sent by the caller beforehand.
    void closeAndWait()
    {
        waitUntil([this] { return !picker()->isVisible(); }, 3000);
    }

    TestFolder folder;
    ScriptedDialogs boxes;
    std::unique_ptr<MainWindow> form;
};

TEST_F(QuickPickerOnTheDesktop, TheHotkeyOpensThePickerAndTwoWordsNarrowTheListToTheEntry)
{
    startProgram();
    TkWindow target(folder, QStringLiteral("Picker target"), QStringLiteral("target"));
    ASSERT_EQ(form->globalHotkey()->state(), GlobalHotkey::State::Active);

    openPickerOver(target);
    EXPECT_EQ(listed(), 4);
    // Both words are fragments in a different case from the entry: "lett" fits Letters and "THA"
    // fits Thanks in "Letters – Thanks – thanks.txt", which leaves one of the four entries.
    type(QStringLiteral("lett THA"));

    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(form->quickPicker()->notedWindow(), target.id().toULongLong());
    xdotool({"key", "Escape"});
    closeAndWait();
}

TEST_F(QuickPickerOnTheDesktop, EnterLandsTheTemplateInTheNotedWindowEveryTimeNeverInTheDecoy)
{
    startProgram();
    TkWindow target(folder, QStringLiteral("Picker target"), QStringLiteral("target"));
    TkWindow decoy(folder, QStringLiteral("Decoy window"), QStringLiteral("decoy"));
    const QString decoyId = decoy.id();
    // winId() makes Qt create the native window if there is none yet, so the id can be read before
    // the first opening. The loop relies on it staying the same while the picker hides and shows
    // again.
    const QString pickerId = QString::number(picker()->winId());

    QString expected;
    // The target keeps the text of earlier rounds, so expected grows by 32 characters a round, to
    // 640 after the twentieth. Comparing the whole text makes a lost or doubled paste fail in the
    // round where it happens.
    for (int i = 1; i <= 20; ++i) {
        openPickerOver(target);
        type(QStringLiteral("greet"));
        // Another window becomes active while the picker is open; the
        // picker then takes the keyboard back for the Enter.
        xdotool({"windowactivate", "--sync", decoyId});
        xdotool({"windowactivate", "--sync", pickerId});
        // xdotool waits for the X server's view of the active window; Qt learns of the change
        // through its own events, a little later.
        ASSERT_TRUE(waitUntil([this] { return picker()->isActiveWindow(); }, 3000));
        xdotool({"key", "Return"});
        expected += QStringLiteral("Dear reader,\nyours, Ada Lovelace");
        ASSERT_EQ(target.waitFor(expected), expected) << "paste " << i;
        closeAndWait();
    }
    EXPECT_EQ(decoy.received(), QString());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// The picker's paste reaches the real programs a template is meant for: a
// terminal, which sends each line break as Enter, and a GTK editor, each
// saving what it received.
TEST_F(QuickPickerOnTheDesktop, EnterPastesIntoATerminalAndAGtkEditorByteForByte)
{
    startProgram();
    const struct {
        const char *name;
        TargetKind kind;
        const char *file;
        QByteArray saved;
    } cases[] = {
        {"xterm", TargetKind::XTerm, "xterm.txt", "Dear reader,\ryours, Ada Lovelace"},
        {"GTK editor", TargetKind::GtkEditor, "gtk.txt", "Dear reader,\nyours, Ada Lovelace"},
    };
    // Each target lives for one round only, and the trace names the program in a failure, since
    // both rounds share the same checks.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TargetProgram target(folder, c.kind, QString::fromLatin1(c.file));
        ASSERT_TRUE(target.isUp());

        openPickerOver(target.id());
        type(QStringLiteral("greet"));
        xdotool({"key", "Return"});
        closeAndWait();

        // Compared as std::string, which gtest prints as readable text when the two differ.
        EXPECT_EQ(target.saveAndClose().toStdString(), c.saved.toStdString());
        EXPECT_TRUE(boxes.boxes.isEmpty());
    }
}

TEST_F(QuickPickerOnTheDesktop, EscTypesNothingAndGivesTheFocusBack)
{
    startProgram();
    TkWindow target(folder, QStringLiteral("Picker target"), QStringLiteral("target"));

    openPickerOver(target);
    type(QStringLiteral("greet"));
    xdotool({"key", "Escape"});
    closeAndWait();

    EXPECT_TRUE(waitUntil([&] { return xdotool({"getwindowfocus"}) == target.id(); }, 3000));
    // The focus is back where the user typed: the next key lands there.
    xdotool({"type", "x"});
    // Equality with a lone "x" also shows that neither the search word nor the template reached
    // the target.
    EXPECT_EQ(target.waitFor(QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(QuickPickerOnTheDesktop, AShiftHeldWhileThePasteRunsDoesNotSpoilItAndIsHeldAgainAfterIt)
{
    startProgram();
    TkWindow target(folder, QStringLiteral("Picker target"), QStringLiteral("target"));

    openPickerOver(target);
    type(QStringLiteral("thanks"));
    // Enter goes down, then Shift, which the user still holds while the
    // picker pastes.
    xdotool({"keydown", "Return", "keydown", "shift", "keyup", "Return"});
    const QString afterPaste = target.waitFor(QStringLiteral("Thank you!"));
    // The held Shift turns this key into "A". A lower-case "a" would mean that the paste had left
    // Shift released.
    xdotool({"key", "a"});
    const QString afterKey = target.waitFor(QStringLiteral("Thank you!A"));
    // Shift is let go before the checks, so that a failing one cannot leave it pressed on the
    // display for later tests.
    xdotool({"keyup", "shift"});

    EXPECT_EQ(afterPaste, QStringLiteral("Thank you!"));
    EXPECT_EQ(afterKey, QStringLiteral("Thank you!A"));
}

TEST_F(QuickPickerOnTheDesktop, ShiftEnterOnlyCopiesAndGivesTheFocusBack)
{
    startProgram();
    TkWindow target(folder, QStringLiteral("Picker target"), QStringLiteral("target"));

    openPickerOver(target);
    type(QStringLiteral("c++"));
    xdotool({"key", "shift+Return"});
    closeAndWait();

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("// header"));
    EXPECT_TRUE(waitUntil([&] { return xdotool({"getwindowfocus"}) == target.id(); }, 3000));
    // Read only after the focus is back, so a paste sent on closing would have had time to show.
    EXPECT_EQ(target.received(), QString());
}

TEST_F(QuickPickerOnTheDesktop, AWindowGoneMeanwhileLeavesTheTextOnTheClipboardAndThePickerSaysSo)
{
    startProgram();
    auto target = std::make_unique<TkWindow>(folder, QStringLiteral("Picker target"), QStringLiteral("target"));

    openPickerOver(*target);
    type(QStringLiteral("thanks"));
    target->close();
    // A condition that is never true makes this a fixed pause of 300 ms, time for the closed
    // window to vanish from the display. The focus may move meanwhile, hence the activation before
    // Return.
    waitUntil([] { return false; }, 300);
    xdotool({"windowactivate", "--sync", QString::number(picker()->winId())});
    xdotool({"key", "Return"});

    ASSERT_TRUE(waitUntil([this] { return !picker()->status().isEmpty(); }, 5000));
    // After a paste that works the picker hides; here it stays open to show its status, so the
    // test waits for the status text instead of for the closing.
    EXPECT_TRUE(picker()->isVisible());
    EXPECT_EQ(picker()->status(), QStringLiteral("The window is gone; 'Letters \u2013 Thanks \u2013 thanks.txt' is on the "
                                                 "clipboard."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Thank you!"));
}

TEST_F(QuickPickerOnTheDesktop, AHotkeyAnotherProgramHoldsIsReportedOnceAndTheProgramGoesOn)
{
    // Another client of the X server grabs the combination first.
    std::string reason;
    // Must come before startProgram(): X grants a key combination to one client at a time, so the
    // first to grab wins. The grab has to outlive the checks, as the last ones press the hotkey
    // again.
    const std::unique_ptr<x11::HotkeyGrab> other = x11::HotkeyGrab::open(reason);
    ASSERT_TRUE(other) << reason;
    ASSERT_EQ(other->grab(SpaceKeysym, CtrlAlt), x11::HotkeyGrab::Result::Grabbed);

    startProgram();
    waitUntil([&] { return !boxes.boxes.isEmpty(); }, 3000);
    // Reloading gives the program a second occasion to report the held hotkey. The pause after it
    // leaves time for another box, so a count of exactly 1 means it was reported once.
    form->findChild<QPushButton *>(QStringLiteral("reloadButton"))->click();
    waitUntil([] { return false; }, 200);

    EXPECT_EQ(form->globalHotkey()->state(), GlobalHotkey::State::HeldByAnother);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.front().text, QStringLiteral("The hotkey 'Ctrl+Alt+Space' is held by another program."));
    // The other program keeps its hotkey: a press reaches it, not Quorvel.
    xdotool({"key", "ctrl+alt+space"});
    EXPECT_TRUE(waitUntil([&] { return other->takePresses() == 1; }, 3000));
    EXPECT_FALSE(picker()->isVisible());
}

TEST_F(QuickPickerOnTheDesktop, AHotkeySavedOnTheOptionsPageIsStoredAndTakesOverAndAnEmptyOneTurnsItOff)
{
    startProgram();
    TkWindow target(folder, QStringLiteral("Picker target"), QStringLiteral("target"));
    auto *field = form->findChild<QKeySequenceEdit *>(QStringLiteral("hotkeyEdit"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isEnabled());

    field->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    form->findChild<QPushButton *>(QStringLiteral("saveOptionsButton"))->click();

    // The line breaks on both sides pin the whole line, so a longer key name or a longer value
    // would not match.
    EXPECT_TRUE(folder.read(QStringLiteral("quorvel.ini")).contains("\r\nHotkey=Ctrl+Alt+K\r\n"));
    EXPECT_EQ(form->globalHotkey()->state(), GlobalHotkey::State::Active);
    xdotool({"windowactivate", "--sync", target.id()});
    xdotool({"key", "ctrl+alt+space"});
    // Nothing signals that a picker did not open, so the test gives the old hotkey 300 ms to act
    // before looking.
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(picker()->isVisible()) << "the old hotkey still opens the picker";
    xdotool({"key", "ctrl+alt+k"});
    EXPECT_TRUE(waitUntil([this] { return picker()->isVisible(); }, 5000));
    xdotool({"key", "Escape"});
    closeAndWait();

    field->clear();
    form->findChild<QPushButton *>(QStringLiteral("saveOptionsButton"))->click();

    // An empty hotkey is stored as a line with an empty value rather than by dropping the line,
    // and it leads to the state Off without any message box.
    EXPECT_TRUE(folder.read(QStringLiteral("quorvel.ini")).contains("\r\nHotkey=\r\n"));
    EXPECT_EQ(form->globalHotkey()->state(), GlobalHotkey::State::Off);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

} // namespace
