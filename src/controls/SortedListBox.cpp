#include "SortedListBox.h"

SortedListBox::SortedListBox(QWidget *parent) : QListWidget(parent) {}

int SortedListBox::addSorted(const QString &text)
{
    addItem(text);
    return count() - 1;
}
QString SortedListBox::itemText(int index) const { return item(index) ? item(index)->text() : QString(); }
int SortedListBox::ItemIndex() const { return currentRow(); }
void SortedListBox::setItemIndex(int index) { setCurrentRow(index); }
