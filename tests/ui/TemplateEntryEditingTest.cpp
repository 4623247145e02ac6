// Editing the template entries in the grid: adding a row, deleting the
// entry of the current row, storing the grid, and the characters a type
// cannot take.

#include "CatalogueFixture.h"
#include "support/SettingsLines.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <functional>

namespace {

// beta, with three entries, is shown at load; Alpha has one, gamma none.
const QByteArray Catalogue = "[DevTypes]\r\nNumber=3\r\nStandard=2\r\n"
                             "DevType1=gamma\r\nDevType2=beta\r\nDevType3=Alpha\r\n"
                             "[Alpha]\r\nNumber=1\r\nTemplate1=a#a.txt\r\n"
                             "[beta]\r\nNumber=3\r\nTemplate1=b1#b1.txt\r\nTemplate2=b2#b2.txt\r\nTemplate3=b3#b3.txt\r\n"
                             "[gamma]\r\nNumber=0\r\n";

} // namespace

class TemplateEntryEditingTest : public CatalogueFixture {
protected:
    // Waits until the window is active, because QApplication::focusWidget(), which receives the
    // typed keys, is null while no widget of the application has the focus. A failed wait leaves
    // only this helper, not the test that called it.
    void openShown(const QByteArray &settings)
    {
        open(settings);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// An action can change both the rows and the current cell, two occasions to fill in the template;
// the page must still signal it a single time.
TEST_F(TemplateEntryEditingTest, EachUserActionFillsInTheTemplateOnce)
{
    struct Case {
        const char *what;
        std::function<void()> action;
    } const cases[] = {
        {"choosing a development type", [this] { ui(form).chooseDevType(0); }},
        {"clicking a row", [this] { ui(form).clickCell(2, 0); }},
        {"deleting the second of three", [this] { run("deleteEntryButton"); }},
        {"adding an entry", [this] { run("addEntryButton"); }},
        {"copying to the clipboard", [this] { run("clipboardButton"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openShown(Catalogue);
        // The second row is current, so that each action moves the current
        // cell as well.
        ui(form).clickCell(1, 0);
        ASSERT_EQ(ui(form).entryGrid()->currentRow(), 1);
        // The spy starts after the click on the second row, so what that click renders is not
        // counted.
        QSignalSpy renders(page(), &TemplatesPage::templateRendered);
        c.action();
        EXPECT_EQ(renders.count(), 1);
    }
}

// The list positions 0, 1 and 2 are Alpha, beta and gamma, an order other than that of the DevType
// lines. Although gamma has no entries, its grid holds one empty row, and adding opens that row
// instead of making a second.
TEST_F(TemplateEntryEditingTest, AddingOpensTheTypeCellOfANewOrTheOnlyEmptyRow)
{
    struct Case {
        const char *what;
        int select; // list position
        QList<QPair<QString, QString>> grid; // empty: as loaded
        const char *command;
        QStringList rows;
    } const cases[] = {
        {"two entries get a third row", 0, {{"a", "a.txt"}, {"b", "b.txt"}}, "addEntryButton",
         {"1|a|a.txt", "2|b|b.txt", "3||"}},
        {"from the popup", 1, {}, "addEntryAction", {"1|b1|b1.txt", "2|b2|b2.txt", "3|b3|b3.txt", "4||"}},
        {"no entries: the only row opens", 2, {}, "addEntryButton", {"1||"}},
        {"a first row without type: no row is added", 1, {{"", "x.txt"}, {"b", "b.txt"}}, "addEntryButton",
         {"1||x.txt", "2|b|b.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openShown(Catalogue);
        select(c.select);
        if (!c.grid.isEmpty())
            setGrid(c.grid);
        // Read after setGrid(), so that the comparison below covers the add command alone.
        const QByteArray before = fileBytes();
        run(c.command);

        EntryGrid *grid = ui(form).entryGrid();
        EXPECT_EQ(gridRows(), c.rows);
        // The last row is the one that opens. In the fourth case row 1 has a file but no type, so
        // no row is added, and the cell opened is that of row 2, b.
        EXPECT_EQ(grid->currentRow(), ui(form).gridRowCount() - 1);
        EXPECT_EQ(grid->currentColumn(), 0);
        EXPECT_TRUE(grid->isEditing());
        EXPECT_EQ(fileBytes(), before) << "adding writes nothing";
    }

    // The new row is stored, counted, at the next write-back.
    openShown(Catalogue);
    run("addEntryButton");
    run("storeEntriesAction");
    // The new row is still empty: Number rises from 3 to 4, but the section gets no Template4
    // line.
    EXPECT_EQ(sectionLines(fileBytes(), QStringLiteral("beta")),
              sorted({"Number=4", "Template1=b1#b1.txt", "Template2=b2#b2.txt", "Template3=b3#b3.txt"}));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// Whichever row is deleted, the first remaining row becomes current, and the entries below move up
// a number: without b2, b3 goes from Template3 to Template2.
TEST_F(TemplateEntryEditingTest, DeletingShowsTheEntryThenCurrentAndStoresAtOnce)
{
    struct Case {
        const char *what;
        int select;
        // Counted from 1, like the numbers in the grid; clickCell() gets one less.
        int row;
        QStringList rows;
        QString shownType;
        QStringList section; // the development type's section afterwards
    } const cases[] = {
        {"the middle one of three", 1, 2, {"1|b1|b1.txt", "2|b3|b3.txt"}, "b1",
         {"Number=2", "Template1=b1#b1.txt", "Template2=b3#b3.txt"}},
        {"the last one of three", 1, 3, {"1|b1|b1.txt", "2|b2|b2.txt"}, "b1",
         {"Number=2", "Template1=b1#b1.txt", "Template2=b2#b2.txt"}},
        {"the first one of three", 1, 1, {"1|b2|b2.txt", "2|b3|b3.txt"}, "b2",
         {"Number=2", "Template1=b2#b2.txt", "Template2=b3#b3.txt"}},
        {"the only one", 0, 1, {"1||"}, "", {"Number=0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openShown(Catalogue);
        select(c.select);
        const QString devType = page()->selection().devType;
        ui(form).clickCell(c.row - 1, 0);
        run("deleteEntryButton");

        EXPECT_EQ(gridRows(), c.rows);
        EXPECT_EQ(ui(form).entryGrid()->currentRow(), 0);
        EXPECT_EQ(ui(form).entryGrid()->currentColumn(), 0);
        EXPECT_EQ(page()->selection().entryName, c.shownType);
        EXPECT_EQ(ui(form).statusPanels(1)->text(), c.shownType);
        // Once the only entry is deleted, type and file are both empty and the title is 'Quorvel -
        // Alpha: - '.
        const QString file = ui(form).cell(0, 1);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - ") + devType + ':' + c.shownType + " - " + file);
        EXPECT_EQ(sectionLines(fileBytes(), devType), sorted(c.section));
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST_F(TemplateEntryEditingTest, TheDeleteItemOfThePopupDoesNothing)
{
    open(Catalogue);
    ui(form).clickCell(1, 0);
    run("deleteEntryItem");
    EXPECT_EQ(gridRows(), QStringList({"1|b1|b1.txt", "2|b2|b2.txt", "3|b3|b3.txt"}));
    EXPECT_EQ(ui(form).entryGrid()->currentRow(), 1);
    // Compared byte for byte with what was opened, so neither loading nor the click may rewrite
    // the file.
    EXPECT_EQ(fileBytes(), Catalogue);
}

// A stored entry has the form type#file. A '#' in the type would move the point where the line is
// split, while the file part may hold one: b1#a#b reads back as b1 and a#b.
TEST_F(TemplateEntryEditingTest, HashTypedIntoATypeCellDoesNotArriveAndTheStatusBarSaysWhy)
{
    struct Case {
        const char *what;
        int column;
        QString typed;
        QString cell;
        bool refused;
    } const cases[] = {
        {"type cell", 0, "a#b", "ab", true},
        {"type cell, # first", 0, "#ab", "ab", true},
        {"file cell", 1, "a#b", "a#b", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openShown(Catalogue);
        EntryGrid *grid = ui(form).entryGrid();
        ui(form).clickCell(0, c.column);
        grid->setFocus();
        form->statusBar()->clearMessage();

        // The first key goes to the grid and opens the cell's editor, which then has the focus and
        // gets the rest. Even a refused '#' must open it, as '#ab' shows.
        QTest::keyClicks(grid, c.typed.left(1));
        ASSERT_TRUE(grid->isEditing());
        QTest::keyClicks(QApplication::focusWidget(), c.typed.mid(1));
        EXPECT_EQ(ui(form).cell(0, c.column), c.cell);
        EXPECT_EQ(form->statusBar()->currentMessage().contains(QLatin1Char('#')), c.refused);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        run("storeEntriesAction");
        // Showing the same development type again fills the grid from the file, so the check below
        // sees what was stored.
        page()->showDevType(page()->selection().devType);
        EXPECT_EQ(ui(form).cell(0, c.column), c.cell) << "stored and read back as typed";
    }
}

TEST_F(TemplateEntryEditingTest, DeletingAnEntryAboveOneStoredWithoutHashKeepsIt)
{
    QByteArray settings = Catalogue;
    // Without a '#' the whole value is the file and the type is empty. Storing keeps that form:
    // the line becomes Template1=bare.txt, not Template1=#bare.txt.
    settings.replace("Template2=b2#b2.txt", "Template2=bare.txt");
    open(settings);
    ui(form).clickCell(0, 0);
    run("deleteEntryButton");
    EXPECT_EQ(gridRows(), QStringList({"1||bare.txt", "2|b3|b3.txt"}));
    EXPECT_EQ(sectionLines(fileBytes(), QStringLiteral("beta")),
              sorted({"Number=2", "Template1=bare.txt", "Template2=b3#b3.txt"}));

    load();
    EXPECT_EQ(gridRows(), QStringList({"1||bare.txt", "2|b3|b3.txt"}));
}
