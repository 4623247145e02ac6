#include "controls/DevTypeList.h"

#include <QKeyEvent>
#include <QMouseEvent>

DevTypeList::DevTypeList(QWidget *parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list of a thousand items shows at once: its rows are of one height,
    // so no name is measured to lay it out (a name wider than the list is
    // cut at its edge, as in a list box without a horizontal scroll bar),
    // and the rest is laid out in batches while the window is already up.
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
}

int DevTypeList::selectedPosition() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void DevTypeList::setSelectedPosition(int position)
{
    if (!model())
        return;
    if (position >= 0 && position < model()->rowCount()) {
        selectionModel()->setCurrentIndex(model()->index(position, 0), QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
}

QItemSelectionModel::SelectionFlags DevTypeList::selectionCommand(const QModelIndex &index, const QEvent *) const
{
    // As a single-selection list box: a click or key selects the item under
    // it; Ctrl+click and a click beside the items never leave it unselected.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void DevTypeList::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // Removing the selected item leaves nothing selected (Qt would select
    // its neighbour).
    const int selected = selectedPosition();
    QListView::rowsAboutToBeRemoved(parent, start, end);
    if (selected >= start && selected <= end)
        setSelectedPosition(-1);
}

void DevTypeList::keyPressEvent(QKeyEvent *event)
{
    const int before = selectedPosition();
    QListView::keyPressEvent(event);
    if (selectedPosition() != before && selectedPosition() >= 0)
        emit chosen();
}

void DevTypeList::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects, as in a list box of the desktop.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
    if (selectedPosition() >= 0 && indexAt(event->position().toPoint()).isValid())
        emit chosen();
}

void DevTypeList::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging over the items moves the selection with the mouse.
    const int before = selectedPosition();
    QListView::mouseMoveEvent(event);
    if (selectedPosition() != before && selectedPosition() >= 0)
        emit chosen();
}
