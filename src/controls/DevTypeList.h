#pragma once

#include <QListView>

// The list of development types, a view of a list model. chosen() follows
// a user click on an item and every change of the selection by the user
// (mouse or keyboard); changing the selection by code raises nothing.
class DevTypeList : public QListView {
    Q_OBJECT
public:
    explicit DevTypeList(QWidget *parent = nullptr);

    // The selected position, -1 when nothing is selected.
    int selectedPosition() const;
    // Selects a position; -1 (or any position out of range) selects nothing.
    void setSelectedPosition(int position);

signals:
    void chosen();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
