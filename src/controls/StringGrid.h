#pragma once

#include <QHash>
#include <QPointer>
#include <QTableWidget>

class QAbstractButton;

// A grid with a fixed header row 0 and a fixed number column 0, addressed as
// Cells(col, row) with RowCount and ColCount counting the fixed row and column.
// Row 0 is the table's horizontal header; column 0 is its vertical header,
// which stays in view whatever the scroll, with the title of column 0 in the
// corner. The current cell is never in the fixed row or column.
// click() fires on a user click and whenever the current cell moves, also when
// code moves it; exited() fires when the focus leaves the grid for another
// control of its window (its own cell editor does not count).
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);

    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);
    // The cells of a column from data row fromRow on, as setCells would set
    // them one by one; the views hear of the change once, not once a cell.
    void setColumnCells(int col, int fromRow, const QStringList &texts);

    // At least one data row and one column besides the fixed ones remain.
    // Shrinking moves the current cell into range without raising click().
    int RowCount() const;
    void setGridRowCount(int rows);
    int ColCount() const;
    void setGridColCount(int cols);
    void setColWidth(int col, int width);

    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);

    // Whether the current cell's editor is open. Opening it selects the
    // cell's text; closing it keeps what was typed.
    bool EditorMode() const;
    void setEditorMode(bool on);

    // Typing (or a double click) opens the editor on the current cell; a
    // single click never does.
    void setEditingAllowed(bool allowed);
    // The cells of a column do not take these characters from typing or
    // pasting; characterRefused() tells the user why nothing arrived.
    void refuseCharacters(int col, const QString &characters);

signals:
    void click();
    // A character key or Enter reaching the grid, before the grid handles it.
    void keyPressed(int key);
    void exited();
    void characterRefused(int col);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class StringGridDelegate;

    void fillFixedColumn(int fromRow);
    // Tells the views of a change to the table's rows first to last of the
    // column, made with the model's signals held back: a signal a cell has
    // the header lay itself out again each time.
    void announceColumnChange(int column, int first, int last);
    // Fits the number column to the width asked for and to its title.
    void fitNumberColumn();
    // Whether the current cell is the last one Tab reaches (next) or the
    // first one Shift+Tab reaches.
    bool atEdgeCell(bool next) const;
    void fillHeaderRow(int fromCol);
    // Makes sure a data cell is current, keeping the current row and column
    // where they are still in range; raises no click().
    void keepCurrentCellInRange(int row, int col);
    void onCurrentCellChanged();
    void onFocusChanged(QWidget *old, QWidget *now);
    bool ownsWidget(const QWidget *widget) const;

    QPointer<QWidget> m_editor;
    QAbstractButton *m_corner = nullptr;
    QHash<int, QString> m_refusedCharacters;
    int m_numberColumnWidth = 0;
    int m_quiet = 0;
    bool m_pressing = false;
    bool m_pressMovedCell = false;
};
