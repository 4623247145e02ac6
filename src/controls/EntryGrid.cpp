#include "controls/EntryGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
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
// model at once (handlers read the entries while the editor is still open).
class EntryGridDelegate : public QStyledItemDelegate {
public:
    explicit EntryGridDelegate(EntryGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            auto *self = const_cast<EntryGridDelegate *>(this);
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
    EntryGrid *m_grid;
};

namespace {

// Draws the title of the number column on the table's corner button, which
// Qt leaves blank.
class CornerTitle : public QObject {
public:
    CornerTitle(QAbstractButton *corner, const EntryGrid *grid) : QObject(corner), m_corner(corner), m_grid(grid)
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
        option.text = m_grid->numberColumnTitle();
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.orientation = Qt::Horizontal;
        QStylePainter painter(m_corner);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }

private:
    QAbstractButton *m_corner;
    const EntryGrid *m_grid;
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

} // namespace

EntryGrid::EntryGrid(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new EntryGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setEditingAllowed(false);
    setTabKeyNavigation(false);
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

    connect(this, &QAbstractItemView::clicked, this, [this] {
        // A click on the current cell does not move it, so it is told here.
        if (!m_pressMovedCell)
            emit entryChosen();
    });
    connect(qApp, &QApplication::focusChanged, this, &EntryGrid::onFocusChanged);
}

void EntryGrid::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    // A refilled model keeps the current cell where it was, as far as it
    // still reaches.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { setCurrentCell(m_lastRow, m_lastColumn); });
    setCurrentCell(0, 0);
}

void EntryGrid::setNumberColumnTitle(const QString &title)
{
    m_numberTitle = title;
    fitNumberColumn();
}

void EntryGrid::setNumberColumnWidth(int width)
{
    m_numberColumnWidth = width;
    fitNumberColumn();
}

void EntryGrid::fitNumberColumn()
{
    // At least as wide as asked and as its title needs; the numbers widen it
    // further by themselves.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, verticalHeader());
    const int titleWidth = verticalHeader()->fontMetrics().horizontalAdvance(m_numberTitle) + 2 * margin;
    verticalHeader()->setMinimumWidth(std::max(m_numberColumnWidth, titleWidth));
    if (m_corner)
        m_corner->update();
}

void EntryGrid::setCurrentCell(int row, int column)
{
    if (!model() || model()->rowCount() == 0 || model()->columnCount() == 0)
        return;
    const QModelIndex cell = model()->index(std::clamp(row, 0, model()->rowCount() - 1),
                                            std::clamp(column, 0, model()->columnCount() - 1));
    if (cell != currentIndex())
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
}

void EntryGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    m_lastRow = current.row();
    m_lastColumn = current.column();
    if (m_userInput > 0) {
        m_pressMovedCell = true;
        emit entryChosen();
    }
}

bool EntryGrid::isEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

void EntryGrid::setEditing(bool on)
{
    if (on == isEditing())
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

void EntryGrid::setEditingAllowed(bool allowed)
{
    // A click on the current cell only selects it, so that a click meant to
    // show an entry does not start changing it.
    setEditTriggers(allowed ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

void EntryGrid::refuseCharacters(int column, const QString &characters)
{
    m_refusedCharacters.insert(column, characters);
}

bool EntryGrid::atEdgeCell(bool next) const
{
    if (!model())
        return true;
    return next ? currentRow() == model()->rowCount() - 1 && currentColumn() == model()->columnCount() - 1
                : currentRow() == 0 && currentColumn() == 0;
}

bool EntryGrid::focusNextPrevChild(bool next)
{
    // Tab moves from cell to cell, but leaves the grid at its last cell and
    // Shift+Tab at its first, instead of going round.
    if (tabKeyNavigation() && atEdgeCell(next))
        return QWidget::focusNextPrevChild(next);
    const QScopedValueRollback user(m_userInput, m_userInput + 1);
    return QTableView::focusNextPrevChild(next);
}

void EntryGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in the editor of the last cell (Shift+Tab in the first) leaves the
    // grid as well.
    const bool leaving = (hint == QAbstractItemDelegate::EditNextItem && atEdgeCell(true))
        || (hint == QAbstractItemDelegate::EditPreviousItem && atEdgeCell(false));
    {
        const QScopedValueRollback user(m_userInput, m_userInput + 1);
        QTableView::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    }
    if (leaving)
        QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void EntryGrid::keyPressEvent(QKeyEvent *event)
{
    const QScopedValueRollback user(m_userInput, m_userInput + 1);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    const bool typed = !text.isEmpty() && (text.at(0).isPrint() || event->key() == Qt::Key_Backspace);
    if (enter) {
        // Enter closes the editor; it never opens it.
        setEditing(false);
        event->accept();
        return;
    }
    if (typed && editTriggers() != QAbstractItemView::NoEditTriggers) {
        // Typing opens the editor with the cell's text selected, which the
        // key then replaces.
        setEditing(true);
        if (isEditing() && m_editor) {
            QCoreApplication::sendEvent(m_editor->focusProxy() ? m_editor->focusProxy() : m_editor.data(), event);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void EntryGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressMovedCell = false;
    const QScopedValueRollback user(m_userInput, m_userInput + 1);
    QTableView::mousePressEvent(event);
}

void EntryGrid::onFocusChanged(QWidget *old, QWidget *now)
{
    // Leaving for another window (a message box) or for no widget at all (the
    // window losing activation) is not leaving the grid.
    if (!old || !now || !ownsWidget(old) || ownsWidget(now) || now->window() != window())
        return;
    emit exited();
}

bool EntryGrid::ownsWidget(const QWidget *widget) const
{
    return widget == this || isAncestorOf(widget);
}

#include "EntryGrid.moc"
