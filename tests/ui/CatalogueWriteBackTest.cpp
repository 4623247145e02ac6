// Storing the grid into the settings file through the window: switching
// between development types with mouse and keys, files that must stay
// untouched, and names and files beyond ASCII.

#include "CatalogueFixture.h"
#include "support/SettingsLines.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Three development types A, B, C with entries of different counts.
const QByteArray Abc = "[DevTypes]\r\n"
                       "Number=3\r\n"
                       "Standard=1\r\n"
                       "DevType1=C\r\n"
                       "DevType2=B\r\n"
                       "DevType3=A\r\n"
                       "[A]\r\n"
                       "Number=3\r\n"
                       "Template1=a1#a1.txt\r\n"
                       "Template2=a2#a2.txt\r\n"
                       "Template3=a3#a3.txt\r\n"
                       "[B]\r\n"
                       "Number=1\r\n"
                       "Template1=b1#b1.txt\r\n"
                       "[C]\r\n"
                       "Number=2\r\n"
                       "Template1=c1#c1.txt\r\n"
                       "Template2=c2#c2.txt\r\n";

} // namespace

class CatalogueWriteBackTest : public CatalogueFixture {};

// Leaving the grid does two things: it stores the rows and brings the selection up to date with
// the current row's file.
TEST_F(CatalogueWriteBackTest, LeavingTheGridStoresItAndTakesTheFileOfTheCurrentRow)
{
    open(Abc);
    ASSERT_EQ(page()->selection().devType, QStringLiteral("A"));
    // Makes the second row current first, because the selection takes its file from the current
    // row and not from the row edited last.
    ui(form).clickCell(1, 0);
    ui(form).setCell(1, 1, QStringLiteral("changed.txt"));

    leaveGrid();
    EXPECT_EQ(page()->selection().entryFile, QStringLiteral("changed.txt"));
    // The two cells are joined again with a hash, so the untouched type a2 stays in front of the
    // new file.
    EXPECT_EQ(stored(QStringLiteral("A"), QStringLiteral("Template2")), QStringLiteral("a2#changed.txt"));
}

// The hard case for the order of steps: the cell editor is still open when the click arrives. Its
// text has to reach the grid, and the grid has to be stored under A, before B is loaded over it.
TEST_F(CatalogueWriteBackTest, TypedEntryIsStoredWhenTheUserClicksAnotherDevelopmentType)
{
    open(Abc);
    form->show();
    form->activateWindow();
    // Focus changes reach the widgets only in an active window, and this test depends on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(page()->selection().devType, QStringLiteral("A"));

    ui(form).entryGrid()->setFocus();
    QTest::keyClicks(ui(form).entryGrid(), QStringLiteral("N"));
    ASSERT_TRUE(ui(form).entryGrid()->isEditing()) << "a typed character opens the cell";
    // Once the cell is open its editor has the focus, so the remaining characters go there and no
    // longer to the grid.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ew"));

    // Row 1 of the list is B. visualRect() gives viewport coordinates, which is why the click
    // below is sent to the viewport and not to the list itself.
    const QPoint itemB = ui(form).devTypeList()->visualRect(ui(form).devTypeList()->model()->index(1, 0)).center();
    QTest::mouseClick(ui(form).devTypeList()->viewport(), Qt::LeftButton, {}, itemB);

    EXPECT_EQ(page()->selection().devType, QStringLiteral("B"));
    // "New" replaces a1, the type in the first cell, while the file part stays as it was.
    EXPECT_EQ(stored(QStringLiteral("A"), QStringLiteral("Template1")), QStringLiteral("New#a1.txt"));
    EXPECT_EQ(gridRows(), QStringList({"1|b1|b1.txt"}));
    EXPECT_EQ(stored(QStringLiteral("B"), QStringLiteral("Template1")), QStringLiteral("b1#b1.txt"));
}

// Closing the window is not the same as leaving the grid: text in an open editor is dropped,
// though the grid loses its focus on the way.
TEST_F(CatalogueWriteBackTest, EndingWhileTypingInTheGridStoresNothing)
{
    open(Abc);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ui(form).entryGrid()->setFocus();
    QTest::keyClicks(ui(form).entryGrid(), QStringLiteral("unsaved"));
    ASSERT_TRUE(ui(form).entryGrid()->isEditing());
    const QByteArray before = fileBytes();

    // Destroys the window with the editor still open. The file is read again below through the
    // folder, which does not depend on the window.
    form.reset();
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(CatalogueWriteBackTest, NothingIsStoredWithoutADevelopmentType)
{
    open("[DevTypes]\nNumber=0\n");
    // Gives the grid something to store, so the unchanged file below shows that the missing
    // development type holds the write back, not an empty grid.
    setGrid({{"typed", "into.txt"}});
    const QByteArray before = fileBytes();
    // Tries both ways to store: first by leaving the grid, then with the button.
    leaveGrid();
    run("storeEntriesButton");
    EXPECT_EQ(fileBytes(), before);
}

// Moves through the list by key. The rows must go to the development type they were loaded from,
// even though the list already points at the next one.
TEST_F(CatalogueWriteBackTest, KeyStrokeStoresEachRunUnderTheMatchingName)
{
    open(Abc);
    form->show();
    ASSERT_EQ(page()->selection().devType, QStringLiteral("A"));
    ui(form).setCell(1, 0, QStringLiteral("edited"));
    // Taken before the switch, to show afterwards that B's lines are the same.
    const QStringList bSection = sectionLines(fileBytes(), QStringLiteral("B"));

    // Down moves the selection: A's grid is stored, B shown.
    QTest::keyClick(ui(form).devTypeList(), Qt::Key_Down);
    EXPECT_EQ(page()->selection().devType, QStringLiteral("B"));
    EXPECT_EQ(gridRows(), QStringList({"1|b1|b1.txt"}));
    EXPECT_EQ(stored(QStringLiteral("A"), QStringLiteral("Template2")), QStringLiteral("edited#a2.txt"));
    // Changing a row leaves the count alone.
    EXPECT_EQ(stored(QStringLiteral("A"), QStringLiteral("Number")), QStringLiteral("3"));
    EXPECT_EQ(sectionLines(fileBytes(), QStringLiteral("B")), bSection) << "A's grid must never land in B";

    // A key that does not move the selection changes nothing: the grid
    // keeps its chosen entry and its edits stay where they are until the
    // focus leaves it.
    QTest::keyClick(ui(form).devTypeList(), Qt::Key_Up);
    // Up has moved back to A. Row 2 is now both edited and chosen: a reload would put the current
    // row back to 0 and lose the edit, so either would be noticed.
    ASSERT_EQ(page()->selection().devType, QStringLiteral("A"));
    ui(form).setCell(2, 1, QStringLiteral("again.txt"));
    ui(form).clickCell(2, 0);
    const QByteArray before = fileBytes();
    // A is the first item, so Up and Home have nowhere to go; Shift and Tab do not move the
    // selection at all.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Home, Qt::Key_Shift, Qt::Key_Tab})
        QTest::keyClick(ui(form).devTypeList(), key);
    EXPECT_EQ(page()->selection().devType, QStringLiteral("A"));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(ui(form).entryGrid()->currentRow(), 2) << "the grid was not loaded again";
    EXPECT_EQ(ui(form).cell(2, 1), QStringLiteral("again.txt"));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// Reading and showing lose details of such a file, for example the end of a file name of 300
// characters. A switch must therefore not write the grid back when nothing was edited.
TEST_F(CatalogueWriteBackTest, SwitchingWithoutEditsLeavesTheFileUntouched)
{
    // Written by hand: blanks around "=", a comment, keys in their own order
    // and letter case, a quoted value, a numbering gap, LF line breaks, a
    // development type without section and one without entries, a file name
    // longer than the grid shows.
    open("; my catalogue\n"
         "[DevTypes]\n"
         "Number = 5\n"
         "DevType1=Spaced\n"
         "DevType2=Bare\n"
         "DevType3=Zero\n"
         "DevType4=Ordered\n"
         "DevType5=Long\n"
         "Standard=1\n"
         "[Spaced]\n"
         "Template1 = Header # head.txt\n"
         "number=3\n"
         "Template3=\"Quoted#q.txt\"\n"
         "Comment = spaced out\n"
         "[Zero]\n"
         "Number=0\n"
         "[Ordered]\n"
         "template2=b#2.txt\n"
         "TEMPLATE1=a#1.txt\n"
         "Number=02\n"
         "[Long]\n"
         "Number=2\n"
         "Template1=\n"
         "Template2=x#" + QByteArray(300, 'y') + "\n");
    form->show();
    // Must come before fileIdentity() below, which takes the aged time as the value to compare
    // with.
    ageFile();
    const QByteArray before = fileBytes();
    const Identity identity = fileIdentity();

    // Visits the five development types by selection first, and then again by key.
    for (int position = 0; position < ui(form).devTypeList()->model()->rowCount(); ++position)
        select(position);
    ui(form).devTypeList()->setSelectedPosition(0);
    // From position 0 four of these steps reach the last item, and the fifth has nowhere to go.
    // Both kinds of key press must leave the file alone.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(ui(form).devTypeList(), Qt::Key_Down);
    QTest::keyClick(ui(form).devTypeList(), Qt::Key_Down);
    leaveGrid();

    EXPECT_EQ(fileBytes(), before);
    // Equal bytes would not reveal a rewrite with the same content. The inode changes when a new
    // file takes the old one's place, the time when the old one is written again.
    EXPECT_TRUE(fileIdentity() == identity) << "the file was replaced or touched";
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// A failed store must be reported each time it happens, without a write attempt where nothing was
// edited.
TEST_F(CatalogueWriteBackTest, EveryRefusedWriteIsReported)
{
    open(Abc);
    // Takes the write permission away after the load, so that reading still works and the first
    // store is what fails.
    ASSERT_TRUE(QFile::setPermissions(iniPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = fileBytes();

    select(1);
    select(0);
    EXPECT_TRUE(dialogs.boxes.isEmpty()) << "switching without edits writes nothing";

    // Two edited rows go out in one store, so a single box is expected and not one for each row.
    ui(form).setCell(0, 0, QStringLiteral("edited"));
    ui(form).setCell(1, 0, QStringLiteral("edited too"));
    select(1);
    // Ends the test when the box is missing, as the next lines read its first element.
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Warning);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(iniPath));
    EXPECT_EQ(fileBytes(), before);

    // B was not edited, so this switch back to A adds no box; the second one comes from the store
    // that follows the new edit.
    select(0);
    ui(form).setCell(0, 0, QStringLiteral("edited again"));
    select(1);
    EXPECT_EQ(dialogs.boxes.size(), 2) << "every refused write is reported";
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(CatalogueWriteBackTest, NamesBeyondAsciiShowAndStoreInUtf8)
{
    // Some literals are split after a hex escape because an escape takes in as many hex digits as
    // follow: without the break, the b and e of "bersicht" would become part of \x9C.
    const QByteArray settings = "[DevTypes]\r\n"
                                "Number=2\r\n"
                                "DevType1=\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n" // 日本語
                                "DevType2=\xC3\x9C" "bersicht\r\n"                  // Übersicht
                                "[\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E]\r\n"
                                "Number=1\r\n"
                                "Template1=\xE8\xA6\x8B#midashi.txt\r\n"
                                "[\xC3\x9C" "bersicht]\r\n"
                                "Number=1\r\n"
                                "Comment=\xC3\x9C" "berblick\r\n"
                                "Template1=Kopf#k\xC3\xB6" "pfe.txt\r\n";
    open(settings);
    const QString japanese = QStringLiteral("\u65E5\u672C\u8A9E");
    const QString overview = QStringLiteral("\u00DCbersicht");
    // The file has no Standard key, so the first sorted name is shown, although it is stored as
    // DevType2.
    EXPECT_EQ(listItems(), QStringList({overview, japanese}));
    EXPECT_EQ(page()->selection().devType, overview);
    EXPECT_EQ(ui(form).commentEdit()->text(), QStringLiteral("\u00DCberblick"));
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("1|Kopf|k\u00F6pfe.txt")}));

    select(1);
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("1|\u898B|midashi.txt")}));
    ui(form).setCell(0, 0, QStringLiteral("\u898B\u51FA\u3057"));
    // Leaving the Japanese development type is what stores the edited cell.
    select(0);

    QByteArray expected = settings;
    // Built from the original text with one line changed, so the comparison covers the other
    // sections, the order of the keys and the line breaks as well.
    expected.replace("Template1=\xE8\xA6\x8B#midashi.txt", "Template1=\xE8\xA6\x8B\xE5\x87\xBA\xE3\x81\x97#midashi.txt");
    EXPECT_EQ(fileBytes(), expected);
}

// The encoding found in the file is kept when storing: an edit must not turn the file into UTF-8.
TEST_F(CatalogueWriteBackTest, SettingsFileFromWindowsStaysWindows1252)
{
    // The umlauts are single bytes such as \xFC, which is not valid in UTF-8, so the text can be
    // told apart from a UTF-8 file.
    const QByteArray settings = "[Options]\r\n"
                                "Name=J\xFCrgen\r\n"
                                "[DevTypes]\r\n"
                                "Number=2\r\n"
                                "Standard=1\r\n"
                                "DevType1=\xDC" "bersicht\r\n" // Übersicht
                                "DevType2=Caf\xE9\r\n"         // Café
                                "[\xDC" "bersicht]\r\n"
                                "Number=1\r\n"
                                "Comment=Gr\xFC\xDF" "e\r\n"
                                "Template1=Kopf#k\xF6" "pfe.txt\r\n"
                                "[Caf\xE9]\r\n"
                                "Number=1\r\n"
                                "Template1=Men\xFC#menu.txt\r\n";
    open(settings);
    // Standard=1 means the first sorted name, Café, and not DevType1.
    EXPECT_EQ(listItems(), QStringList({QStringLiteral("Caf\u00E9"), QStringLiteral("\u00DCbersicht")}));
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("1|Men\u00FC|menu.txt")}));

    select(1);
    EXPECT_EQ(ui(form).commentEdit()->text(), QStringLiteral("Gr\u00FC\u00DFe"));
    EXPECT_EQ(gridRows(), QStringList({QStringLiteral("1|Kopf|k\u00F6pfe.txt")}));
    // The new text has an umlaut of its own, so the store has to encode it too: it must arrive as
    // the one byte \xFC.
    ui(form).setCell(0, 0, QStringLiteral("Kopfzeile f\u00FCr Briefe"));
    select(0);

    QByteArray expected = settings;
    expected.replace("Template1=Kopf#k\xF6" "pfe.txt", "Template1=Kopfzeile f\xFCr Briefe#k\xF6" "pfe.txt");
    EXPECT_EQ(fileBytes(), expected) << "only the changed line differs, still in Windows-1252";
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}
