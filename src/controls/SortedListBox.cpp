#include "controls/SortedListBox.h"

#include "core/text/Characters.h"

#include <QKeyEvent>
#include <QMouseEvent>

SortedListBox::SortedListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // A list of a thousand items shows at once: its rows are of one height,
    // so no name is measured to lay it out (a name wider than the list is
    // cut at its edge, as in a list box without a horizontal scroll bar),
    // and the rest is laid out in batches while the window is already up.
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
}

bool SortedListBox::lessThan(const QString &a, const QString &b)
{
    return listOrderLess(a, b);
}

int SortedListBox::sortedPosition(const QString &text, int count, const std::function<QString(int)> &itemAt)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (lessThan(text, itemAt(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int SortedListBox::addSorted(const QString &text)
{
    const int position = sortedPosition(text, count(), [this](int i) { return item(i)->text(); });
    insertItem(position, text);
    return position;
}

QString SortedListBox::itemText(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->text() : QString();
}

void SortedListBox::setItemText(int index, const QString &text)
{
    if (QListWidgetItem *entry = item(index))
        entry->setText(text);
}

void SortedListBox::removeItem(int index)
{
    // Removing the selected item leaves nothing selected (Qt would select
    // its neighbour).
    const bool wasSelected = index == selectedPosition();
    delete takeItem(index);
    if (wasSelected)
        setSelectedPosition(-1);
}

int SortedListBox::selectedPosition() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void SortedListBox::setSelectedPosition(int index)
{
    if (index >= 0 && index < count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
}

QItemSelectionModel::SelectionFlags SortedListBox::selectionCommand(const QModelIndex &index, const QEvent *) const
{
    // As a single-selection list box: a click or key selects the item under
    // it; Ctrl+click and a click beside the items never leave it unselected.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void SortedListBox::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(event->key());
    const int before = selectedPosition();
    QListWidget::keyPressEvent(event);
    if (selectedPosition() != before && selectedPosition() >= 0)
        emit click();
}

void SortedListBox::keyReleaseEvent(QKeyEvent *event)
{
    QListWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit keyUp(event->key());
}

void SortedListBox::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects, as in a list box of the desktop.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
    if (selectedPosition() >= 0 && itemAt(event->position().toPoint()))
        emit click();
}

void SortedListBox::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging over the items moves the selection with the mouse.
    const int before = selectedPosition();
    QListWidget::mouseMoveEvent(event);
    if (selectedPosition() != before && selectedPosition() >= 0)
        emit click();
}
