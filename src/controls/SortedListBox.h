#pragma once

#include <QListWidget>

#include <functional>

// A list box that keeps its items sorted in the catalogue's list order
// (listOrderLess: letters first, without regard to case or accents), the same
// whatever the locale. click() follows a user click on an
// item and every change of the selection by the user (mouse or keyboard);
// keyDown() comes before a key press is handled, keyUp() after its release.
// Changing the selection by code raises none of them.
class SortedListBox : public QListWidget {
    Q_OBJECT
public:
    explicit SortedListBox(QWidget *parent = nullptr);

    // The list order of listOrderLess.
    static bool lessThan(const QString &a, const QString &b);
    // Where text goes in a list of count items sorted by lessThan: after
    // the items equal to it.
    static int sortedPosition(const QString &text, int count, const std::function<QString(int)> &itemAt);

    // Inserts the text at its sorted place (after equal items) and returns
    // that position.
    int addSorted(const QString &text);
    QString itemText(int index) const;
    // Changes an item's text where it stands; the list is not sorted again.
    void setItemText(int index, const QString &text);
    void removeItem(int index);

    // The selected position, -1 when nothing is selected.
    int selectedPosition() const;
    // Selects a position; -1 (or any position out of range) selects nothing.
    void setSelectedPosition(int index);

signals:
    void click();
    void keyDown(int key);
    void keyUp(int key);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
