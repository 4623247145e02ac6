// The control adapters: the behaviour of the desktop controls that the
// catalogue handlers rely on and that Qt's widgets do not have by themselves.

#include "catalogue/DevTypeListModel.h"
#include "catalogue/EntryTableModel.h"
#include "controls/AfterFirstPaint.h"
#include "controls/ClickCheckBox.h"
#include "controls/DevTypeList.h"
#include "controls/EntryGrid.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Rows are numbered from 1 while the list index starts at 0, so entries[r] holds type and file
// number r + 1: numberedEntries(3) gives type1/file1 to type3/file3. A count of 0 gives an empty
// list.
QList<TemplateEntry> numberedEntries(int count)
{
    QList<TemplateEntry> entries;
    for (int r = 1; r <= count; ++r)
        entries.append({QStringLiteral("type%1").arg(r), QStringLiteral("file%1").arg(r)});
    return entries;
}

// A window holding a grid of three entries and a line edit to take the
// focus away from it.
class GridWindow : public QWidget {
public:
    // The window is the parent of the model, and the layout makes it the parent of the grid and
    // the line edit as well, so nothing is deleted by hand. Editing and Tab navigation are
    // switched on here, and the typing and Tab tests depend on both.
    GridWindow()
    {
        auto *layout = new QVBoxLayout(this);
        entries = new EntryTableModel(this);
        entries->setEntries(numberedEntries(3));
        grid = new EntryGrid;
        grid->setModel(entries);
        other = new QLineEdit;
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setEditingAllowed(true);
        grid->setTabKeyNavigation(true);
        resize(400, 300);
    }

    // Shown and active, so that focus changes are real.
    void showActive()
    {
        show();
        activateWindow();
        // This is an EXPECT, so a window that does not become active is reported but the test goes
        // on. The tests that look up the editor through QApplication::focusWidget() need the
        // active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }

    // The point is in the coordinates of the grid's viewport, so clicks made with it must be sent
    // to viewport() and not to the grid itself.
    QPoint cellCenter(int row, int column) const { return grid->visualRect(entries->index(row, column)).center(); }
    QString cell(int row, int column) const { return entries->index(row, column).data().toString(); }

    EntryTableModel *entries;
    EntryGrid *grid;
    QLineEdit *other;
};

} // namespace

TEST(EntryGridTest, NumbersTheRowsUnderTheColumnTitles)
{
    EntryTableModel entries;
    // The first entry is empty and the second has only a file, so the test can tell an empty cell
    // from a missing row: both still count as rows.
    entries.setEntries({{}, {QString(), QStringLiteral("b.txt")}});
    entries.setColumnTitles(QString(), QStringLiteral("File"));
    EntryGrid grid;
    grid.setModel(&entries);
    grid.setNumberColumnTitle(QStringLiteral("Nr"));

    EXPECT_EQ(entries.rowCount(), 2);
    EXPECT_EQ(entries.columnCount(), 2);
    EXPECT_EQ(grid.numberColumnTitle(), QStringLiteral("Nr"));
    // An empty title is handed out as an empty string, where Qt's base model would give the
    // section number instead.
    EXPECT_EQ(entries.headerData(0, Qt::Horizontal), QString());
    EXPECT_EQ(entries.headerData(1, Qt::Horizontal), QStringLiteral("File"));
    EXPECT_EQ(entries.headerData(1, Qt::Vertical), QStringLiteral("2"));
    EXPECT_EQ(entries.index(1, 1).data(), QStringLiteral("b.txt"));
    EXPECT_EQ(entries.index(0, 0).data(), QString());
    // Nothing has set a current cell yet. Giving the grid a model is enough to put it on the first
    // one.
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.currentColumn(), 0);
}

TEST(EntryGridTest, CodeMovingTheCurrentCellRaisesNothing)
{
    GridWindow window;
    QSignalSpy chosen(window.grid, &EntryGrid::entryChosen);

    // The three moves change the row alone, then the column alone, then both together, starting
    // from (0, 0).
    window.grid->setCurrentCell(2, 0);
    window.grid->setCurrentCell(2, 1);
    window.grid->setCurrentCell(0, 0);
    EXPECT_EQ(window.grid->currentRow(), 0);
    EXPECT_EQ(window.grid->currentColumn(), 0);

    // A cell out of range brings the current cell to the nearest one.
    window.grid->setCurrentCell(7, 5);
    // With three rows and two columns the last cell is (2, 1), so row 7 becomes 2 and column 5
    // becomes 1, each limited separately.
    EXPECT_EQ(window.grid->currentRow(), 2);
    EXPECT_EQ(window.grid->currentColumn(), 1);
    EXPECT_EQ(chosen.count(), 0);
}

TEST(EntryGridTest, ChangingTheRowsKeepsTheCurrentCellInRangeWithoutRaisingAnything)
{
    GridWindow window;
    window.grid->setCurrentCell(2, 1);
    // The spy is created after the cell has been placed, so it counts only what the changes of the
    // rows cause.
    QSignalSpy chosen(window.grid, &EntryGrid::entryChosen);

    // Row 2 is the current one and goes first, then row 1. The current cell has to end on the
    // single row left, while its column 1 still exists and is kept.
    window.entries->removeEntry(2);
    window.entries->removeEntry(1);
    EXPECT_EQ(window.entries->rowCount(), 1);
    EXPECT_EQ(window.grid->currentRow(), 0);
    EXPECT_EQ(window.grid->currentColumn(), 1);

    // All rows are replaced at once here. Cell (0, 1) exists among the five new rows as well, so
    // the current cell must not move.
    window.entries->setEntries(numberedEntries(5));
    EXPECT_EQ(window.grid->currentRow(), 0);
    EXPECT_EQ(window.grid->currentColumn(), 1);
    window.entries->appendBlankRow();
    // Five entries fill rows 0 to 4, so the blank row is row 5 and its number is 6.
    EXPECT_EQ(window.cell(5, 0), QString()) << "new rows start empty";
    EXPECT_EQ(window.entries->headerData(5, Qt::Vertical), QStringLiteral("6")) << "new rows get a number";

    window.entries->setEntries({});
    EXPECT_EQ(window.entries->rowCount(), 1) << "one row always remains";
    // Removing the only row leaves a row in its place, so the count stays at 1 and the grid keeps
    // a cell to stand on.
    window.entries->removeEntry(0);
    EXPECT_EQ(window.entries->rowCount(), 1);
    EXPECT_EQ(chosen.count(), 0);
}

TEST(EntryGridTest, UserClicksRaiseOneEntryChosenAlsoOnTheCurrentCell)
{
    GridWindow window;
    window.showActive();
    QSignalSpy chosen(window.grid, &EntryGrid::entryChosen);

    QTest::mouseClick(window.grid->viewport(), Qt::LeftButton, {}, window.cellCenter(1, 1));
    // The click moves from (0, 0) to (1, 1), changing row and column together, and still counts as
    // one choice rather than one for each direction.
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(window.grid->currentRow(), 1);
    EXPECT_EQ(window.grid->currentColumn(), 1);

    QTest::mouseClick(window.grid->viewport(), Qt::LeftButton, {}, window.cellCenter(1, 1));
    EXPECT_EQ(chosen.count(), 2) << "a click on the current cell is a choice too";

    // The number column takes no clicks.
    QHeaderView *numbers = window.grid->verticalHeader();
    // The point is half way across the number column and in the middle of row 2. Row 1 is current,
    // so a click that wrongly selected a row would show as a changed current row.
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                      QPoint(numbers->width() / 2, numbers->sectionViewportPosition(2) + numbers->sectionSize(2) / 2));
    EXPECT_EQ(window.grid->currentRow(), 1);
    EXPECT_EQ(window.grid->currentColumn(), 1);
    EXPECT_EQ(chosen.count(), 2);
}

TEST(EntryGridTest, AClickOnTheCurrentCellDoesNotOpenItsEditor)
{
    GridWindow window;
    window.showActive();

    // The first click makes the cell current and the second lands on the cell that is current
    // already, which is the case under test.
    QTest::mouseClick(window.grid->viewport(), Qt::LeftButton, {}, window.cellCenter(1, 0));
    QTest::mouseClick(window.grid->viewport(), Qt::LeftButton, {}, window.cellCenter(1, 0));
    // An editor opened by a click would open after the double-click time.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_FALSE(window.grid->isEditing());
    EXPECT_EQ(window.grid->currentRow(), 1);

    QTest::keyClicks(window.grid, QStringLiteral("x"));
    EXPECT_TRUE(window.grid->isEditing()) << "typing opens it";
}

TEST(EntryGridTest, NumberColumnStaysInViewWhateverTheScroll)
{
    GridWindow window;
    // A small width is asked for before the title is set, so the later check on the header's width
    // shows that the title sets a lower limit.
    window.grid->setNumberColumnWidth(20);
    // Two columns of 300 need 600 pixels and the window is 250 wide, so column 1 cannot be shown
    // without scrolling.
    window.grid->setColumnWidth(0, 300);
    window.grid->setColumnWidth(1, 300);
    window.grid->setNumberColumnTitle(QStringLiteral("No."));
    window.resize(250, 200);
    window.showActive();
    window.grid->setFocus();

    // Making column 1 current scrolls it into view. The ASSERT below stops the test if that did
    // not happen, as the remaining checks would then prove nothing about scrolling.
    window.grid->setCurrentCell(0, 1);
    ASSERT_GT(window.grid->horizontalScrollBar()->value(), 0) << "the cells scrolled to the right";
    QHeaderView *numbers = window.grid->verticalHeader();
    EXPECT_TRUE(numbers->isVisible());
    // Both rectangles are in the grid's coordinates. The number column ends at or before the left
    // edge of the cell area, so the numbers are neither scrolled away nor drawn over the cells.
    EXPECT_LE(numbers->geometry().right(), window.grid->viewport()->geometry().left());
    EXPECT_GE(numbers->width(), numbers->fontMetrics().horizontalAdvance(QStringLiteral("No.")))
        << "wide enough for its title";
    for (int r = 0; r < window.entries->rowCount(); ++r)
        EXPECT_EQ(numbers->model()->headerData(r, Qt::Vertical).toString(), QString::number(r + 1));
}

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    // The widget does not own the filter; Qt drops it when this object is destroyed. For a grid or
    // a header the viewport must be passed, because that is the widget that gets the paint events.
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // The base class returns false, so the event still reaches the widget. Counting must not
        // keep it from being painted.
        return QObject::eventFilter(object, event);
    }
};

// Entries filled at once show as the same entries added one by one: the
// numbers widen their column, and both the numbers and the cells are painted
// anew.
TEST(EntryGridTest, EntriesFilledAtOnceShowAsEntriesAddedOneByOne)
{
    // With 150 rows the numbers grow from one digit to three, which forces the number column to
    // become wider than it was for the three starting rows.
    constexpr int Rows = 150;
    const QList<TemplateEntry> entries = numberedEntries(Rows);
    GridWindow oneByOne;
    GridWindow atOnce;
    // Both windows are up before they are filled, so the new entries have to reach a grid that is
    // already painted.
    for (GridWindow *window : {&oneByOne, &atOnce})
        window->showActive();
    // Rows 0 to 2 are already there from GridWindow and equal the first three entries. Each blank
    // row is appended at index r, which is then filled cell by cell.
    for (int r = 3; r < Rows; ++r) {
        oneByOne.entries->appendBlankRow();
        oneByOne.entries->setData(oneByOne.entries->index(r, 0), entries[r].type);
        oneByOne.entries->setData(oneByOne.entries->index(r, 1), entries[r].file);
    }
    // Paints still pending from showing the windows run out here, so the counters below start at
    // zero and count only what setEntries brings about.
    QTest::qWait(50);
    const PaintCount numberPaints(atOnce.grid->verticalHeader()->viewport());
    const PaintCount cellPaints(atOnce.grid->viewport());
    atOnce.entries->setEntries(entries);
    QTest::qWait(50);

    EXPECT_GT(numberPaints.paints, 0);
    EXPECT_GT(cellPaints.paints, 0);
    // The window filled row by row is the reference; the width of its number column is what the
    // other one must reach.
    EXPECT_EQ(atOnce.grid->verticalHeader()->width(), oneByOne.grid->verticalHeader()->width());
    EXPECT_GE(atOnce.grid->verticalHeader()->width(),
              atOnce.grid->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("150")));
    // The rows checked are the first, the last of the three that were there before, the first new
    // one and the very last.
    for (int r : {0, 2, 3, Rows - 1}) {
        EXPECT_EQ(atOnce.cell(r, 0), entries[r].type);
        EXPECT_EQ(atOnce.cell(r, 1), entries[r].file);
        EXPECT_EQ(atOnce.entries->headerData(r, Qt::Vertical).toString(), QString::number(r + 1));
    }
    // Each as the active window, where the current cell looks the same.
    const auto looks = [](GridWindow &window) {
        window.showActive();
        return window.grab().toImage();
    };
    // The images are compared pixel by pixel, so a stale number, a missing cell or a different
    // column width would make them differ.
    EXPECT_EQ(looks(atOnce), looks(oneByOne));
}

TEST(EntryGridTest, KeyboardMovesAreTheUsersChoice)
{
    GridWindow window;
    window.showActive();
    window.grid->setFocus();
    QSignalSpy chosen(window.grid, &EntryGrid::entryChosen);

    // The current cell is in column 0 already, so Left has nowhere to go, and a key that moves
    // nothing is not a choice.
    QTest::keyClick(window.grid, Qt::Key_Left);
    EXPECT_EQ(window.grid->currentColumn(), 0);
    EXPECT_EQ(chosen.count(), 0);

    // The first Tab goes from (0, 0) to (0, 1), the second to (1, 0). The second changes both row
    // and column but raises one signal, which gives two in total.
    QTest::keyClick(window.grid, Qt::Key_Tab);
    EXPECT_EQ(window.grid->currentColumn(), 1);
    QTest::keyClick(window.grid, Qt::Key_Tab);
    EXPECT_EQ(window.grid->currentRow(), 1);
    EXPECT_EQ(window.grid->currentColumn(), 0) << "Tab at a row's end goes on at the next row's type cell";
    EXPECT_EQ(chosen.count(), 2);
}

TEST(EntryGridTest, TypingReplacesTheCellAndEnterClosesTheEditor)
{
    GridWindow window;
    window.showActive();
    window.grid->setFocus();

    // The first key goes to the grid and opens the editor; the following keys must be sent to the
    // editor, which then has the focus.
    QTest::keyClicks(window.grid, QStringLiteral("x"));
    ASSERT_TRUE(window.grid->isEditing());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, window.grid);
    QTest::keyClicks(editor, QStringLiteral("yz"));
    // The cell held type1 before, so the result also shows that the first key replaced the old
    // text and was not added to it.
    EXPECT_EQ(window.cell(0, 0), QStringLiteral("xyz")) << "typed text is in the model while the editor is open";

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(window.grid->isEditing());
    EXPECT_EQ(window.cell(0, 0), QStringLiteral("xyz"));

    // Enter on the grid itself leaves the editor closed.
    QTest::keyClick(window.grid, Qt::Key_Return);
    EXPECT_FALSE(window.grid->isEditing());
}

TEST(EntryGridTest, ExitFiresWhenTheFocusLeavesForAnotherControlOnly)
{
    GridWindow window;
    window.showActive();
    QStringList typeAtExit;
    // The text is read at the moment of the signal. The list therefore tells how often the grid
    // was left and also whether the edit had reached the model by then.
    QObject::connect(window.grid, &EntryGrid::exited, window.grid,
                     [&] { typeAtExit.append(window.cell(window.grid->currentRow(), 0)); });

    window.grid->setFocus();
    window.grid->setEditing(true);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, window.grid);
    EXPECT_TRUE(typeAtExit.isEmpty()) << "the grid's own editor taking the focus is not leaving";

    QTest::keyClicks(editor, QStringLiteral("new"));
    window.other->setFocus();
    // One exit is required before first() may be called, since the list must not be empty there.
    ASSERT_EQ(typeAtExit.size(), 1);
    EXPECT_EQ(typeAtExit.first(), QStringLiteral("new"));
    EXPECT_FALSE(window.grid->isEditing());

    // The focus goes from the grid to its editor and back, so the count stays at 1 until the line
    // edit takes the focus and makes it 2.
    window.grid->setFocus();
    window.grid->setEditing(true);
    window.grid->setEditing(false);
    EXPECT_EQ(typeAtExit.size(), 1) << "closing the editor returns the focus to the grid";
    window.other->setFocus();
    EXPECT_EQ(typeAtExit.size(), 2);
}

TEST(DevTypeListModelTest, SortsIgnoringCaseAndAccentsWithAFixedTieBreak)
{
    // Each list is paired with the one at the same index in expected, so both arrays must have the
    // same length. The second and third case hold the same four names in different orders and must
    // give the same result.
    const QStringList cases[] = {
        {QStringLiteral("gamma"), QStringLiteral("Alpha"), QStringLiteral("beta")},
        {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("A")},
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("x"), QString(), QStringLiteral("\u00DCbersicht"), QStringLiteral("Zebra"),
         QStringLiteral("\u65E5\u672C\u8A9E"), QStringLiteral("ubersicht")},
    };
    // Where names differ only in case, the small letter comes first; where they differ only in an
    // accent, the plain letter does. The empty name sorts before all others, and the name outside
    // the Latin script comes last.
    const QStringList expected[] = {
        {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")},
        {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B")},
        {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B")},
        {QString(), QStringLiteral("ubersicht"), QStringLiteral("\u00DCbersicht"), QStringLiteral("x"),
         QStringLiteral("Zebra"), QStringLiteral("\u65E5\u672C\u8A9E")},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case starts with an empty model, so the order comes from addSorted alone.
        DevTypeListModel names;
        for (const QString &name : cases[i])
            names.addSorted(name);
        EXPECT_EQ(names.names(), expected[i]) << "case " << i;
    }
}

TEST(DevTypeListTest, UserChangesOfTheSelectionRaiseChosenOnce)
{
    DevTypeListModel names;
    names.setNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    DevTypeList list;
    list.setModel(&names);
    list.show();
    QStringList events;
    // The position is read inside the handler, so each event also proves that the selection had
    // already changed when the signal was raised.
    QObject::connect(&list, &DevTypeList::chosen, &list,
                     [&] { events.append(QStringLiteral("chosen@%1").arg(list.selectedPosition())); });

    list.setSelectedPosition(0);
    EXPECT_TRUE(events.isEmpty()) << "selecting by code raises nothing";

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(events, QStringList({"chosen@1"}));

    events.clear();
    // The first Up moves from 1 to 0. The second finds the top of the list and moves nothing, so
    // one event is expected for two keys.
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(events, QStringList({"chosen@0"})) << "a key that does not move the selection raises nothing";

    events.clear();
    const QPoint third = list.visualRect(names.index(2)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third);
    // In a plain Qt list a Ctrl click on the selected item can clear it. Here it stays selected,
    // so the second event reports position 2 and not -1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, third);
    EXPECT_EQ(events, QStringList({"chosen@2", "chosen@2"})) << "a click on the selected item neither clears it nor is lost";
}

TEST(DevTypeListTest, SelectedPositionFollowsTheSelection)
{
    DevTypeListModel names;
    DevTypeList list;
    list.setModel(&names);
    EXPECT_EQ(list.selectedPosition(), -1);
    names.addSorted(QStringLiteral("b"));
    // The return value is the place the name was put at. "a" goes in front of "b", which moves to
    // position 1.
    EXPECT_EQ(names.addSorted(QStringLiteral("a")), 0);
    list.setSelectedPosition(1);
    EXPECT_EQ(list.selectedPosition(), 1);
    // By sorting, "0" would go before "a". Renaming does not sort again, so positions held
    // elsewhere stay valid.
    names.rename(1, QStringLiteral("0"));
    EXPECT_EQ(names.name(1), QStringLiteral("0")) << "a renamed item keeps its place";
    list.setSelectedPosition(-1);
    EXPECT_EQ(list.selectedPosition(), -1);
    list.setSelectedPosition(0);
    // The selected item itself is removed. The selection becomes empty and does not pass to the
    // neighbour that moves up to position 0.
    names.remove(0);
    EXPECT_EQ(list.selectedPosition(), -1);
    EXPECT_EQ(names.rowCount(), 1);
}

TEST(ClickCheckBoxTest, ChangesByCodeAndByUserRaiseClick)
{
    ClickCheckBox box;
    box.show();
    QSignalSpy clicks(&box, &ClickCheckBox::click);

    // The box starts unchecked, so the first call is a real change and the same call repeated
    // below is not.
    box.setCheckedByCode(true);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(box.isChecked());
    box.setCheckedByCode(true);
    EXPECT_EQ(clicks.count(), 1) << "no change, no click";

    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    // The mouse click unchecks the box and adds one signal to the one raised by code.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(box.isChecked());
}

// Work that can wait runs a moment after the window's first paint, never
// before it; a window that is up already runs it after the same moment, and
// one that never paints after the longest wait.
TEST(AfterFirstPaintTest, WorkWaitsForTheFirstPaint)
{
    constexpr int Pause = 30;
    QWidget window;
    window.resize(200, 100);
    int runs = 0;
    bool paintedBeforeRun = false;
    const PaintCount paints(&window);
    // The work captures local variables by reference, so it has to run before this test returns.
    // The waits below see to that.
    runAfterFirstPaint(&window, [&] {
        ++runs;
        paintedBeforeRun = paints.paints > 0;
    }, Pause, 5000);
    // This is longer than the pause but far below the longest wait of 5000, so work timed from the
    // call alone would already have run.
    QTest::qWait(2 * Pause);
    EXPECT_EQ(runs, 0) << "a window not shown yet has not painted";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The limit of 2000 is below the longest wait, so success means that the paint started the
    // work and not the fallback.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 2000));
    EXPECT_TRUE(paintedBeforeRun);
    window.update();
    QTest::qWait(2 * Pause);
    EXPECT_EQ(runs, 1) << "later paints run nothing again";

    // The window has painted before and no new paint is asked for, so the work must not wait for
    // one.
    runAfterFirstPaint(&window, [&] { ++runs; }, Pause, 5000);
    EXPECT_EQ(runs, 1) << "not within the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 2; }, 2000)) << "the window is up";
}

TEST(AfterFirstPaintTest, AWindowThatNeverPaintsRunsTheWorkAfterTheLongestWait)
{
    QWidget window;
    bool ran = false;
    runAfterFirstPaint(&window, [&] { ran = true; }, 10, 100);
    // 50 ms is past the pause of 10 but before the longest wait of 100, so the work must still be
    // waiting.
    QTest::qWait(50);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
}
