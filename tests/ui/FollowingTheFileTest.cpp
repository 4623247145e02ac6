// The window follows its settings and language files: what another
// process wrote shows without a Reload, the selection and the current cell
// stay, and the window's own writes cause no reload.

#include "FrameFixture.h"
#include "catalogue/CatalogueStore.h"
#include "support/OtherProcess.h"
#include "language/Messages.h"

#include <QStatusBar>
#include <QTest>

namespace {

// The names are stored out of alphabetical order: Notes comes first here, while the list shows
// Letters first. Letters is the type selected after the start and has two entries, so a third one
// is easy to see.
const QByteArray Catalogue = "[Options]\r\n[DevTypes]\r\nNumber=2\r\nStandard=1\r\nDevType1=Notes\r\nDevType2=Letters\r\n"
                             "[Letters]\r\nNumber=2\r\nComment=Letters\r\nTemplate1=Letter#letter.txt\r\n"
                             "Template2=Note#note.txt\r\n[Notes]\r\nNumber=1\r\nTemplate1=Short#short.txt\r\n";

// Runs in the other process, so it takes no arguments and reports by its result alone. The file
// name is relative and depends on the working folder. Alpha is added only if the entries were
// written.
bool addEntryAndDevType()
{
    CatalogueStore store(QStringLiteral("quorvel.ini"));
    const QList<TemplateEntry> loaded = store.entries(QStringLiteral("Letters"));
    QList<TemplateEntry> rows = loaded;
    rows.append({QStringLiteral("Memo"), QStringLiteral("memo.txt")});
    return store.storeEntries(QStringLiteral("Letters"), loaded, rows) == WriteResult::Written
        && store.addDevType(QStringLiteral("Alpha")) == WriteResult::Written;
}

} // namespace

class FollowingTheFileTest : public FrameTest {
protected:
    TemplatesPage *page() const { return ui(form).templatesPage(); }

    QString changedNote() const
    {
        // The expected text is built from the language file in use and the full settings path, as
        // a reload would report it.
        return languageMessageText(form->loaded().languageFile, Messages::FileChangedOnDisk, form->loaded().settingsFile);
    }
};

TEST_F(FollowingTheFileTest, WhatAnotherProcessWroteShowsWithTheSelectionAndTheCurrentCellKept)
{
    ASSERT_TRUE(start(Catalogue));
    ASSERT_EQ(page()->selection().devType, QStringLiteral("Letters"));
    // Cell (1, 1) is chosen because a grid that lost its place would more likely stand on (0, 0).
    ui(form).clickCell(1, 1);

    ASSERT_TRUE(inAnotherProcess(addEntryAndDevType));
    // The reload comes through the event loop some time after the write, so this comparison is
    // repeated until it holds. The checks after it then look at a finished reload.
    QTRY_COMPARE(ui(form).listItems(), QStringList({"Alpha", "Letters", "Notes"}));
    EXPECT_EQ(page()->selection().devType, QStringLiteral("Letters"));
    EXPECT_EQ(ui(form).selectedItem(), QStringLiteral("Letters"));
    EXPECT_EQ(ui(form).gridRows(), QStringList({"1|Letter|letter.txt", "2|Note|note.txt", "3|Memo|memo.txt"}));
    EXPECT_EQ(ui(form).entryGrid()->currentRow(), 1);
    EXPECT_EQ(ui(form).entryGrid()->currentColumn(), 1);
    EXPECT_TRUE(ui(form).standardCheckBox()->isChecked()) << "Standard moved with the new name and stays on Letters";
    EXPECT_EQ(form->statusBar()->currentMessage(), changedNote());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FollowingTheFileTest, AGridEditNotYetStoredGoesOnTopOfTheOtherProcessesChange)
{
    ASSERT_TRUE(start(Catalogue));
    // The store button is not clicked, so at this point the edit is pending in the window while
    // the file changes beneath it.
    ui(form).setCell(0, 1, QStringLiteral("edited.txt"));
    ASSERT_TRUE(inAnotherProcess(addEntryAndDevType));
    QTRY_COMPARE(ui(form).gridRows(), QStringList({"1|Letter|edited.txt", "2|Note|note.txt", "3|Memo|memo.txt"}));
    // A store of its own reads the file again, which shows that the merged rows were written and
    // not just displayed.
    const CatalogueStore store(form->loaded().settingsFile);
    EXPECT_EQ(store.entries(QStringLiteral("Letters")),
              QList<TemplateEntry>({{"Letter", "edited.txt"}, {"Note", "note.txt"}, {"Memo", "memo.txt"}}));
}

TEST_F(FollowingTheFileTest, TheWindowsOwnWritesCauseNoReload)
{
    ASSERT_TRUE(start(Catalogue));
    ui(form).setCell(0, 1, QStringLiteral("edited.txt"));
    ui(form).storeEntriesButton()->click();
    ui(form).devTypeNameEdit()->setText(QStringLiteral("Beta"));
    ui(form).addDevTypeButton()->click();
    // The only entry of Notes emptied: the grid shows no entries as one empty row.
    ui(form).chooseDevType(2);
    ui(form).setCell(0, 0, {});
    ui(form).setCell(0, 1, {});
    ui(form).storeEntriesButton()->click();
    ASSERT_EQ(CatalogueStore(form->loaded().settingsFile).entryCount(QStringLiteral("Notes")), 0);
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives an
    // unwanted reload time to show its note.
    QTest::qWait(500);
    EXPECT_NE(form->statusBar()->currentMessage(), changedNote());
    EXPECT_EQ(ui(form).listItems(), QStringList({"Beta", "Letters", "Notes"}));
    EXPECT_EQ(ui(form).gridRows(), QStringList({"1||"}));
}

TEST_F(FollowingTheFileTest, ANewLanguageFileShowsItsCaptions)
{
    ASSERT_TRUE(start(Catalogue));
    // The messages are written again with the caption, since the new file replaces the old one as
    // a whole.
    folder.write(QStringLiteral("quorvel.lng"), messages() + "[Templates]\r\nDevTypeAdd=&Neu\r\n");
    QTRY_COMPARE(ui(form).addDevTypeButton()->text(), QStringLiteral("&Neu"));
}
