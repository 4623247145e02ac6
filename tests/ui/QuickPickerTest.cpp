/*
 * Plays a user at the quick picker: a test opens it, types a query, presses a key in the search
 * field and then looks at the picker's window, the clipboard and the calls the FakeDesktop
 * recorded. The picker notes the active window when it opens, so several tests change the fake
 * desktop after that, to show what happens when the target is gone or another window has come to
 * the front. Settings and templates are files in a test folder, so changing them between two
 * openings works as it would for a user. The last two tests leave the picker out and cover the
 * hotkey field and its stored value.
 */
#include "support/FakeDesktop.h"
#include "catalogue/Options.h"
#include "support/PickerCatalogue.h"
#include "picker/PickerWindow.h"
#include "picker/QuickPicker.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "main_window/MainWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

// The quick picker's keys and what it asks of the desktop, on a scripted
// desktop; and its hotkey's field on the Options page, where no X11 session
// is to be had.

namespace {

// Holds only some of the texts. Those missing here, such as the one for a file outside the
// template folder or the one naming the key sent, are expected in the program's own English. Where
// a text has %s, the window's caption, the path or another name goes in.
const QByteArray LanguageFile = "[Picker]\r\n"
                                "Caption=Pick a template\r\n"
                                "[Messages]\r\n"
                                "12=The window '%s' cannot take the template.\r\n"
                                "31=The window is gone; '%s' is on the clipboard.\r\n"
                                "21='%s' is no file to show.\r\n"
                                "32=There is no file '%s'.\r\n"
                                "34=No hotkey on '%s'.\r\n"
                                "43=Enter copies; then press the paste key.\r\n";

// The modifier goes down first and comes up last, so that Ins is never seen without Shift.
const QStringList ShiftInsert = {"key Shift down", "key Ins down", "key Ins up", "key Shift up"};

// Keeps the key strokes and drops calls such as "activate" or "restore", so a test can compare
// what was typed into the target without listing the rest.
QStringList keysOf(const QStringList &calls)
{
    QStringList keys;
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("key ")))
            keys << call;
    }
    return keys;
}

class QuickPickerTest : public ::testing::Test {
protected:
    // The target has to be active before a test opens the picker, because open() notes the active
    // window. The clipboard gets a known text, so that finding it again later shows that nothing
    // was left there.
    void SetUp() override
    {
        writePickerCatalogue(folder, LanguageFile);
        target = screen.addWindow({QStringLiteral("Editor of another program")});
        screen.active = target;
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    }

    // The tests use these helpers only after picker.open().
    PickerWindow *window() { return picker.window(); }
    QLineEdit *search() { return window()->findChild<QLineEdit *>(QStringLiteral("searchEdit")); }
    // Counts the rows the search has left, not the whole catalogue.
    int listed() { return window()->findChild<QListView *>(QStringLiteral("entryList"))->model()->rowCount(); }

    // Opens the picker and types the query into its search field.
    void openAndType(const QString &query)
    {
        picker.open();
        QTest::keyClicks(search(), query);
    }

    // The order of the members matters: the picker comes last, so the folder, the dialogs and the
    // desktop exist before it and are destroyed after it.
    TestFolder folder;
    ScriptedDialogs boxes;
    FakeDesktop screen;
    WindowHandle target = 0;
    // The picker gets a function instead of fixed settings and asks it for the paths. "Template"
    // is relative and so depends on the current folder, which is the test folder.
    QuickPicker picker{[this] {
        return LoadedSettings{folder.filePath(QStringLiteral("quorvel.ini")), folder.filePath(QStringLiteral("quorvel.lng")),
                             QStringLiteral("Template")};
    }};
};

TEST_F(QuickPickerTest, OpensOverTheActiveWindowWithEveryEntryAndItsCaptions)
{
    picker.open();

    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(picker.notedWindow(), target);
    EXPECT_EQ(listed(), 4);
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Pick a template"));
    EXPECT_EQ(window()->chosenRow(), 0);
    EXPECT_EQ(window()->status(), QString());
    // In the middle of the screen (give or take the few pixels by which the
    // shown window's frame may differ from the one it was placed by),
    // wherever it stood when it was last closed.
    const QRect screenArea = QGuiApplication::primaryScreen()->availableGeometry();
    // The distance is the sum of both axes, so 8 allows for example 4 pixels across and 4 down.
    const auto offCentre = [&] { return (window()->frameGeometry().center() - screenArea.center()).manhattanLength(); };
    EXPECT_LE(offCentre(), 8);
    EXPECT_TRUE(screenArea.contains(window()->frameGeometry()));
    window()->close();
    // Moved into the corner while closed, so the second opening passes only if it places the
    // window again.
    window()->move(screenArea.topLeft());
    picker.open();
    EXPECT_LE(offCentre(), 8);
}

TEST_F(QuickPickerTest, UpAndDownMoveTheChoiceWithinTheList)
{
    picker.open();
    // The four entries are rows 0 to 3. Page Down goes from 1 to 3, and another Down stays there;
    // Page Up goes to 0, and another Up stays there. The choice stops at both ends and does not
    // wrap round.
    const struct {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_PageDown, 3},
                 {Qt::Key_Down, 3}, {Qt::Key_PageUp, 0}, {Qt::Key_Up, 0}};
    for (const auto &step : steps) {
        // The keys go to the search field, which keeps the focus, so it has to pass them on to the
        // list.
        QTest::keyClick(search(), step.key);
        EXPECT_EQ(window()->chosenRow(), step.row) << step.key;
    }
}

TEST_F(QuickPickerTest, EnterPastesTheRenderedEntryIntoTheNotedWindow)
{
    // Two word parts in different case have to narrow the list to one entry; "lett" is enough for
    // Letters.
    openAndType(QStringLiteral("lett GREET"));
    ASSERT_EQ(listed(), 1);
    // Another window is active by the time Enter is pressed.
    screen.active = screen.addWindow({QStringLiteral("Decoy")});

    QTest::keyClick(search(), Qt::Key_Return);

    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Dear reader,\nyours, Ada Lovelace"));
    // The handle is the one noted on opening, so the Decoy that is active by now gets nothing.
    EXPECT_TRUE(screen.calls.contains(QStringLiteral("activate %1").arg(target)));
    EXPECT_EQ(keysOf(screen.calls), ShiftInsert);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(QuickPickerTest, AMinimizedWindowIsRestoredFirst)
{
    // A minimized window is not visible either. The iconic flag is what tells it from a window
    // that has gone, which has only visible set to false.
    screen.window(target).iconic = true;
    screen.window(target).visible = false;
    openAndType(QStringLiteral("thanks"));

    // This is the Enter of the number pad, a different key code from the Key_Return pressed
    // elsewhere.
    QTest::keyClick(search(), Qt::Key_Enter);

    EXPECT_TRUE(screen.calls.contains(QStringLiteral("restore %1").arg(target)));
    EXPECT_EQ(keysOf(screen.calls), ShiftInsert);
}

TEST_F(QuickPickerTest, ShiftEnterCopiesOnlyAndGivesTheFocusBack)
{
    openAndType(QStringLiteral("header"));

    QTest::keyClick(search(), Qt::Key_Return, Qt::ShiftModifier);

    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("// header"));
    // The whole list is compared, so it also shows that no key was sent. The target is looked up
    // once more before it gets the focus.
    EXPECT_EQ(screen.calls,
              QStringList({QStringLiteral("describeWindow %1").arg(target), QStringLiteral("activate %1").arg(target)}));
}

TEST_F(QuickPickerTest, EscClosesAndGivesTheFocusBackWithoutTouchingTheClipboard)
{
    openAndType(QStringLiteral("thanks"));

    QTest::keyClick(search(), Qt::Key_Escape);

    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(screen.calls,
              QStringList({QStringLiteral("describeWindow %1").arg(target), QStringLiteral("activate %1").arg(target)}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
}

// A file that is missing is named as missing; a folder or a pipe in its
// place as what it is not.
TEST_F(QuickPickerTest, ATemplateFileThatCannotBeReadIsNamedAndNothingIsPasted)
{
    const QString path = folder.filePath(QStringLiteral("Template/gone.txt"));
    // The pipe has no writer, and opening it for reading in the ordinary way would wait for one.
    // What kind of file it is must therefore be known before it is opened.
    const struct {
        const char *what;
        std::function<void()> make;
        QString status;
    } cases[] = {
        {"missing", [] {}, QStringLiteral("There is no file '%1'.").arg(path)},
        {"a folder", [&] { QDir().mkpath(path); }, QStringLiteral("'%1' is no file to show.").arg(path)},
        {"a pipe", [&] { ::mkfifo(QFile::encodeName(path).constData(), 0600); },
         QStringLiteral("'%1' is no file to show.").arg(path)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Two steps, since the round before may have left a folder or a pipe, and each call
        // removes only one of these kinds.
        QDir(path).removeRecursively();
        QFile::remove(path);
        c.make();
        // The Escape at the end of the round before was recorded too and would spoil the check for
        // no calls.
        screen.calls.clear();
        openAndType(QStringLiteral("gone"));

        QTest::keyClick(search(), Qt::Key_Return);

        EXPECT_TRUE(window()->isVisible());
        EXPECT_EQ(window()->status(), c.status);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
        // Not even "activate" is there: the template is read before the desktop is asked for
        // anything.
        EXPECT_TRUE(screen.calls.isEmpty());
        QTest::keyClick(search(), Qt::Key_Escape);
    }
}

TEST_F(QuickPickerTest, ATemplateFileOutsideTheTemplateFolderIsNamedAndNothingIsPasted)
{
    // The file exists and can be read, so only its place can be the reason for the refusal.
    folder.write(QStringLiteral("secret.txt"), "secret");
    QByteArray settings = PickerSettings;
    // The entry now leads out of the folder by "..", written with a backslash. The message shows
    // the joined path with "/" and the ".." still in it. replace() does nothing if the text is not
    // found, so the line must stand in PickerSettings exactly like this.
    settings.replace("Template3=Gone#gone.txt", "Template3=Gone#..\\secret.txt");
    folder.write(QStringLiteral("quorvel.ini"), settings);
    openAndType(QStringLiteral("gone"));

    QTest::keyClick(search(), Qt::Key_Return);

    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->status(), QStringLiteral("The template file '%1' lies outside the template folder, so it is "
                                                 "not used.")
                                      .arg(folder.filePath(QStringLiteral("Template/../secret.txt"))));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
    EXPECT_TRUE(screen.calls.isEmpty());
}

TEST_F(QuickPickerTest, AWindowGoneMeanwhileLeavesTheTextOnTheClipboardAndThePickerSaysSo)
{
    openAndType(QStringLiteral("thanks"));
    // Set only after the opening, so the picker has already noted a window that then disappears.
    screen.window(target).visible = false;

    QTest::keyClick(search(), Qt::Key_Return);

    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->status(),
              QStringLiteral("The window is gone; 'Letters \u2013 Thanks \u2013 thanks.txt' is on the clipboard."));
    // The text stays on the clipboard, since the user can still paste it elsewhere and the status
    // line says so.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Thank you!"));
    EXPECT_TRUE(keysOf(screen.calls).isEmpty());
}

TEST_F(QuickPickerTest, AWindowThatNeverTakesTheFocusGetsNoKeysAndIsNamed)
{
    screen.window(target).takesFocus = false;
    openAndType(QStringLiteral("thanks"));

    QTest::keyClick(search(), Qt::Key_Return);

    EXPECT_EQ(window()->status(), QStringLiteral("The window 'Editor of another program' cannot take the template."));
    // Here the earlier content has to be there afterwards, unlike for a window that is gone: no
    // key was sent, and the message promises no text on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
    EXPECT_TRUE(keysOf(screen.calls).isEmpty());
}

TEST_F(QuickPickerTest, AWindowThatNeverFetchesTheTextIsNamedWithTheKeySent)
{
    // The keys arrive, but the other program never asks for the clipboard's content. That is how
    // the picker can tell a paste that was sent from one that was taken.
    screen.keysFetchTheClipboard = false;
    openAndType(QStringLiteral("thanks"));

    QTest::keyClick(search(), Qt::Key_Return);

    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->status(), QStringLiteral("Shift+Insert was sent to the window 'Editor of another program', "
                                                 "but it did not take the text. The text is on the clipboard."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Thank you!"));
}

// As on a Wayland desktop where Quorvel reaches no other window: the user
// pastes, told so before choosing.
TEST_F(QuickPickerTest, WithoutADesktopThatPastesEnterCopiesAndClosesAsTheStatusLineSaid)
{
    // Has to come before the opening, because the status line must give the hint before anything
    // is chosen.
    screen.makeUnavailable(QStringLiteral("no X11"));
    openAndType(QStringLiteral("thanks"));
    EXPECT_EQ(window()->status(), QStringLiteral("Enter copies; then press the paste key."));

    QTest::keyClick(search(), Qt::Key_Return);

    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Thank you!"));
    // The picker does not try to give the focus back either, as this desktop lets it reach no
    // window.
    EXPECT_TRUE(screen.calls.isEmpty());
}

TEST_F(QuickPickerTest, NoMatchLeavesNothingToChooseAndEnterDoesNothing)
{
    openAndType(QStringLiteral("nothing like it"));
    // Stops here if anything is listed, because Enter would then paste it.
    ASSERT_EQ(listed(), 0);

    QTest::keyClick(search(), Qt::Key_Return);

    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(screen.calls.isEmpty());
}

TEST_F(QuickPickerTest, OpeningAgainStartsWithAnEmptySearchAndSeesCatalogueChanges)
{
    openAndType(QStringLiteral("thanks"));
    QTest::keyClick(search(), Qt::Key_Escape);
    // The count is raised along with the appended entry, and 4 + 1 gives the 5 rows expected
    // below. QByteArray() makes a copy, so the shared PickerSettings stays as it is for other
    // tests.
    folder.write(QStringLiteral("quorvel.ini"), QByteArray(PickerSettings).replace("Number=1\r\n", "Number=2\r\n")
                                                    + "Template2=Class#class.txt\r\n");

    picker.open();

    EXPECT_EQ(search()->text(), QString());
    EXPECT_EQ(listed(), 5);
}

// Offscreen, as on a Wayland session without X11, there is no global hotkey.
TEST(HotkeyField, WithoutX11IsDisabledAndSaysWhyAndSavingStoresNoHotkey)
{
    TestFolder folder;
    writePickerCatalogue(folder, LanguageFile);
    ScriptedDialogs boxes;
    MainWindow form;
    ASSERT_TRUE(form.start());

    auto *field = form.findChild<QKeySequenceEdit *>(QStringLiteral("hotkeyEdit"));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->isEnabled());
    // The %s of message 34 takes the name of the Qt platform, so this test has to run on the
    // offscreen one.
    EXPECT_EQ(field->toolTip(), QStringLiteral("No hotkey on 'offscreen'."));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("hotkeyHint"))->text(), QStringLiteral("No hotkey on 'offscreen'."));
    // The field still shows the default although it is disabled, so a save that simply took its
    // content would have a value to write. The file must stay without a Hotkey line all the same.
    EXPECT_EQ(field->keySequence(), QKeySequence(QStringLiteral("Ctrl+Alt+Space")));

    form.findChild<QPushButton *>(QStringLiteral("saveOptionsButton"))->click();
    EXPECT_FALSE(folder.read(QStringLiteral("quorvel.ini")).contains("Hotkey"));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST(HotkeyOption, MissingGivesTheDefaultEmptyTurnsItOffAndAnUnchangedValueIsNotWritten)
{
    TestFolder folder;
    const QString ini = folder.write(QStringLiteral("quorvel.ini"), "[Options]\r\nName=Ada\r\n");
    EXPECT_EQ(readHotkeyOption(ini), QStringLiteral("Ctrl+Alt+Space"));

    // Nothing is stored, so the default is already in force and the file stays as it is, byte for
    // byte. The call still reports success.
    EXPECT_TRUE(writeHotkeyOption(ini, QStringLiteral("Ctrl+Alt+Space")));
    EXPECT_EQ(folder.read(QStringLiteral("quorvel.ini")), "[Options]\r\nName=Ada\r\n");

    // Empty is a value of its own: it differs from the default in force, so "Hotkey=" is written,
    // and reading it gives empty and not the default that a missing line gives.
    EXPECT_TRUE(writeHotkeyOption(ini, QString()));
    EXPECT_EQ(folder.read(QStringLiteral("quorvel.ini")), "[Options]\r\nName=Ada\r\nHotkey=\r\n");
    EXPECT_EQ(readHotkeyOption(ini), QString());

    // Replaces the empty value, so the hotkey can be turned on again after it was off.
    EXPECT_TRUE(writeHotkeyOption(ini, QStringLiteral("Meta+F9")));
    EXPECT_EQ(readHotkeyOption(ini), QStringLiteral("Meta+F9"));
}

} // namespace
