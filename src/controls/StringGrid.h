#pragma once

#include <QTableWidget>

// A grid with a fixed header row 0 and a fixed number column 0, addressed as
// Cells(col, row) with RowCount and ColCount counting the fixed row and column.
// click() fires on a user click and whenever the current cell moves, also when
// code moves it; exited() fires when the focus leaves the grid.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);

    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);

    int RowCount() const;
    void setRowCount(int rows);
    int ColCount() const;
    void setColCount(int cols);
    void setColWidth(int col, int width);

    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);

    bool EditorMode() const;
    void setEditorMode(bool on);

signals:
    void click();
    void keyPressed(int key);
    void exited();
};
