/*
 * Fills the window list from a fake desktop, picks an entry, clicks the paste button and checks
 * the desktop calls, the clipboard, the message boxes and the status bar. The fake records its
 * calls in one list, and clipboard changes are added to it, so the order of steps can be checked
 * across both. Most tests add windows and then call choose(), which fills the list and empties the
 * record, leaving it to the click. Windows changed after that give a desktop that has moved on
 * while the list stayed as it was.
 */
#include "support/FakeDesktop.h"
#include "support/WindowControls.h"
#include "QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/SentTemplate.h"
#include "support/TestFolder.h"
#include "main_window/MainWindow.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Just two messages are given here; texts that tests expect beyond them, such as the one in the
// status bar, come from the program's own defaults. The %s takes the window title.
const QByteArray LanguageFile = "[Messages]\r\n"
                                "12=The window '%s' cannot take the template.\r\n"
                                "13=Choose a window from the list first.\r\n";

const QString Rendered = QStringLiteral("// File header by Ann\nint main();");
const QString OldClipboard = QStringLiteral("held before");

using Window = FakeDesktop::Window;

QStringList listed(const QComboBox *list)
{
    QStringList titles;
    for (int i = 0; i < list->count(); ++i)
        titles.append(list->itemText(i));
    return titles;
}

class WindowList : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<MainWindow>();
        form->useSettings({{}, folder.write(QStringLiteral("quorvel.lng"), LanguageFile), QStringLiteral("Template/")});
        showTemplate(Rendered.toUtf8());
        // Set before the connection below is made, so this first text does not enter the record.
        QGuiApplication::clipboard()->setText(OldClipboard);
        // The clipboard's changes join the desktop calls, so that the order
        // of both can be checked.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, form.get(), [this] {
            desktop.calls.append(QStringLiteral("clipboard ") + QGuiApplication::clipboard()->text());
        });
    }

    // Selects an entry whose template file holds the bytes; a send shows it
    // afresh and takes what the view then holds.
    void showTemplate(const QByteArray &bytes)
    {
        folder.write(QStringLiteral("Template/header.txt"), bytes);
        ui(form).typeEntries({{QStringLiteral("Header"), QStringLiteral("header.txt")}});
        ui(form).templatesPage()->showCurrentEntry();
        ASSERT_EQ(ui(form).templateView()->toPlainText(), QString::fromUtf8(bytes));
    }

    // Fills the list from the fake's windows and chooses the entry with the title.
    void choose(const QString &title)
    {
        ui(form).templatesPage()->fillWindowList();
        // findText() gives the first exact match, so of two windows with one title this picks the
        // upper entry.
        const int index = ui(form).windowList()->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        ui(form).windowList()->setCurrentIndex(index);
        // Filling the list asks the desktop too; clearing the record leaves it empty for the click
        // under test.
        desktop.calls.clear();
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const ScriptedDialogs::Box &box : boxes.boxes) {
            // Checks the kind along the way, so a test that compares texts also proves that they
            // were shown as errors.
            EXPECT_EQ(box.kind, MessageKind::Error);
            texts.append(box.text);
        }
        return texts;
    }

    // The small letter and the trailing space matter: they pick the key strokes and leave out
    // prepareKeyChord and the focus calls. A chord of two keys gives four entries, two down and
    // two up.
    QStringList keyCalls() const { return desktop.calls.filter(QStringLiteral("key ")); }

    TestFolder folder;
    FakeDesktop desktop;
    ScriptedDialogs boxes;
    // Declared last and therefore destroyed first, while the folder, the desktop and the dialogs
    // still exist.
    std::unique_ptr<MainWindow> form;
};

TEST_F(WindowList, ListsTitledVisibleAndMinimizedWindowsSortedByCollation)
{
    desktop.addWindow({.title = "Terminal 10"});
    desktop.addWindow({.title = "\u00C9crits"});
    desktop.addWindow({.title = "Terminal 2"});
    desktop.addWindow({.title = "zeta editor"});
    // Two of the twelve windows are left out: this one for want of a title, the next because it is
    // neither visible nor minimized.
    desktop.addWindow({.title = ""});
    desktop.addWindow({.title = "Hidden helper", .visible = false});
    desktop.addWindow({.title = "Mail", .visible = false, .iconic = true});
    desktop.addWindow({.title = "alpha"});
    desktop.addWindow({.title = "Beta"});
    desktop.addWindow({.title = "Alpha"});
    desktop.addWindow({.title = "beta"});
    desktop.addWindow({.title = "Beta"});

    ui(form).templatesPage()->fillWindowList();

    // Case decides just between otherwise equal titles, with the small letter first; the accented
    // E sorts among the plain letters, and 2 comes before 10 because digits are compared as
    // numbers.
    EXPECT_EQ(listed(ui(form).windowList()),
              QStringList({"alpha", "Alpha", "beta", "Beta", "Beta", "\u00C9crits", "Mail", "Terminal 2", "Terminal 10",
                           "zeta editor"}));
    EXPECT_EQ(ui(form).windowList()->currentIndex(), 0);
}

TEST_F(WindowList, CutsLongTitlesTo254CharactersNeverInsideACharacter)
{
    const QString plain300 = QString(300, QLatin1Char('p'));
    // A character outside the Basic Multilingual Plane takes two UTF-16
    // units; at the cut it counts as one character and stays whole.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    // 253 letters and the clef make 254 characters but 255 UTF-16 units, so a cut by units would
    // leave half of a surrogate pair.
    const QString withClef = QString(253, QLatin1Char('c')) + clef + QStringLiteral("tail");
    desktop.addWindow({.title = plain300});
    desktop.addWindow({.title = withClef});

    ui(form).templatesPage()->fillWindowList();

    EXPECT_EQ(listed(ui(form).windowList()),
              QStringList({QString(253, QLatin1Char('c')) + clef, QString(254, QLatin1Char('p'))}));
}

TEST_F(WindowList, RefreshReplacesTheOldEntries)
{
    const WindowHandle gone = desktop.addWindow({.title = "Old window"});
    ui(form).templatesPage()->fillWindowList();
    desktop.windows.removeIf([gone](const Window &w) { return w.handle == gone; });
    desktop.addWindow({.title = "New window"});

    ui(form).refreshWindowsButton()->click();

    EXPECT_EQ(listed(ui(form).windowList()), QStringList({"New window"}));
    EXPECT_EQ(ui(form).windowList()->currentIndex(), 0);
}

TEST_F(WindowList, RefreshKeepsTheChosenTitleWhileThatWindowIsListed)
{
    const struct {
        const char *name;
        bool chosenStays;
        const char *expected;
    } cases[] = {{"still listed", true, "Mail"}, {"gone", false, "Editor"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        desktop.windows.clear();
        desktop.addWindow({.title = "Terminal"});
        const WindowHandle mail = desktop.addWindow({.title = "Mail"});
        choose("Mail");
        if (!c.chosenStays)
            desktop.windows.removeIf([mail](const Window &w) { return w.handle == mail; });
        desktop.addWindow({.title = "Editor"});

        ui(form).refreshWindowsButton()->click();

        // In the first case the new list is Editor, Mail, Terminal: Mail has moved from place 0 to
        // 1, so keeping the index would choose Editor. In the second, Mail is gone and the choice
        // falls to the first entry.
        EXPECT_EQ(ui(form).windowList()->currentText(), QString::fromLatin1(c.expected));
    }
}

TEST_F(WindowList, LongTitlesAreWholeInTheTooltipsOfTheirEntryAndOfTheList)
{
    // 166 characters, short of the cut at 254, so the item text is still the whole title and
    // serves to find the entry.
    const QString longTitle = QStringLiteral("Report ") + QString(150, QLatin1Char('x')) + QStringLiteral(" - Editor");
    desktop.addWindow({.title = longTitle});
    desktop.addWindow({.title = "Mail"});
    ui(form).templatesPage()->fillWindowList();
    QComboBox *list = ui(form).windowList();
    const int index = list->findText(longTitle);
    ASSERT_GE(index, 0);

    EXPECT_EQ(list->itemData(index, Qt::ToolTipRole).toString(), longTitle);
    list->setCurrentIndex(index);
    EXPECT_EQ(list->toolTip(), longTitle);
    list->setCurrentIndex(list->findText(QStringLiteral("Mail")));
    EXPECT_EQ(list->toolTip(), QStringLiteral("Mail"));
}

TEST_F(WindowList, APasteSaysSoInTheStatusBar)
{
    desktop.addWindow({.title = "Editor"});
    choose("Editor");

    ui(form).pasteButton()->click();

    ASSERT_EQ(keyCalls().size(), 4);
    EXPECT_EQ(form->statusBar()->currentMessage(), QStringLiteral("Shift+Insert sent to the window 'Editor'."));
}

// A program that pastes with another key gets it from the settings file,
// found by its window class.
TEST_F(WindowList, ThePasteKeysOfTheSettingsFileGoToWindowsOfTheirClass)
{
    const struct {
        const char *name;
        const char *windowClass;
        QStringList keys;
        const char *status;
    } cases[] = {
        {"listed class", "Tk", {"key Control down", "key V down", "key V up", "key Control up"},
         "Ctrl+V sent to the window 'Target'."},
        {"another class", "XTerm", {"key Shift down", "key Ins down", "key Ins up", "key Shift up"},
         "Shift+Insert sent to the window 'Target'."},
        {"entry that names no key", "Broken", {"key Shift down", "key Ins down", "key Ins up", "key Shift up"},
         "Shift+Insert sent to the window 'Target'."},
    };
    // Tk has a usable entry; the one for Broken cannot be turned into a chord, and the paste falls
    // back to Shift+Insert, just as for a class with no entry.
    const QString settings = folder.write(QStringLiteral("quorvel.ini"),
                                          "[PasteKeys]\r\nTk=Ctrl+V\r\nBroken=Ctrl+Meta+Q+W\r\n");
    form->useSettings({settings, folder.filePath(QStringLiteral("quorvel.lng")), QStringLiteral("Template/")});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        desktop.windows.clear();
        desktop.addWindow({.title = "Target", .windowClass = QString::fromLatin1(c.windowClass)});
        choose("Target");
        // A paste goes on after its click returns, until the clipboard is settled, and a click
        // during that time may do nothing. The paste of the previous round must be over first.
        ASSERT_TRUE(waitUntilTheLastPasteIsOver());

        ui(form).pasteButton()->click();

        EXPECT_EQ(keyCalls(), c.keys);
        EXPECT_EQ(form->statusBar()->currentMessage(), QString::fromLatin1(c.status));
    }
}

TEST_F(WindowList, WithoutWindowsNothingIsChosenAndTheSendAsksForAChoice)
{
    ui(form).templatesPage()->fillWindowList();
    EXPECT_EQ(ui(form).windowList()->count(), 0);
    EXPECT_EQ(ui(form).windowList()->currentIndex(), -1);
    desktop.calls.clear();

    ui(form).pasteButton()->click();

    EXPECT_EQ(messages(), QStringList({"Choose a window from the list first."}));
    // An empty record covers the clipboard as well, since a change to it would have been entered.
    EXPECT_TRUE(desktop.calls.isEmpty()) << desktop.calls.join(", ").toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), OldClipboard);
}

TEST_F(WindowList, TheFirstEntryIsATarget)
{
    const WindowHandle editor = desktop.addWindow({.title = "Editor"});
    desktop.addWindow({.title = "Terminal"});
    ui(form).templatesPage()->fillWindowList();
    ASSERT_EQ(ui(form).windowList()->currentIndex(), 0);
    desktop.calls.clear();

    ui(form).pasteButton()->click();

    EXPECT_TRUE(boxes.boxes.isEmpty());
    // The order carries the paste: the template is on the clipboard before the window comes
    // forward, the chord is prepared before the focus is held, and the focus is let go after the
    // last key is up. The fake records the fetch right after Ins is released, so the text must be
    // on offer by then.
    EXPECT_EQ(desktop.calls,
              QStringList({QStringLiteral("describeWindow %1").arg(editor), "clipboard " + Rendered,
                           QStringLiteral("activate %1").arg(editor), "prepareKeyChord Shift+Ins",
                           QStringLiteral("holdFocusOn %1").arg(editor), "key Shift down", "key Ins down", "key Ins up",
                           "fetched " + Rendered, "key Shift up", "releaseFocus"}));
}

// Once the window has fetched the template, the clipboard holds again what
// it held before, unless the settings file asks to keep the template there.
TEST_F(WindowList, AfterThePasteTheClipboardIsGivenBackUnlessTheOptionKeepsTheTemplate)
{
    const struct {
        const char *name;
        QByteArray settings;
        QString expected;
    } cases[] = {
        {"given back", "[Options]\r\nName=Ann\r\n", OldClipboard},
        {"kept", "[Options]\r\nKeepPasteOnClipboard=1\r\n", Rendered},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString settings = folder.write(QStringLiteral("quorvel.ini"), c.settings);
        form->useSettings({settings, folder.filePath(QStringLiteral("quorvel.lng")), QStringLiteral("Template/")});
        // Reset in each round, because a round that keeps the template leaves it here. It comes
        // before choose(), which drops the record of this change.
        QGuiApplication::clipboard()->setText(OldClipboard);
        desktop.windows.clear();
        desktop.addWindow({.title = "Editor"});
        choose("Editor");

        ui(form).pasteButton()->click();

        ASSERT_TRUE(desktop.calls.contains("fetched " + Rendered));
        // The window may fetch the text again at once, as programs that
        // read its formats first do.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), Rendered);
        // The clipboard is given back a little after the fetch, not at once; qWait goes on
        // handling events, so that the delayed step can run.
        QTest::qWait(400);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected);
    }
}

TEST_F(WindowList, AWindowThatNeverFetchesTheTextIsReportedAndTheTextStaysOnTheClipboard)
{
    desktop.keysFetchTheClipboard = false;
    desktop.addWindow({.title = "Editor"});
    choose("Editor");

    ui(form).pasteButton()->click();

    EXPECT_EQ(keyCalls().size(), 4);
    EXPECT_EQ(messages(), QStringList({"Shift+Insert was sent to the window 'Editor', but it did not take the text. "
                                       "The text is on the clipboard."}));
    // Waits as long as the test above does for the clipboard to be given back, to show that here
    // this does not happen.
    QTest::qWait(400);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Rendered);
}

TEST_F(WindowList, AMinimizedTargetIsRestoredBeforeItIsActivated)
{
    const WindowHandle mail = desktop.addWindow({.title = "Mail", .visible = false, .iconic = true});
    choose("Mail");

    ui(form).pasteButton()->click();

    EXPECT_TRUE(boxes.boxes.isEmpty());
    // Just the start of the record is compared, since this is where a minimized window differs:
    // restore comes between the clipboard and the activation.
    EXPECT_EQ(desktop.calls.mid(0, 4),
              QStringList({QStringLiteral("describeWindow %1").arg(mail), "clipboard " + Rendered,
                           QStringLiteral("restore %1").arg(mail), QStringLiteral("activate %1").arg(mail)}));
    EXPECT_EQ(keyCalls().size(), 4);
}

TEST_F(WindowList, OfTwoWindowsWithTheSameTitleTheChosenOneReceives)
{
    const WindowHandle upper = desktop.addWindow({.title = "Notes"});
    const WindowHandle lower = desktop.addWindow({.title = "Notes"});
    choose("Notes");
    ASSERT_EQ(listed(ui(form).windowList()), QStringList({"Notes", "Notes"}));

    // Which of the equal titles is listed first is left open; the test asks that the two entries
    // lead to two different windows.
    QList<WindowHandle> reached;
    for (int index : {0, 1}) {
        ui(form).windowList()->setCurrentIndex(index);
        // Must come before the record is cleared, or late steps of the previous paste could enter
        // the new one.
        ASSERT_TRUE(waitUntilTheLastPasteIsOver());
        desktop.calls.clear();
        ui(form).pasteButton()->click();
        for (WindowHandle window : {upper, lower}) {
            if (desktop.calls.contains(QStringLiteral("activate %1").arg(window)))
                reached.append(window);
        }
        EXPECT_EQ(keyCalls().size(), 4);
    }

    EXPECT_EQ(reached.size(), 2);
    EXPECT_TRUE(reached.contains(upper) && reached.contains(lower));
}

TEST_F(WindowList, TheListedWindowReceivesWhateverItsTitleIsNow)
{
    const WindowHandle renamed = desktop.addWindow({.title = "Draft"});
    desktop.addWindow({.title = "Report"});
    choose("Draft");
    // The new title equals that of the other window, so a search by title could go astray. The
    // handle kept with the entry still exists and decides.
    desktop.window(renamed).title = "Report";

    ui(form).pasteButton()->click();

    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(desktop.calls.contains(QStringLiteral("activate %1").arg(renamed)));
    EXPECT_EQ(keyCalls().size(), 4);
}

TEST_F(WindowList, AWindowClosedAndOpenedAgainUnderItsTitleReceives)
{
    const WindowHandle closed = desktop.addWindow({.title = "Terminal"});
    choose("Terminal");
    // With the handle gone, the send has to look for a window with the entry's title and finds the
    // one added next.
    desktop.windows.removeIf([closed](const Window &w) { return w.handle == closed; });
    const WindowHandle again = desktop.addWindow({.title = "Terminal"});

    ui(form).pasteButton()->click();

    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(desktop.calls.contains(QStringLiteral("activate %1").arg(again)));
    EXPECT_EQ(keyCalls().size(), 4);
}

TEST_F(WindowList, ATitleCutInTheListStillFindsItsWindowWhenItCameBack)
{
    const QString title = QString(300, QLatin1Char('t'));
    const WindowHandle closed = desktop.addWindow({.title = title});
    choose(title.left(254));
    desktop.windows.removeIf([closed](const Window &w) { return w.handle == closed; });
    // This window's whole title equals the cut text in the list, and it is added first, so
    // comparing by the listed text would pick it. The entry has to remember all 300 characters.
    desktop.addWindow({.title = title.left(254)});
    const WindowHandle again = desktop.addWindow({.title = title});

    ui(form).pasteButton()->click();

    EXPECT_TRUE(desktop.calls.contains(QStringLiteral("activate %1").arg(again)));
    EXPECT_EQ(keyCalls().size(), 4);
}

TEST_F(WindowList, TextTypedIntoTheFieldIsNeverTheTitle)
{
    const WindowHandle editor = desktop.addWindow({.title = "Editor"});
    desktop.addWindow({.title = "Typed title"});
    choose("Editor");
    // Editing changes the text in the field but not the current index, so the two disagree. Typed
    // title is also a real window, which a lookup by the field's text would reach.
    ui(form).windowList()->setEditable(true);
    ui(form).windowList()->setEditText(QStringLiteral("Typed title"));

    ui(form).pasteButton()->click();

    EXPECT_TRUE(desktop.calls.contains(QStringLiteral("activate %1").arg(editor)));
    EXPECT_EQ(keyCalls().size(), 4);
}

TEST_F(WindowList, AnEmptyTemplateBringsTheWindowForwardButSendsNoKeys)
{
    const WindowHandle editor = desktop.addWindow({.title = "Editor"});
    choose("Editor");
    showTemplate("");

    ui(form).pasteButton()->click();

    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(desktop.calls.contains(QStringLiteral("activate %1").arg(editor)));
    // Keys would paste the old clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), OldClipboard);
    EXPECT_TRUE(keyCalls().isEmpty());
    // Nothing of the template went: the status bar does not claim it did.
    EXPECT_EQ(form->statusBar()->currentMessage(), QString());
}

// Each way the send can fail, with what has happened by then.
struct Failure {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char *name;
    // Changes the chosen window after the list was filled.
    void (*change)(FakeDesktop &, WindowHandle);
    // Whether the target had already been asked to restore itself when the send failed.
    bool restored;
};

class WindowListFailure : public WindowList, public ::testing::WithParamInterface<Failure> {};

TEST_P(WindowListFailure, ShowsMessage12WithTheTitleAndSendsNoKeys)
{
    const Failure &failure = GetParam();
    const WindowHandle target = desktop.addWindow({.title = "Target window"});
    choose("Target window");
    failure.change(desktop, target);

    ui(form).pasteButton()->click();

    EXPECT_EQ(messages(), QStringList({"The window 'Target window' cannot take the template."}));
    EXPECT_TRUE(keyCalls().isEmpty()) << desktop.calls.join(", ").toStdString();
    // The template was offered for the keys, and is taken back without them.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), OldClipboard);
    EXPECT_EQ(desktop.calls.contains(QStringLiteral("restore %1").arg(target)), failure.restored);

    // That send is over: the next click tries again.
    desktop.calls.clear();
    ui(form).pasteButton()->click();
    // value(0) gives an empty string when nothing was recorded, so a click that was ignored fails
    // the check instead of reading past the end.
    EXPECT_EQ(desktop.calls.value(0), QStringLiteral("describeWindow %1").arg(target));
}

// The cases range from a window that is gone to keys that cannot be sent, and all of them expect
// the same message. Lambdas without captures turn into the plain function pointers that Failure
// holds.
INSTANTIATE_TEST_SUITE_P(
    Sends, WindowListFailure,
    ::testing::Values(
        Failure{"WindowClosedSinceTheListWasFilled",
                [](FakeDesktop &d, WindowHandle) { d.windows.clear(); }, false},
        Failure{"ClosedAndAnotherHasItsOldTitle",
                [](FakeDesktop &d, WindowHandle w) {
                    // The title is changed before the window goes, and another window then carries
                    // the new one. The entry was listed as 'Target window', so that other window
                    // must not be taken for it.
                    d.window(w).title = "Other document";
                    d.windows.removeIf([w](const Window &window) { return window.handle == w; });
                    d.addWindow({.title = "Other document"});
                },
                false},
        Failure{"RestoredTargetSmallerThanThePoint",
                [](FakeDesktop &d, WindowHandle w) {
                    Window &target = d.window(w);
                    // Minimized at first, so the send restores it and meets the small size after
                    // that; this is the one case that expects a restore.
                    target.iconic = true;
                    target.visible = false;
                    target.restoredWidth = 40;
                    target.restoredHeight = 40;
                },
                true},
        Failure{"TargetDisabled", [](FakeDesktop &d, WindowHandle w) { d.window(w).enabled = false; }, false},
        Failure{"TargetHiddenSinceTheListWasFilled",
                [](FakeDesktop &d, WindowHandle w) { d.window(w).visible = false; }, false},
        Failure{"TargetNeverTakesTheFocus",
                [](FakeDesktop &d, WindowHandle w) { d.window(w).takesFocus = false; }, false},
        Failure{"AnotherWindowTakesTheFocusBeforeTheKeys",
                [](FakeDesktop &d, WindowHandle w) { d.window(w).keepsFocus = false; }, false},
        Failure{"NoKeyCanBeLentForTheStroke", [](FakeDesktop &d, WindowHandle) { d.keysCanBeSent = false; }, false}),
    [](const ::testing::TestParamInfo<Failure> &info) { return std::string(info.param.name); });

TEST_F(WindowList, AnEntryWithoutTextSendsNothingAndSaysWhy)
{
    const struct {
        const char *name;
        const char *file;
        QString expected;
    } cases[] = {
        {"file missing", "missing.txt", "The template file '%1/Template/missing.txt' was not found."},
        {"outside the folder", "../secret.txt",
         "The template file '%1/Template/../secret.txt' lies outside the template folder, so it is not used."},
        {"a folder", "folder", "The template file '%1/Template/folder' could not be shown."},
        {"no file named", "", "No template is chosen, or the chosen entry names no template file, so nothing was "
                              "pasted."},
    };
    // Writing a file inside makes Template/folder a directory, which exists but cannot be shown as
    // a template.
    folder.write(QStringLiteral("Template/folder/inside.txt"), "inside");
    desktop.addWindow({.title = "Editor"});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        choose("Editor");
        // The cell changes after the window was chosen, and the entry is read again at the click,
        // so the send meets the new file name.
        ui(form).setCell(0, 1, QString::fromUtf8(c.file));
        boxes.boxes.clear();

        ui(form).pasteButton()->click();

        // replace() is used and not arg() because the last text has no %1, and arg() would warn
        // about that.
        EXPECT_EQ(messages(), QStringList({QString(c.expected).replace(QStringLiteral("%1"), folder.path())}));
        EXPECT_TRUE(keyCalls().isEmpty());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), OldClipboard);
    }
}

TEST_F(WindowList, AClickWhileASendWaitsForItsWindowDoesNothing)
{
    // A minimized target makes the send wait twice: until it is restored and
    // until it holds the focus.
    desktop.addWindow({.title = "Mail", .visible = false, .iconic = true});
    choose("Mail");
    auto *send = form->findChild<QPushButton *>(QStringLiteral("pasteButton"));
    ASSERT_NE(send, nullptr);
    int clicksWhileWaiting = 0;
    // The fake runs this each time the send waits, which puts a second click in the middle of the
    // first one's work.
    desktop.whileWaiting = [&] {
        ++clicksWhileWaiting;
        send->click();
    };

    send->click();

    EXPECT_EQ(clicksWhileWaiting, 2);
    // One describeWindow means one send: a click that started another would have asked for the
    // window again.
    EXPECT_EQ(desktop.calls.filter(QStringLiteral("describeWindow")).size(), 1) << desktop.calls.join(", ").toStdString();
    EXPECT_EQ(keyCalls().size(), 4);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(WindowList, ASendEndedByAnErrorLeavesTheNextClickWorking)
{
    const WindowHandle editor = desktop.addWindow({.title = "Editor"});
    choose("Editor");
    // With the window gone, the send has to build message 12, and that is the text which the next
    // language file spoils.
    desktop.windows.clear();
    // A message text that cannot be formatted ends the send with an error.
    form->useSettings({{}, folder.write(QStringLiteral("broken.lng"), "[Messages]\r\n12=Window %d is gone.\r\n"),
                       QStringLiteral("Template/")});
    // The click ends in an error box that names the file and the fault.
    ui(form).pasteButton()->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("broken.lng"))) << messages()[0].toStdString();
    boxes.boxes.clear();

    form->useSettings({{}, folder.filePath(QStringLiteral("quorvel.lng")), QStringLiteral("Template/")});
    desktop.calls.clear();
    ui(form).pasteButton()->click();

    // The send asks for the kept handle first and lists the windows to look for the title once
    // that fails; both calls show that the second click started a send of its own.
    EXPECT_EQ(desktop.calls.mid(0, 2), QStringList({QStringLiteral("describeWindow %1").arg(editor), "listWindows"}));
    EXPECT_EQ(messages(), QStringList({"The window 'Editor' cannot take the template."}));
}

TEST_F(WindowList, WithoutADesktopTheListStaysEmptyAndTheSendSaysWhy)
{
    desktop.addWindow({.title = "Editor"});
    desktop.makeUnavailable(QStringLiteral("No X11 display is set."));

    // The windows cannot be read without a desktop, so the list gives the reason in its tooltip
    // and the paste shows the same text as an error.
    ui(form).templatesPage()->fillWindowList();
    ui(form).pasteButton()->click();

    EXPECT_EQ(ui(form).windowList()->count(), 0);
    EXPECT_EQ(ui(form).windowList()->toolTip(), QStringLiteral("No X11 display is set."));
    EXPECT_EQ(messages(), QStringList({"No X11 display is set."}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), OldClipboard);
    EXPECT_TRUE(keyCalls().isEmpty());
}

} // namespace
