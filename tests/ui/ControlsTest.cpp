// The control adapters: the behaviour of the desktop controls that the
// catalogue handlers rely on and that Qt's widgets do not have by themselves.

#include "controls/AfterFirstPaint.h"
#include "controls/ClickCheckBox.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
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

// A window holding a 3-column grid of three data rows and a line edit to
// take the focus away from it.
class GridWindow : public QWidget {
public:
    GridWindow()
    {
        auto *layout = new QVBoxLayout(this);
        grid = new StringGrid;
        other = new QLineEdit;
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setGridColCount(3);
        grid->setGridRowCount(4);
        for (int r = 1; r < 4; ++r) {
            grid->setCells(0, r, QString::number(r));
            grid->setCells(1, r, QStringLiteral("type%1").arg(r));
            grid->setCells(2, r, QStringLiteral("file%1").arg(r));
        }
        grid->setEditingAllowed(true);
        grid->setTabKeyNavigation(true);
        resize(400, 300);
    }

    // Shown and active, so that focus changes are real.
    void showActive()
    {
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }

    QPoint cellCenter(int col, int row) const
    {
        return grid->visualItemRect(grid->item(row - 1, col)).center();
    }

    StringGrid *grid;
    QLineEdit *other;
};

} // namespace

TEST(StringGridTest, AddressesCellsWithTheFixedRowAndColumnCounted)
{
    StringGrid grid;
    grid.setGridColCount(3);
    grid.setGridRowCount(3);
    grid.setCells(0, 0, QStringLiteral("Nr"));
    grid.setCells(2, 0, QStringLiteral("File"));
    grid.setCells(0, 2, QStringLiteral("2"));
    grid.setCells(2, 2, QStringLiteral("b.txt"));

    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Nr"));
    EXPECT_EQ(grid.Cells(1, 0), QString());
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("File"));
    EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("2"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("b.txt"));
    EXPECT_EQ(grid.Cells(1, 1), QString());
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    // The fixed column can be neither edited nor selected.
    EXPECT_EQ(grid.item(0, 0)->flags(), Qt::NoItemFlags);
}

TEST(StringGridTest, CodeMovingTheCurrentCellRaisesClickOncePerMove)
{
    GridWindow window;
    QSignalSpy clicks(window.grid, &StringGrid::click);

    window.grid->setRow(3);
    EXPECT_EQ(clicks.count(), 1);
    window.grid->setRow(3);
    EXPECT_EQ(clicks.count(), 1) << "no move, no click";
    window.grid->setCol(2);
    EXPECT_EQ(clicks.count(), 2);
    window.grid->setCol(2);
    window.grid->setRow(1);
    window.grid->setCol(1);
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(window.grid->Row(), 1);
    EXPECT_EQ(window.grid->Col(), 1);

    // Refilling never puts the current cell into the fixed column.
    window.grid->setCol(0);
    EXPECT_EQ(window.grid->Col(), 1);
}

TEST(StringGridTest, ChangingTheRowCountKeepsTheCurrentCellInRangeWithoutClick)
{
    GridWindow window;
    window.grid->setRow(3);
    window.grid->setCol(2);
    QSignalSpy clicks(window.grid, &StringGrid::click);

    window.grid->setGridRowCount(2);
    EXPECT_EQ(window.grid->RowCount(), 2);
    EXPECT_EQ(window.grid->Row(), 1);
    EXPECT_EQ(window.grid->Col(), 2);

    window.grid->setGridRowCount(5);
    EXPECT_EQ(window.grid->Row(), 1);
    EXPECT_EQ(window.grid->Cells(0, 4), QString()) << "new rows start empty";
    EXPECT_EQ(window.grid->item(3, 0)->flags(), Qt::NoItemFlags) << "new rows get a fixed number cell";

    window.grid->setGridRowCount(1);
    EXPECT_EQ(window.grid->RowCount(), 2) << "one data row always remains";
    EXPECT_EQ(clicks.count(), 0);
}

TEST(StringGridTest, UserClicksRaiseOneClickAlsoOnTheCurrentCell)
{
    GridWindow window;
    window.showActive();
    QSignalSpy clicks(window.grid, &StringGrid::click);

    QTest::mouseClick(window.grid->viewport(), Qt::LeftButton, {}, window.cellCenter(2, 2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(window.grid->Row(), 2);
    EXPECT_EQ(window.grid->Col(), 2);

    QTest::mouseClick(window.grid->viewport(), Qt::LeftButton, {}, window.cellCenter(2, 2));
    EXPECT_EQ(clicks.count(), 2) << "a click on the current cell is a click too";

    // The fixed number column takes no clicks and never becomes current.
    QHeaderView *numbers = window.grid->verticalHeader();
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                      QPoint(numbers->width() / 2, numbers->sectionViewportPosition(2) + numbers->sectionSize(2) / 2));
    EXPECT_EQ(window.grid->Row(), 2);
    EXPECT_EQ(window.grid->Col(), 2);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(StringGridTest, AClickOnTheCurrentCellDoesNotOpenItsEditor)
{
    GridWindow window;
    window.grid->setEditingAllowed(true);
    window.showActive();

    QTest::mouseClick(window.grid->viewport(), Qt::LeftButton, {}, window.cellCenter(1, 2));
    QTest::mouseClick(window.grid->viewport(), Qt::LeftButton, {}, window.cellCenter(1, 2));
    // An editor opened by a click would open after the double-click time.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_FALSE(window.grid->EditorMode());
    EXPECT_EQ(window.grid->Row(), 2);

    QTest::keyClicks(window.grid, QStringLiteral("x"));
    EXPECT_TRUE(window.grid->EditorMode()) << "typing opens it";
}

TEST(StringGridTest, NumberColumnStaysInViewWhateverTheScroll)
{
    GridWindow window;
    window.grid->setColWidth(0, 20);
    window.grid->setColWidth(1, 300);
    window.grid->setColWidth(2, 300);
    window.grid->setCells(0, 0, QStringLiteral("No."));
    window.resize(250, 200);
    window.showActive();
    window.grid->setFocus();

    window.grid->setCol(2);
    ASSERT_GT(window.grid->horizontalScrollBar()->value(), 0) << "the cells scrolled to the right";
    QHeaderView *numbers = window.grid->verticalHeader();
    EXPECT_TRUE(numbers->isVisible());
    EXPECT_LE(numbers->geometry().right(), window.grid->viewport()->geometry().left());
    EXPECT_GE(numbers->width(), numbers->fontMetrics().horizontalAdvance(QStringLiteral("No.")))
        << "wide enough for its title";
    for (int r = 1; r < window.grid->RowCount(); ++r)
        EXPECT_EQ(window.grid->model()->headerData(r - 1, Qt::Vertical).toString(), window.grid->Cells(0, r));
    EXPECT_EQ(window.grid->Cells(0, 2), QStringLiteral("2"));
}

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(object, event);
    }
};

// A column set at once shows as the same cells set one by one: the numbers
// widen their column, and both the numbers and the cells are painted anew.
TEST(StringGridTest, AColumnSetAtOnceShowsAsCellsSetOneByOne)
{
    constexpr int Rows = 150;
    QStringList numbers, types;
    for (int r = 1; r <= Rows; ++r) {
        numbers.append(QString::number(r));
        types.append(QStringLiteral("type %1").arg(r));
    }
    GridWindow oneByOne;
    GridWindow atOnce;
    for (GridWindow *window : {&oneByOne, &atOnce}) {
        window->showActive();
        window->grid->setGridRowCount(Rows + 1);
    }
    for (int r = 1; r <= Rows; ++r) {
        oneByOne.grid->setCells(0, r, numbers[r - 1]);
        oneByOne.grid->setCells(1, r, types[r - 1]);
    }
    QTest::qWait(50);
    const PaintCount numberPaints(atOnce.grid->verticalHeader()->viewport());
    const PaintCount cellPaints(atOnce.grid->viewport());
    atOnce.grid->setColumnCells(0, 1, numbers);
    atOnce.grid->setColumnCells(1, 1, types);
    QTest::qWait(50);

    EXPECT_GT(numberPaints.paints, 0);
    EXPECT_GT(cellPaints.paints, 0);
    EXPECT_EQ(atOnce.grid->verticalHeader()->width(), oneByOne.grid->verticalHeader()->width());
    EXPECT_GE(atOnce.grid->verticalHeader()->width(),
              atOnce.grid->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("150")));
    for (int r : {1, 3, 4, Rows}) {
        EXPECT_EQ(atOnce.grid->Cells(0, r), numbers[r - 1]);
        EXPECT_EQ(atOnce.grid->Cells(1, r), types[r - 1]);
        EXPECT_EQ(atOnce.grid->model()->headerData(r - 1, Qt::Vertical).toString(), numbers[r - 1]);
    }
    EXPECT_EQ(atOnce.grid->Cells(2, 2), QStringLiteral("file2")) << "other columns stay";
    // Each as the active window, where the current cell looks the same.
    const auto looks = [](GridWindow &window) {
        window.showActive();
        return window.grab().toImage();
    };
    EXPECT_EQ(looks(atOnce), looks(oneByOne));
}

TEST(StringGridTest, KeyboardMovesSkipTheFixedColumn)
{
    GridWindow window;
    window.showActive();
    window.grid->setFocus();
    QSignalSpy clicks(window.grid, &StringGrid::click);

    QTest::keyClick(window.grid, Qt::Key_Left);
    EXPECT_EQ(window.grid->Col(), 1);
    EXPECT_EQ(clicks.count(), 0);

    QTest::keyClick(window.grid, Qt::Key_Tab);
    EXPECT_EQ(window.grid->Col(), 2);
    QTest::keyClick(window.grid, Qt::Key_Tab);
    EXPECT_EQ(window.grid->Row(), 2);
    EXPECT_EQ(window.grid->Col(), 1) << "Tab at a row's end goes on at the next row's type cell";
    EXPECT_EQ(clicks.count(), 2);
}

TEST(StringGridTest, TypingReplacesTheCellAndEnterClosesTheEditor)
{
    GridWindow window;
    window.showActive();
    window.grid->setFocus();
    // As the catalogue does: every key press switches the editor on.
    QObject::connect(window.grid, &StringGrid::keyPressed, window.grid, [&window] { window.grid->setEditorMode(true); });
    QSignalSpy keys(window.grid, &StringGrid::keyPressed);

    QTest::keyClicks(window.grid, QStringLiteral("x"));
    ASSERT_TRUE(window.grid->EditorMode());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, window.grid);
    QTest::keyClicks(editor, QStringLiteral("yz"));
    EXPECT_EQ(window.grid->Cells(1, 1), QStringLiteral("xyz")) << "typed text is in the cell while the editor is open";

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(window.grid->EditorMode());
    EXPECT_EQ(window.grid->Cells(1, 1), QStringLiteral("xyz"));

    // Enter on the grid itself reaches the handler and leaves the editor closed.
    const qsizetype keysBefore = keys.count();
    QTest::keyClick(window.grid, Qt::Key_Return);
    EXPECT_FALSE(window.grid->EditorMode());
    EXPECT_EQ(keys.count(), keysBefore + 1);
}

TEST(StringGridTest, ExitFiresWhenTheFocusLeavesForAnotherControlOnly)
{
    GridWindow window;
    window.showActive();
    QStringList typeAtExit;
    QObject::connect(window.grid, &StringGrid::exited, window.grid,
                     [&] { typeAtExit.append(window.grid->Cells(1, window.grid->Row())); });

    window.grid->setFocus();
    window.grid->setEditorMode(true);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, window.grid);
    EXPECT_TRUE(typeAtExit.isEmpty()) << "the grid's own editor taking the focus is not leaving";

    QTest::keyClicks(editor, QStringLiteral("new"));
    window.other->setFocus();
    ASSERT_EQ(typeAtExit.size(), 1);
    EXPECT_EQ(typeAtExit.first(), QStringLiteral("new"));
    EXPECT_FALSE(window.grid->EditorMode());

    window.grid->setFocus();
    window.grid->setEditorMode(true);
    window.grid->setEditorMode(false);
    EXPECT_EQ(typeAtExit.size(), 1) << "closing the editor returns the focus to the grid";
    window.other->setFocus();
    EXPECT_EQ(typeAtExit.size(), 2);
}

TEST(SortedListBoxTest, SortsIgnoringCaseAndAccentsWithAFixedTieBreak)
{
    const QStringList cases[] = {
        {QStringLiteral("gamma"), QStringLiteral("Alpha"), QStringLiteral("beta")},
        {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("A")},
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("x"), QString(), QStringLiteral("\u00DCbersicht"), QStringLiteral("Zebra"),
         QStringLiteral("\u65E5\u672C\u8A9E"), QStringLiteral("ubersicht")},
    };
    const QStringList expected[] = {
        {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")},
        {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B")},
        {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B")},
        {QString(), QStringLiteral("ubersicht"), QStringLiteral("\u00DCbersicht"), QStringLiteral("x"),
         QStringLiteral("Zebra"), QStringLiteral("\u65E5\u672C\u8A9E")},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SortedListBox list;
        for (const QString &name : cases[i])
            list.addSorted(name);
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown.append(list.itemText(row));
        EXPECT_EQ(shown, expected[i]) << "case " << i;
    }
}

TEST(SortedListBoxTest, KeyStrokeRaisesKeyDownThenClickThenKeyUp)
{
    SortedListBox list;
    for (const char *name : {"a", "b", "c"})
        list.addSorted(QString::fromLatin1(name));
    list.show();
    QStringList events;
    const auto record = [&](const char *what) {
        return [&events, &list, what] { events.append(QStringLiteral("%1@%2").arg(QLatin1String(what)).arg(list.selectedPosition())); };
    };
    QObject::connect(&list, &SortedListBox::keyDown, &list, record("down"));
    QObject::connect(&list, &SortedListBox::click, &list, record("click"));
    QObject::connect(&list, &SortedListBox::keyUp, &list, record("up"));

    list.setSelectedPosition(0);
    EXPECT_TRUE(events.isEmpty()) << "selecting by code raises nothing";

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(events, QStringList({"down@0", "click@1", "up@1"}));

    events.clear();
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(events, QStringList({"down@1", "click@0", "up@0", "down@0", "up@0"}))
        << "a key that does not move the selection raises no click";

    events.clear();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(events, QStringList({"click@2", "click@2"})) << "a click on the selected item neither clears it nor is lost";
}

TEST(SortedListBoxTest, ItemIndexFollowsTheSelection)
{
    SortedListBox list;
    EXPECT_EQ(list.selectedPosition(), -1);
    list.addSorted(QStringLiteral("b"));
    EXPECT_EQ(list.addSorted(QStringLiteral("a")), 0);
    list.setSelectedPosition(1);
    EXPECT_EQ(list.selectedPosition(), 1);
    list.setItemText(1, QStringLiteral("0"));
    EXPECT_EQ(list.itemText(1), QStringLiteral("0")) << "a renamed item keeps its place";
    list.setSelectedPosition(-1);
    EXPECT_EQ(list.selectedPosition(), -1);
    list.setSelectedPosition(0);
    list.removeItem(0);
    EXPECT_EQ(list.selectedPosition(), -1);
    EXPECT_EQ(list.count(), 1);
}

TEST(ClickCheckBoxTest, ChangesByCodeAndByUserRaiseClick)
{
    ClickCheckBox box;
    box.show();
    QSignalSpy clicks(&box, &ClickCheckBox::click);

    box.setCheckedByCode(true);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(box.isChecked());
    box.setCheckedByCode(true);
    EXPECT_EQ(clicks.count(), 1) << "no change, no click";

    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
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
    runAfterFirstPaint(&window, [&] {
        ++runs;
        paintedBeforeRun = paints.paints > 0;
    }, Pause, 5000);
    QTest::qWait(2 * Pause);
    EXPECT_EQ(runs, 0) << "a window not shown yet has not painted";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 2000));
    EXPECT_TRUE(paintedBeforeRun);
    window.update();
    QTest::qWait(2 * Pause);
    EXPECT_EQ(runs, 1) << "later paints run nothing again";

    runAfterFirstPaint(&window, [&] { ++runs; }, Pause, 5000);
    EXPECT_EQ(runs, 1) << "not within the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 2; }, 2000)) << "the window is up";
}

TEST(AfterFirstPaintTest, AWindowThatNeverPaintsRunsTheWorkAfterTheLongestWait)
{
    QWidget window;
    bool ran = false;
    runAfterFirstPaint(&window, [&] { ran = true; }, 10, 100);
    QTest::qWait(50);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
}
