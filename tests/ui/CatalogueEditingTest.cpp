// Editing development types through the window's buttons and popup items:
// adding, renaming, copying and deleting, the standard mark, refused names,
// a settings file that cannot be written, and what a fresh window shows
// afterwards.

#include "CatalogueFixture.h"
#include "catalogue/CatalogueStore.h"
#include "language/MessageTable.h"
#include "support/SettingsLines.h"

#include <QAction>
#include <QStatusBar>

#include <functional>

namespace {

// Rows are written as number, type and file name, joined by "|". These are the entries stored for
// beta in ThreeDevTypes, so a test that expects them after a reload expects the stored entries to
// be untouched.
const QStringList BetaRows{"1|b1|b1.txt", "2|b2|b2.txt", "3|b3|b3.txt"};

using Sections = QList<QPair<QString, QStringList>>; // an empty list: no such section

// One command run on a fresh settings file, with the state expected in the window and in the file.
// An empty name leaves the name box as the window filled it, and an empty selected also marks the
// case as a deletion, for which the test expects a cleared grid.
struct EditCase {
    const char *what;
    QByteArray settings;
    QString name; // typed into devTypeNameEdit before the command
    const char *command;
    QStringList list;     // afterwards
    QString selected;     // afterwards; empty: nothing
    QStringList devTypes; // the section DevTypes afterwards
    Sections sections;    // other sections afterwards
    QStringList grid{};   // afterwards; empty: the grid stays as it was
};

} // namespace

class CatalogueEditingTest : public CatalogueFixture {
protected:
    // A click on the box as the user makes it (ClickCheckBox's own click()
    // is the signal that follows).
    void clickStandardBox() { static_cast<QAbstractButton *>(ui(form).standardCheckBox())->click(); }
    // The comment as the user types it.
    void typeComment(const QString &text)
    {
        // The order matters: setText() clears the modified mark of a line edit, so the mark has to
        // be set after it. Tests that call setText() alone change the comment without it counting
        // as typed by the user.
        ui(form).commentEdit()->setText(text);
        ui(form).commentEdit()->setModified(true);
    }
};

TEST_F(CatalogueEditingTest, DevelopmentTypeCommandsChangeTheListAndTheFile)
{
    // DevTypeN lines keep the order of adding, while Standard is a position in the sorted list. In
    // the first case the file holds gamma and Alpha, listed as Alpha, gamma, so Standard=2 means
    // gamma. Adding beta gives Alpha, beta, gamma: beta is appended as DevType3, and Standard must
    // become 3 to go on meaning gamma. Deleting beta from ThreeDevTypes removes the standard one
    // itself, so the Standard line goes as well.
    const EditCase cases[] = {
        {"adding sorts the name in and appends it to the file",
         "[DevTypes]\r\nNumber=2\r\nStandard=2\r\nDevType1=gamma\r\nDevType2=Alpha\r\n", "beta", "addDevTypeButton",
         {"Alpha", "beta", "gamma"}, "beta",
         {"Number=3", "Standard=3", "DevType1=gamma", "DevType2=Alpha", "DevType3=beta"}, {{"beta", {}}}, {"1||"}},
        {"adding from the popup", ThreeDevTypes, "delta", "addDevTypeAction", {"Alpha", "beta", "delta", "gamma"},
         "delta", {"Number=4", "Standard=2", "DevType1=gamma", "DevType2=beta", "DevType3=Alpha", "DevType4=delta"},
         {{"delta", {}}}, {"1||"}},
        {"renaming keeps the number and the list place and moves the entries, as the grid stores them, with the "
         "comment shown", ThreeDevTypes, "delta", "renameDevTypeButton", {"Alpha", "delta", "gamma"}, "delta",
         {"Number=3", "Standard=2", "DevType1=gamma", "DevType2=delta", "DevType3=Alpha"},
         {{"beta", {}},
          {"delta", {"Number=3", "Comment=edited comment", "Template1=b1#b1.txt", "Template3=b3#b3.txt"}}}},
        {"copying under a new name stores the grid shown, rows without type too, and the comment shown", ThreeDevTypes,
         "copy", "copyDevTypeAction", {"Alpha", "beta", "copy", "gamma"}, "copy",
         {"Number=4", "Standard=2", "DevType1=gamma", "DevType2=beta", "DevType3=Alpha", "DevType4=copy"},
         {{"copy", {"Number=3", "Comment=edited comment", "Template1=b1#b1.txt", "Template2=#b2.txt",
                    "Template3=b3#b3.txt"}},
          {"beta", {"Number=3", "Comment=second", "Template1=b1#b1.txt", "Template2=b2#b2.txt",
                    "Template3=b3#b3.txt"}}}},
        {"copying into a listed development type overwrites its first keys", ThreeDevTypes, "Alpha", "copyDevTypeButton",
         {"Alpha", "beta", "gamma"}, "Alpha", {"Number=3", "Standard=2", "DevType1=gamma", "DevType2=beta", "DevType3=Alpha"},
         {{"Alpha", {"Number=3", "Comment=edited comment", "Template1=b1#b1.txt", "Template2=#b2.txt",
                     "Template3=b3#b3.txt"}}}},
        {"deleting the second of three numbers the rest anew in list order", ThreeDevTypes, {}, "deleteDevTypeButton",
         {"Alpha", "gamma"}, {}, {"Number=2", "DevType1=Alpha", "DevType2=gamma"}, {{"beta", {}}}},
        {"deleting from the popup", ThreeDevTypes, {}, "deleteDevTypeAction", {"Alpha", "gamma"}, {},
         {"Number=2", "DevType1=Alpha", "DevType2=gamma"}, {{"beta", {}}}},
        {"deleting the only one", "[DevTypes]\r\nNumber=1\r\nDevType1=Solo\r\n[Solo]\r\nNumber=1\r\nTemplate1=s#s\r\n", {},
         "deleteDevTypeButton", {}, {}, {"Number=0"}, {{"Solo", {}}}},
    };
    // The second row now has a file name but no type. Renaming drops it, leaving Template1 and
    // Template3 under Number=3, whereas copying keeps it as Template2=#b2.txt. The two commands
    // therefore must not be made to share one way of writing rows without care.
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.what);
        open(c.settings);
        // A row loses its type and the comment changes, neither stored yet.
        if (ui(form).gridRowCount() > 1)
            ui(form).setCell(1, 0, {});
        ui(form).commentEdit()->setText(QStringLiteral("edited comment"));
        // Taken after the edits above, because renaming and copying must leave the grid as the
        // user sees it, including the row that has just lost its type.
        const QStringList gridBefore = gridRows();
        const QString captionBefore = form->windowTitle();
        const QString statusBefore = ui(form).statusPanels(0)->text();
        if (!c.name.isEmpty())
            ui(form).devTypeNameEdit()->setText(c.name);
        run(c.command);

        EXPECT_EQ(listItems(), c.list);
        EXPECT_EQ(selectedItem(), c.selected);
        // Both sides are sorted, so the test fixes which lines the section holds but not the order
        // in which they stand in the file.
        EXPECT_EQ(sectionLines(fileBytes(), QStringLiteral("DevTypes")), sorted(c.devTypes));
        EXPECT_EQ(form->windowTitle(), captionBefore) << "the caption shows the entry until another is shown";
        EXPECT_EQ(ui(form).statusPanels(0)->text(), statusBefore);
        for (const auto &[section, lines] : c.sections) {
            // An empty list demands that the section is absent, which is more than having no
            // lines. Adding a development type must therefore not create its section; it is listed
            // in DevTypes and nothing else is written for it.
            if (lines.isEmpty()) {
                EXPECT_FALSE(hasSection(fileBytes(), section)) << section.toStdString();
            } else {
                EXPECT_EQ(sectionLines(fileBytes(), section), sorted(lines)) << section.toStdString();
            }
        }
        // After a deletion nothing is selected, not even a neighbour, and the page must forget the
        // deleted name too. Otherwise a later store could write entries under a name the list no
        // longer has.
        if (c.selected.isEmpty()) {
            EXPECT_EQ(gridRows(), QStringList({"1||"})) << "deleted: one empty row";
            EXPECT_TRUE(page()->selection().devType.isEmpty());
        } else {
            // An added development type starts with one empty row, given in the case as "1||".
            // Cases without a grid of their own expect the rows noted before the command.
            EXPECT_EQ(gridRows(), c.grid.isEmpty() ? gridBefore : c.grid);
            EXPECT_EQ(page()->selection().devType, c.selected);
        }
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST_F(CatalogueEditingTest, CommandsThatFindNothingToDoLeaveTheFileUntouched)
{
    // An empty name and an exact match with a listed name are passed over without a warning. A
    // name of blanks, or one that differs from a listed name in letter case, is refused with a
    // warning instead. Copying to a listed name is missing here because it overwrites that
    // development type and so does write.
    struct Case {
        const char *what;
        QString name;
        const char *command;
    } const cases[] = {
        {"adding a listed name", "Alpha", "addDevTypeButton"},
        {"adding with an empty name", "", "addDevTypeButton"},
        {"renaming to the same name", "beta", "renameDevTypeButton"},
        {"renaming to a listed name", "gamma", "renameDevTypeButton"},
        {"renaming with an empty name", "", "renameDevTypeAction"},
        {"copying with an empty name", "", "copyDevTypeButton"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(ThreeDevTypes);
        // Equal bytes alone would not show that the file was written again with the same content.
        // The identity noted after ageing the file does, so a command with nothing to do has to
        // skip the write altogether.
        ageFile();
        const Identity identity = fileIdentity();
        ui(form).devTypeNameEdit()->setText(c.name);
        run(c.command);
        EXPECT_EQ(fileBytes(), ThreeDevTypes);
        EXPECT_TRUE(fileIdentity() == identity) << "the file was replaced";
        EXPECT_EQ(listItems(), QStringList({"Alpha", "beta", "gamma"}));
        EXPECT_EQ(selectedItem(), QStringLiteral("beta"));
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST_F(CatalogueEditingTest, RefusedNamesAreNamedInAWarningAndChangeNothing)
{
    const char *const commands[] = {"addDevTypeButton", "renameDevTypeButton", "copyDevTypeButton"};
    // The first three break the rule on blanks, the next three hold a bracket or a line break that
    // would break a section header. Options and DevTypes are sections the settings file uses
    // itself, in whatever letter case they are typed. ALPHA and Gamma would share a section with
    // Alpha and gamma. The rules hold for adding, renaming and copying alike.
    const QString names[] = {"   ",     " lead",   "trail ",   "a[b",    "a]b",  "two\nlines",
                             "Options", "OPTIONS", "DevTypes", "devtypes", "ALPHA", "Gamma"};
    for (const char *command : commands) {
        for (const QString &name : names) {
            SCOPED_TRACE(std::string(command) + " " + name.toStdString());
            open(ThreeDevTypes);
            ui(form).devTypeNameEdit()->setText(name);
            run(command);
            EXPECT_EQ(fileBytes(), ThreeDevTypes);
            EXPECT_EQ(listItems(), QStringList({"Alpha", "beta", "gamma"}));
            EXPECT_EQ(selectedItem(), QStringLiteral("beta"));
            // Fatal on purpose, since the next lines index the first box. The count also demands
            // that a refused name is reported once and not again by a later step of the same
            // command.
            ASSERT_EQ(dialogs.boxes.size(), 1);
            EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Warning);
            EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("The development type name '%1' is refused.").arg(name));
        }
    }
}

// With the shipped language file, and with one that has none of the
// refusals, the warning names the one rule the name breaks.
TEST_F(CatalogueEditingTest, ARefusedNameIsToldTheRuleItBreaks)
{
    // The rule is appended after arg() has put the name in, so the text of a rule is never
    // searched for placeholders.
    const QString prefix = QStringLiteral("The development type name '%1' is refused: ");
    const std::pair<QString, QString> cases[] = {
        {" lead", QStringLiteral("a name must not be empty, nor start or end with a blank.")},
        {"a]b", QStringLiteral("a name must not hold \"[\", \"]\" or a line break.")},
        {"devtypes", QStringLiteral("the settings file keeps its own section of that name.")},
        {"GAMMA", QStringLiteral("it differs only in letter case from the development type 'gamma', and both would "
                                 "share one section of the settings file.")},
    };
    folder.copyFromData(QStringLiteral("quorvel.lng"));
    const QByteArray shipped = folder.read(QStringLiteral("quorvel.lng"));
    // The second language file has an empty Messages section, so the texts must come from the
    // program's own English ones. Both rounds expect the same words, which means that a change to
    // the wording has to be made in the shipped language file and in the program together.
    for (const QByteArray &language : {shipped, QByteArray("[Messages]\r\n")}) {
        for (const auto &[name, rule] : cases) {
            SCOPED_TRACE((language == shipped ? "shipped: " : "without refusals: ") + name.toStdString());
            open(ThreeDevTypes, language);
            ui(form).devTypeNameEdit()->setText(name);
            run("addDevTypeButton");
            ASSERT_EQ(dialogs.boxes.size(), 1);
            EXPECT_EQ(dialogs.boxes[0].text, prefix.arg(name) + rule);
            EXPECT_EQ(fileBytes(), ThreeDevTypes);
        }
    }
}

TEST_F(CatalogueEditingTest, RenamingToAnotherLetterCaseKeepsTheEntries)
{
    // To the settings file beta and Beta name the same section. A rename that writes the new
    // section and then removes the old one would delete the entries it has just moved, and the
    // name must not be refused as a double of itself either.
    open(ThreeDevTypes);
    ui(form).devTypeNameEdit()->setText(QStringLiteral("Beta"));
    run("renameDevTypeButton");
    EXPECT_EQ(listItems(), QStringList({"Alpha", "Beta", "gamma"}));
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    // Loading again fills the window from the file, so the checks below see what was stored and
    // not what the window still held from before the rename.
    load();
    EXPECT_EQ(selectedItem(), QStringLiteral("Beta"));
    EXPECT_TRUE(ui(form).standardCheckBox()->isChecked());
    EXPECT_EQ(gridRows(), BetaRows);
    EXPECT_EQ(ui(form).commentEdit()->text(), QStringLiteral("second"));
}

TEST_F(CatalogueEditingTest, OneOfTwoLetterCasesSharingASectionLeavesTheOtherItsEntries)
{
    // Written by hand: two letter cases of one name, one section.
    const QByteArray pair = "[DevTypes]\r\nNumber=3\r\nDevType1=alpha\r\nDevType2=Alpha\r\nDevType3=zulu\r\n"
                            "[Alpha]\r\nNumber=1\r\nComment=shared\r\nTemplate1=s#shared.txt\r\n";
    // Section names are matched without regard to letter case, so alpha and Alpha both read their
    // entries from [Alpha]. Deleting or renaming a development type normally removes its section.
    // Here the section has to stay, because the other name still depends on it.
    struct Case {
        const char *what;
        QString name; // typed; empty: delete
        const char *command;
        QStringList listAfterLoad;
    } const cases[] = {
        {"deleting alpha", {}, "deleteDevTypeButton", {"Alpha", "zulu"}},
        {"renaming alpha", "other", "renameDevTypeButton", {"Alpha", "other", "zulu"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(pair);
        select(0);
        ASSERT_EQ(selectedItem(), QStringLiteral("alpha")) << "lower case sorts first";
        if (!c.name.isEmpty())
            ui(form).devTypeNameEdit()->setText(c.name);
        run(c.command);

        // After the reload Alpha is first in both cases. Its entry and comment can come from
        // nowhere but the shared section, which shows that the section outlived the command.
        load();
        EXPECT_EQ(listItems(), c.listAfterLoad);
        select(0);
        ASSERT_EQ(selectedItem(), QStringLiteral("Alpha"));
        EXPECT_EQ(gridRows(), QStringList({"1|s|shared.txt"}));
        EXPECT_EQ(ui(form).commentEdit()->text(), QStringLiteral("shared"));
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST_F(CatalogueEditingTest, StandardSelectsTheSameDevelopmentTypeOnTheNextLoad)
{
    // Standard holds a position, so any command that shifts the list has to rewrite it.
    // ThreeDevTypes lists Alpha, beta, gamma with Standard=2. Adding Aardvark moves beta to 3,
    // deleting Alpha moves it to 1, and renaming Alpha to delta gives beta, delta, gamma, which
    // also puts beta at 1. Renaming beta to zeta makes the standard the last of three.
    struct Case {
        const char *what;
        int select;
        QString name;
        const char *command;
        QString standardAfterLoad; // selected and ticked; empty: the first item, unticked
    } const cases[] = {
        {"after adding a name sorting before it", 1, "Aardvark", "addDevTypeButton", "beta"},
        {"after copying to a name sorting before it", 1, "Aardvark", "copyDevTypeButton", "beta"},
        {"after renaming it", 1, "zeta", "renameDevTypeButton", "zeta"},
        {"after renaming the one before it past it", 0, "delta", "renameDevTypeButton", "beta"},
        {"after deleting the one before it", 0, {}, "deleteDevTypeButton", "beta"},
        {"after deleting it", 1, {}, "deleteDevTypeButton", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(ThreeDevTypes);
        select(c.select);
        if (!c.name.isEmpty())
            ui(form).devTypeNameEdit()->setText(c.name);
        run(c.command);

        load();
        // With the standard one deleted, the key itself must be gone. A number left behind would
        // make whichever development type moved into that position the standard one.
        if (c.standardAfterLoad.isEmpty()) {
            EXPECT_EQ(ui(form).devTypeList()->selectedPosition(), 0);
            EXPECT_FALSE(ui(form).standardCheckBox()->isChecked());
            EXPECT_EQ(stored(QStringLiteral("DevTypes"), QStringLiteral("Standard")), QStringLiteral("<missing>"));
        } else {
            EXPECT_EQ(selectedItem(), c.standardAfterLoad);
            EXPECT_TRUE(ui(form).standardCheckBox()->isChecked());
        }
    }
}

TEST_F(CatalogueEditingTest, StandardBoxStoresTheSelectedPositionWhenTicked)
{
    open(ThreeDevTypes);
    // Index 2 is the third item, gamma, which is stored as the position 3 counted from 1.
    select(2);
    ASSERT_FALSE(ui(form).standardCheckBox()->isChecked());
    clickStandardBox();
    EXPECT_EQ(stored(QStringLiteral("DevTypes"), QStringLiteral("Standard")), QStringLiteral("3"));

    // Unticking changes the box but not the file, so the stored standard remains gamma. That is
    // why the box is ticked again once gamma has been left and selected anew.
    const QByteArray ticked = fileBytes();
    clickStandardBox();
    EXPECT_FALSE(ui(form).standardCheckBox()->isChecked());
    EXPECT_EQ(fileBytes(), ticked) << "unticking writes nothing";
    select(0);
    select(2);
    EXPECT_TRUE(ui(form).standardCheckBox()->isChecked()) << "ticked again when it is selected again";
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(CatalogueEditingTest, EntriesWithoutHashSurviveASwitchAndTheStartUpCopy)
{
    // One entry written by hand without "#", and rows without a type that a
    // copy stores as "#" and the file name.
    QByteArray settings = ThreeDevTypes;
    // AutoCopy=Alpha.1 makes the start-up copy move from the standard development type to Alpha,
    // which is a switch like one made by hand. The second replacement turns entry 2 of beta into a
    // line without "#", which is read as a file name without a type.
    settings.replace("[Options]\r\n", "[Options]\r\nAutoCopy=Alpha.1\r\n");
    settings.replace("Template2=b2#b2.txt", "Template2=bare.txt");
    open(settings);
    folder.write(QStringLiteral("Template/a.txt"), "a");
    ASSERT_EQ(gridRows(), QStringList({"1|b1|b1.txt", "2||bare.txt", "3|b3|b3.txt"}));
    ui(form).devTypeNameEdit()->setText(QStringLiteral("copy"));
    run("copyDevTypeButton");
    ASSERT_EQ(stored(QStringLiteral("copy"), QStringLiteral("Template2")), QStringLiteral("#bare.txt"));
    const QByteArray before = fileBytes();

    // Leaving a development type or the grid is a moment at which changed rows are stored. Rows
    // that were merely shown must not count as changed, or Template2=bare.txt would be rewritten
    // or dropped just by looking at it.
    select(0);
    select(1);
    select(2);
    leaveGrid();
    EXPECT_EQ(fileBytes(), before);

    // beta holds the entry as bare.txt and copy holds it as #bare.txt, so the start-up switch is
    // tried away from both spellings.
    for (const QString &standard : {QStringLiteral("beta"), QStringLiteral("copy")}) {
        SCOPED_TRACE(standard.toStdString());
        select(int(listItems().indexOf(standard)));
        if (!ui(form).standardCheckBox()->isChecked())
            clickStandardBox();
        // Read after the box may have been clicked, because ticking it writes Standard. From here
        // on nothing may change the file, although load and applyAutoCopy select two development
        // types one after the other.
        const QByteArray atStart = fileBytes();
        load({QStringLiteral("/c")});
        ASSERT_EQ(selectedItem(), standard);
        form->applyAutoCopy();
        ASSERT_EQ(page()->selection().devType, QStringLiteral("Alpha"));
        EXPECT_EQ(fileBytes(), atStart);
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(CatalogueEditingTest, AReadOnlySettingsFileShowsMessage16OnceForEveryCommand)
{
    struct Case {
        const char *what;
        QString name;
        // Kept as functions so that the steps run after the window for the case has been opened
        // and the file made read-only.
        std::function<void()> command;
    } const cases[] = {
        {"add", "delta", [this] { run("addDevTypeButton"); }},
        {"rename", "delta", [this] { run("renameDevTypeButton"); }},
        {"copy", "delta", [this] { run("copyDevTypeButton"); }},
        {"copy into a listed one", "Alpha", [this] { run("copyDevTypeButton"); }},
        {"delete", {}, [this] { run("deleteDevTypeButton"); }},
        {"tick standard", {}, [this] {
             // beta is the standard one and already ticked at the start. A click there would
             // untick it, which writes nothing and so would show no message.
             select(0);
             clickStandardBox();
         }},
        {"add an entry and store it", {}, [this] {
             // The new entry becomes the fourth row, index 3. Adding it and typing into it must
             // not try to write yet: one box is expected, and it belongs to the store command.
             run("addEntryButton");
             ui(form).setCell(3, 0, QStringLiteral("new"));
             run("storeEntriesAction");
         }},
        {"delete an entry", {}, [this] { run("deleteEntryButton"); }},
        {"type an entry, then choose another development type", {}, [this] {
             ui(form).setCell(0, 1, QStringLiteral("typed.txt"));
             // Typed entries are stored when the grid loses the focus. Qt gives a widget the real
             // focus only in an active window, so the test has to show the window and wait for it
             // before it relies on that.
             form->show();
             form->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
             ui(form).entryGrid()->setFocus();
             select(0);
         }},
        {"type a comment, then choose another development type", {}, [this] {
             typeComment(QStringLiteral("typed"));
             select(0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(ThreeDevTypes);
        // Done after open(), which needs to write and load the settings first, and before the
        // command, so that the refused write is the one under test.
        ASSERT_TRUE(QFile::setPermissions(iniPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        if (!c.name.isEmpty())
            ui(form).devTypeNameEdit()->setText(c.name);
        c.command();
        EXPECT_EQ(fileBytes(), ThreeDevTypes);
        // One box is expected per command, even where it would change several sections, as copying
        // does, or where choosing another development type first has to store what was typed.
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Warning);
        EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("The settings file '%1' could not be written.").arg(iniPath));
    }
}

TEST_F(CatalogueEditingTest, EveryRefusedWriteIsReportedAlsoWithoutTheMessageInTheLanguageFile)
{
    // The English text marks the file name with %s. It is turned into %1 here so that both cases
    // can be filled in by arg() below.
    const QString english = QString::fromUtf8(Messages::SettingsWriteRefused.english).replace(QStringLiteral("%s"), "%1");
    struct Case {
        const char *what;
        QByteArray language;
        QString text;
    } const cases[] = {
        {"the language file's message", languageFile(), QStringLiteral("The settings file '%1' could not be written.")},
        {"the English text for a message the language file lacks", "[Templates]\r\nGridColumn1=No.\r\n", english},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(ThreeDevTypes, c.language);
        ASSERT_TRUE(QFile::setPermissions(iniPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        // Three refused writes have to give three boxes. The second store repeats the first
        // without a new edit, so a refused write must not mark the rows as stored, and a repeated
        // message must not be held back.
        ui(form).setCell(0, 1, QStringLiteral("edited.txt"));
        run("storeEntriesAction");
        run("storeEntriesAction");
        ui(form).devTypeNameEdit()->setText(QStringLiteral("delta"));
        run("addDevTypeButton");
        EXPECT_EQ(fileBytes(), ThreeDevTypes);
        EXPECT_FALSE(listItems().contains(QStringLiteral("delta"))) << "the list shows what the file holds";
        ASSERT_EQ(dialogs.boxes.size(), 3);
        for (const auto &box : dialogs.boxes) {
            EXPECT_EQ(box.kind, MessageKind::Warning);
            EXPECT_EQ(box.text, c.text.arg(iniPath));
        }
    }
}

TEST_F(CatalogueEditingTest, ACommentTypedIsStoredWithTheDevelopmentTypeItWasTypedFor)
{
    struct Case {
        const char *what;
        std::function<void()> steps;
        QString devType;
        QString comment; // stored afterwards
    } const cases[] = {
        {"typed, then another development type chosen", [this] {
             typeComment(QStringLiteral("typed"));
             select(0);
         }, "beta", "typed"},
        {"typed, then another development type added", [this] {
             typeComment(QStringLiteral("typed"));
             ui(form).devTypeNameEdit()->setText(QStringLiteral("delta"));
             run("addDevTypeButton");
         }, "beta", "typed"},
        {"typed for the development type just added, then Update", [this] {
             ui(form).devTypeNameEdit()->setText(QStringLiteral("delta"));
             run("addDevTypeButton");
             typeComment(QStringLiteral("new one"));
             run("renameDevTypeButton");
         }, "delta", "new one"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(ThreeDevTypes);
        c.steps();
        // The file is checked first, then the window after a reload. The position is looked up by
        // name because an added delta shifts the items behind it.
        EXPECT_EQ(stored(c.devType, QStringLiteral("Comment")), c.comment);
        load();
        select(int(listItems().indexOf(c.devType)));
        EXPECT_EQ(ui(form).commentEdit()->text(), c.comment);
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST_F(CatalogueEditingTest, WithoutADevelopmentTypeShownEntriesAreRefusedWithAWord)
{
    struct Case {
        const char *what;
        QByteArray settings;
        bool deleteShown;
    } const cases[] = {
        {"after deleting the one shown", ThreeDevTypes, true},
        {"in a catalogue without development types", "[Options]\r\nName=Ann\r\n", false},
    };
    // Each attempt is tried in each situation: the Add command, a printable key that would open an
    // editor in the cell, and F2, which asks for the editor directly. They reach the grid by
    // different ways, so blocking one does not block the others.
    const std::pair<const char *, std::function<void()>> attempts[] = {
        {"Add", [this] { run("addEntryButton"); }},
        {"typing", [this] { QTest::keyClicks(ui(form).entryGrid(), QStringLiteral("x")); }},
        {"F2", [this] { QTest::keyClick(ui(form).entryGrid(), Qt::Key_F2); }},
    };
    for (const Case &c : cases) {
        for (const auto &[how, attempt] : attempts) {
            SCOPED_TRACE(std::string(c.what) + ", " + how);
            open(c.settings);
            if (c.deleteShown)
                run("deleteDevTypeButton");
            // Taken after the deletion, which writes the file itself. The comparison further down
            // then concerns the refused attempt alone.
            const QByteArray before = fileBytes();
            attempt();
            // No editor may open and the one empty row must stay, since there is no section an
            // entry could be stored in. The hint appears in the status bar and not in a box.
            // leaveGrid() then offers the usual moment for storing, which must write nothing.
            EXPECT_FALSE(ui(form).entryGrid()->isEditing());
            EXPECT_EQ(gridRows(), QStringList({"1||"}));
            EXPECT_TRUE(form->statusBar()->currentMessage().contains(QStringLiteral("development type first")))
                << form->statusBar()->currentMessage().toStdString();
            leaveGrid();
            EXPECT_EQ(fileBytes(), before);
            EXPECT_TRUE(dialogs.boxes.isEmpty());
        }
    }
}

TEST_F(CatalogueEditingTest, UpdateWithTheNameUnchangedStoresTheComment)
{
    open(ThreeDevTypes);
    ASSERT_EQ(selectedItem(), QStringLiteral("beta"));
    // Set without the modified mark, so it is the Update command that must notice the difference
    // and store it. With the name and the comment both unchanged, the same command leaves the file
    // alone.
    ui(form).commentEdit()->setText(QStringLiteral("edited comment"));
    run("renameDevTypeButton");
    EXPECT_EQ(stored(QStringLiteral("beta"), QStringLiteral("Comment")), QStringLiteral("edited comment"));
    // Going to another development type and back shows the stored comment, and would reveal an old
    // one kept in memory.
    select(0);
    select(1);
    EXPECT_EQ(ui(form).commentEdit()->text(), QStringLiteral("edited comment"));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// The list keeps a renamed item in its old place until it is filled again,
// while "Standard" is a position in the list as the file fills it.
TEST_F(CatalogueEditingTest, TheStandardMarkFollowsARenamedDevelopmentType)
{
    open(ThreeDevTypes);
    select(0);
    clickStandardBox();
    ASSERT_EQ(stored(QStringLiteral("DevTypes"), QStringLiteral("Standard")), QStringLiteral("1"));
    // The window keeps zeta in the first place, where Alpha was, but the file will next be listed
    // as beta, gamma, zeta. The stored position therefore has to be 3 while the item is still at
    // index 0 of the list on screen.
    ui(form).devTypeNameEdit()->setText(QStringLiteral("zeta"));
    run("renameDevTypeButton");
    ASSERT_EQ(listItems(), QStringList({"zeta", "beta", "gamma"}));
    ASSERT_EQ(stored(QStringLiteral("DevTypes"), QStringLiteral("Standard")), QStringLiteral("3"));

    // gamma is third on screen, just where Standard=3 points if it is taken as a place in the
    // visible list. The box must stay unticked there, so the mark has to be compared by name or by
    // the sorted position.
    for (const int position : {1, 2}) {
        select(position);
        EXPECT_FALSE(ui(form).standardCheckBox()->isChecked()) << position;
    }
    select(0);
    EXPECT_TRUE(ui(form).standardCheckBox()->isChecked());
    // A second store reading the same file finds the name from the position, independent of what
    // the window shows.
    EXPECT_EQ(CatalogueStore(iniPath).standardDevType(), QStringLiteral("zeta"));
}

TEST_F(CatalogueEditingTest, AFreshWindowShowsWhatTheCommandsShowed)
{
    open(ThreeDevTypes);
    ui(form).devTypeNameEdit()->setText(QStringLiteral("Aardvark"));
    run("addDevTypeButton");
    // An added development type becomes the selected one, so beta has to be chosen again before it
    // can be copied.
    select(int(listItems().indexOf(QStringLiteral("beta"))));
    ui(form).devTypeNameEdit()->setText(QStringLiteral("beta copy"));
    ui(form).commentEdit()->setText(QStringLiteral("copied"));
    run("copyDevTypeButton");
    // Renamed right after copying, before anything is reloaded, so the entries and the comment
    // have to follow from the section of the first name to that of the second.
    ui(form).devTypeNameEdit()->setText(QStringLiteral("Copied"));
    run("renameDevTypeButton");
    clickStandardBox();
    ASSERT_TRUE(ui(form).standardCheckBox()->isChecked());

    // The rows go from b1, b2, b3 to four with b4 added, b1 gets another file, and the second row
    // is deleted. The rest is numbered anew as 1 to 3. No store command is run, so the edits have
    // to reach the file through the deletion or the switch to gamma.
    run("addEntryButton");
    ui(form).setCell(3, 0, QStringLiteral("b4"));
    ui(form).setCell(3, 1, QStringLiteral("b4.txt"));
    ui(form).setCell(0, 1, QStringLiteral("first.txt"));
    ui(form).clickCell(1, 0);
    run("deleteEntryAction");
    const QStringList shownGrid = gridRows();
    ASSERT_EQ(shownGrid, QStringList({"1|b1|first.txt", "2|b3|b3.txt", "3|b4|b4.txt"}));

    select(int(listItems().indexOf(QStringLiteral("gamma"))));
    run("deleteDevTypeButton");
    select(0);
    const QStringList shownList = listItems();
    ASSERT_EQ(shownList, QStringList({"Aardvark", "Alpha", "beta", "Copied"}));

    // The window is filled from the file again and compared with what was on screen. Copied must
    // come back selected and ticked, although gamma was deleted and Aardvark selected after it had
    // been made the standard.
    load();
    EXPECT_EQ(listItems(), shownList);
    EXPECT_EQ(selectedItem(), QStringLiteral("Copied"));
    EXPECT_TRUE(ui(form).standardCheckBox()->isChecked());
    EXPECT_EQ(gridRows(), shownGrid);
    EXPECT_EQ(ui(form).commentEdit()->text(), QStringLiteral("copied"));
    // Index 2 is beta, the source of the copy. The edits were made while the copy was shown, so
    // none of them may have reached beta.
    select(2);
    EXPECT_EQ(gridRows(), BetaRows) << "the development type copied keeps what was stored for it";
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(CatalogueEditingTest, ButtonsAndPopupItemsRunTheirCommandOnce)
{
    open(ThreeDevTypes);
    // A button is expected to trigger the action with the same command, so that button and popup
    // item cannot drift apart. Headings and deleteEntryItem name no command and are expected to
    // trigger just themselves.
    struct Case {
        const char *control; // a button or a popup item
        const char *command; // empty: an item that runs nothing, triggering itself only
    } const cases[] = {
        {"addDevTypeButton", "addDevTypeAction"},
        {"renameDevTypeButton", "renameDevTypeAction"},
        {"copyDevTypeButton", "copyDevTypeAction"},
        {"deleteDevTypeButton", "deleteDevTypeAction"},
        {"addEntryButton", "addEntryAction"},
        {"storeEntriesButton", "storeEntriesAction"},
        {"deleteEntryButton", "deleteEntryAction"},
        {"devTypesHeading", ""},
        {"addDevTypeAction", "addDevTypeAction"},
        {"renameDevTypeAction", "renameDevTypeAction"},
        {"copyDevTypeAction", "copyDevTypeAction"},
        {"deleteDevTypeAction", "deleteDevTypeAction"},
        {"entriesHeading", ""},
        {"addEntryAction", "addEntryAction"},
        {"storeEntriesAction", "storeEntriesAction"},
        {"deleteEntryItem", ""},
        {"undoCatalogueChangeAction", "undoCatalogueChangeAction"},
        {"newButton", "newFileAction"},
        {"openButton", "openFileAction"},
        {"saveButton", "saveAction"},
        {"saveAsButton", "saveAsAction"},
        {"printButton", "printAction"},
        {"printSetupButton", "printSetupAction"},
        {"findButton", "findAction"},
        {"replaceButton", "replaceAction"},
        {"insertDateAndTimeAction", "insertDateAndTimeAction"},
        {"insertAuthorInfoAction", "insertAuthorInfoAction"},
        {"clearAction", "clearAction"},
        {"selectAllAction", "selectAllAction"},
        {"copyAction", "copyAction"},
        {"cutAction", "cutAction"},
        {"pasteAction", "pasteAction"},
        {"sendTextHeading", ""},
    };
    QStringList triggered;
    // Listens to the actions that exist under the window at this point and notes their names.
    // Comparing the whole list with one name shows both that the right action ran and that it ran
    // once, where a control connected twice would give the name two times.
    for (QAction *action : form->findChildren<QAction *>())
        QObject::connect(action, &QAction::triggered, form.get(), [&triggered, action] { triggered.append(action->objectName()); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        // The window is not opened anew between the cases, so earlier commands have already
        // changed the list and the entries. Just the record of triggered actions starts empty each
        // time.
        triggered.clear();
        run(c.control);
        EXPECT_EQ(triggered, QStringList{QString::fromLatin1(*c.command ? c.command : c.control)});
    }
}

TEST_F(CatalogueEditingTest, TemplatesPopupListsItsItemsInOrder)
{
    open(ThreeDevTypes);
    QStringList items;
    // The object name is joined to the text because the texts repeat: Add, Update and Delete each
    // occur once for development types and once for entries. A separator has no text of its own
    // and is written as "-".
    for (const QAction *action : ui(form).catalogueMenu()->actions())
        items.append(action->objectName() + QLatin1Char('|') + (action->isSeparator() ? QStringLiteral("-") : action->text()));
    EXPECT_EQ(items, QStringList({"devTypesHeading|--- Developmenttypes ---", "addDevTypeAction|Add",
                                  "renameDevTypeAction|Update", "copyDevTypeAction|Copy",
                                  "deleteDevTypeAction|Delete", "catalogueMenuSeparator|-", "entriesHeading|--- Templates ---",
                                  "addEntryAction|Add", "storeEntriesAction|Update",
                                  "deleteEntryItem|Delete", "undoSeparator|-", "undoCatalogueChangeAction|Undo"}));
}
