#include "controls/StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QValidator>

#include <algorithm>

// Refuses every edit that would put one of the given characters into the
// text, and says so.
class RefusingValidator : public QValidator {
    Q_OBJECT
public:
    RefusingValidator(QString characters, QObject *parent) : QValidator(parent), m_characters(std::move(characters)) {}

    State validate(QString &input, int &) const override
    {
        for (const QChar c : m_characters) {
            if (input.contains(c)) {
                emit const_cast<RefusingValidator *>(this)->refused();
                return Invalid;
            }
        }
        return Acceptable;
    }

signals:
    void refused();

private:
    QString m_characters;
};

// Keeps track of the open cell editor and puts every typed change into the
// cell at once (handlers read the cells while the editor is still open).
class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            auto *self = const_cast<StringGridDelegate *>(this);
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
            const QString refused = m_grid->m_refusedCharacters.value(index.column());
            if (!refused.isEmpty()) {
                auto *validator = new RefusingValidator(refused, line);
                connect(validator, &RefusingValidator::refused, m_grid,
                        [grid = m_grid, column = index.column()] { emit grid->characterRefused(column); });
                line->setValidator(validator);
            }
        }
        m_grid->m_editor = editor;
        return editor;
    }

private:
    StringGrid *m_grid;
};

namespace {

// Draws the title of the number column on the table's corner button, which
// Qt leaves blank.
class CornerTitle : public QObject {
public:
    CornerTitle(QAbstractButton *corner, const StringGrid *grid) : QObject(corner), m_corner(corner), m_grid(grid)
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object != m_corner || event->type() != QEvent::Paint)
            return QObject::eventFilter(object, event);
        QStyleOptionHeader option;
        option.initFrom(m_corner);
        // The button is disabled so that a click on it selects nothing; its
        // title reads as the other column titles do.
        option.state |= QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.rect = m_corner->rect();
        option.text = m_grid->Cells(0, 0);
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.orientation = Qt::Horizontal;
        QStylePainter painter(m_corner);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }

private:
    QAbstractButton *m_corner;
    const StringGrid *m_grid;
};

// The number column. Its labels are row numbers, so the longest is the
// widest: only that one is measured through the style, where Qt's own size
// hint measures each of up to 200 labels at every fill of the grid.
class RowNumberHeader : public QHeaderView {
public:
    explicit RowNumberHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

    QSize sizeHint() const override
    {
        int longest = -1;
        qsizetype longestLength = -1;
        for (int section = 0; section < count(); ++section) {
            if (isSectionHidden(section))
                continue;
            const qsizetype length = model()->headerData(section, orientation()).toString().size();
            if (length > longestLength) {
                longest = section;
                longestLength = length;
            }
        }
        return longest < 0 ? QSize(0, 0) : sectionSizeFromContents(longest);
    }
};

QTableWidgetItem *fixedItem(const QString &text = {})
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::NoItemFlags);
    return item;
}

} // namespace

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new StringGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setEditingAllowed(false);
    setTabKeyNavigation(false);
    // The number column is the vertical header, so that it stays in view
    // however far the cells scroll; column 0 is a hidden placeholder that
    // keeps the table's column numbers those of the grid.
    setVerticalHeader(new RowNumberHeader(this));
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setCornerButtonEnabled(false);
    m_corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner)
        new CornerTitle(m_corner, this);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);

    ++m_quiet;
    QTableWidget::setColumnCount(2);
    QTableWidget::setRowCount(1);
    fillHeaderRow(0);
    fillFixedColumn(0);
    setColumnHidden(0, true);
    keepCurrentCellInRange(1, 1);
    --m_quiet;

    connect(this, &QTableWidget::currentCellChanged, this, [this] { onCurrentCellChanged(); });
    connect(this, &QTableWidget::cellClicked, this, [this](int, int column) {
        // A click on the current cell does not move it, so it raises click() here.
        if (!m_pressMovedCell && column > 0)
            emit click();
    });
    connect(qApp, &QApplication::focusChanged, this, &StringGrid::onFocusChanged);
}

QString StringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem *cell = row == 0 ? horizontalHeaderItem(col)
                                   : col == 0 ? verticalHeaderItem(row - 1)
                                              : item(row - 1, col);
    return cell ? cell->text() : QString();
}

void StringGrid::setCells(int col, int row, const QString &text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row > rowCount())
        return;
    if (row == 0) {
        horizontalHeaderItem(col)->setText(text);
        if (col == 0)
            fitNumberColumn();
    } else if (col == 0) {
        verticalHeaderItem(row - 1)->setText(text);
    } else if (QTableWidgetItem *cell = item(row - 1, col)) {
        cell->setText(text);
    } else {
        setItem(row - 1, col, new QTableWidgetItem(text));
    }
}

void StringGrid::setColumnCells(int col, int fromRow, const QStringList &texts)
{
    if (col < 0 || col >= columnCount() || fromRow < 1)
        return;
    const int lastRow = std::min(fromRow + int(texts.size()) - 1, rowCount());
    if (lastRow < fromRow)
        return;
    {
        const QSignalBlocker quiet(model());
        for (int row = fromRow; row <= lastRow; ++row)
            setCells(col, row, texts[row - fromRow]);
    }
    announceColumnChange(col, fromRow - 1, lastRow - 1);
}

int StringGrid::RowCount() const
{
    return rowCount() + 1;
}

void StringGrid::refuseCharacters(int col, const QString &characters)
{
    m_refusedCharacters.insert(col, characters);
}

void StringGrid::setGridRowCount(int rows)
{
    const int oldRow = Row();
    const int oldCol = Col();
    const int oldDataRows = rowCount();
    ++m_quiet;
    QTableWidget::setRowCount(std::max(rows, 2) - 1);
    fillFixedColumn(oldDataRows);
    keepCurrentCellInRange(oldRow, oldCol);
    --m_quiet;
}

int StringGrid::ColCount() const
{
    return columnCount();
}

void StringGrid::setGridColCount(int cols)
{
    const int oldRow = Row();
    const int oldCol = Col();
    const int oldCols = columnCount();
    ++m_quiet;
    QTableWidget::setColumnCount(std::max(cols, 2));
    fillHeaderRow(oldCols);
    if (oldCols == 0)
        fillFixedColumn(0);
    keepCurrentCellInRange(oldRow, oldCol);
    --m_quiet;
}

void StringGrid::setColWidth(int col, int width)
{
    if (col == 0) {
        m_numberColumnWidth = width;
        fitNumberColumn();
    } else {
        setColumnWidth(col, width);
    }
}

void StringGrid::fitNumberColumn()
{
    // At least as wide as asked and as its title needs; the numbers widen it
    // further by themselves.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, verticalHeader());
    const int titleWidth = verticalHeader()->fontMetrics().horizontalAdvance(Cells(0, 0)) + 2 * margin;
    verticalHeader()->setMinimumWidth(std::max(m_numberColumnWidth, titleWidth));
    if (m_corner)
        m_corner->update();
}

int StringGrid::Row() const
{
    return currentRow() + 1;
}

void StringGrid::setRow(int row)
{
    if (row < 1 || row >= RowCount() || row == Row())
        return;
    setCurrentCell(row - 1, std::max(currentColumn(), 1));
}

int StringGrid::Col() const
{
    return currentColumn();
}

void StringGrid::setCol(int col)
{
    if (col < 1 || col >= ColCount() || col == Col())
        return;
    setCurrentCell(std::max(currentRow(), 0), col);
}

bool StringGrid::EditorMode() const
{
    return state() == QAbstractItemView::EditingState;
}

void StringGrid::setEditorMode(bool on)
{
    if (on == EditorMode())
        return;
    if (on) {
        const QModelIndex index = currentIndex();
        if (index.isValid() && (model()->flags(index) & Qt::ItemIsEditable))
            edit(index);
    } else if (m_editor) {
        commitData(m_editor);
        closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    }
}

void StringGrid::setEditingAllowed(bool allowed)
{
    // A click on the current cell only selects it, so that a click meant to
    // show an entry does not start changing it.
    setEditTriggers(allowed ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

bool StringGrid::atEdgeCell(bool next) const
{
    return next ? Row() == RowCount() - 1 && Col() == ColCount() - 1 : Row() == 1 && Col() == 1;
}

bool StringGrid::focusNextPrevChild(bool next)
{
    // Tab moves from cell to cell, but leaves the grid at its last cell and
    // Shift+Tab at its first, instead of going round.
    if (tabKeyNavigation() && atEdgeCell(next))
        return QWidget::focusNextPrevChild(next);
    return QTableWidget::focusNextPrevChild(next);
}

void StringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in the editor of the last cell (Shift+Tab in the first) leaves the
    // grid as well.
    const bool leaving = (hint == QAbstractItemDelegate::EditNextItem && atEdgeCell(true))
        || (hint == QAbstractItemDelegate::EditPreviousItem && atEdgeCell(false));
    QTableWidget::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    if (leaving)
        QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    const bool typed = !text.isEmpty() && (text.at(0).isPrint() || event->key() == Qt::Key_Backspace);
    if (!enter && !typed) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    emit keyPressed(event->key());
    if (enter) {
        // Enter closes the editor; it never opens it.
        setEditorMode(false);
        event->accept();
        return;
    }
    if (EditorMode() && m_editor) {
        // The editor was opened for this key: the key replaces the cell's
        // selected text, as it does when typing opens the editor.
        QCoreApplication::sendEvent(m_editor->focusProxy() ? m_editor->focusProxy() : m_editor.data(), event);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressMovedCell = false;
    m_pressing = true;
    QTableWidget::mousePressEvent(event);
    m_pressing = false;
}

void StringGrid::fillFixedColumn(int fromRow)
{
    const int first = std::max(fromRow, 0);
    if (columnCount() == 0 || first >= rowCount())
        return;
    {
        const QSignalBlocker quiet(model());
        for (int r = first; r < rowCount(); ++r) {
            if (!item(r, 0))
                setItem(r, 0, fixedItem());
            if (!verticalHeaderItem(r))
                setVerticalHeaderItem(r, new QTableWidgetItem);
        }
    }
    announceColumnChange(0, first, rowCount() - 1);
}

void StringGrid::announceColumnChange(int column, int first, int last)
{
    if (column == 0)
        verticalHeader()->headerDataChanged(Qt::Vertical, first, last);
    dataChanged(model()->index(first, column), model()->index(last, column));
    updateGeometries();
}

void StringGrid::fillHeaderRow(int fromCol)
{
    for (int c = std::max(fromCol, 0); c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem);
    }
}

void StringGrid::keepCurrentCellInRange(int row, int col)
{
    const int lastRow = RowCount() - 1;
    const int lastCol = ColCount() - 1;
    const int wantedRow = std::clamp(row, 1, lastRow);
    const int wantedCol = std::clamp(col, 1, lastCol);
    if (wantedRow != Row() || wantedCol != Col())
        setCurrentCell(wantedRow - 1, wantedCol);
}

void StringGrid::onCurrentCellChanged()
{
    if (m_quiet > 0)
        return;
    if (m_pressing)
        m_pressMovedCell = true;
    emit click();
}

void StringGrid::onFocusChanged(QWidget *old, QWidget *now)
{
    // Leaving for another window (a message box) or for no widget at all (the
    // window losing activation) is not leaving the grid.
    if (!old || !now || !ownsWidget(old) || ownsWidget(now) || now->window() != window())
        return;
    emit exited();
}

bool StringGrid::ownsWidget(const QWidget *widget) const
{
    return widget == this || isAncestorOf(widget);
}

#include "StringGrid.moc"
