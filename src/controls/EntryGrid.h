#pragma once

#include <QHash>
#include <QPointer>
#include <QTableView>

class QAbstractButton;

// The grid of a development type's template entries: a table view whose
// vertical header is the number column, which stays in view whatever the
// scroll, with its title in the corner. Rows and columns count from 0.
// entryChosen() follows the user only: a click on a cell (also the current
// one) and every move of the current cell by mouse or keyboard; code moving
// it raises nothing. exited() fires when the focus leaves the grid for
// another control of its window (its own cell editor does not count).
class EntryGrid : public QTableView {
    Q_OBJECT
public:
    explicit EntryGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    void setNumberColumnTitle(const QString &title);
    QString numberColumnTitle() const { return m_numberTitle; }
    void setNumberColumnWidth(int width);

    // The current cell; -1 when there is none.
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    // Makes the cell current, brought into range, without entryChosen().
    void setCurrentCell(int row, int column);

    // Whether the current cell's editor is open. Opening it selects the
    // cell's text; closing it keeps what was typed.
    bool isEditing() const;
    void setEditing(bool on);

    // Typing (or a double click) opens the editor on the current cell; a
    // single click never does.
    void setEditingAllowed(bool allowed);
    // The cells of a column do not take these characters from typing or
    // pasting; characterRefused() tells the user why nothing arrived.
    void refuseCharacters(int column, const QString &characters);

signals:
    void entryChosen();
    void exited();
    void characterRefused(int column);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class EntryGridDelegate;

    // Fits the number column to the width asked for and to its title.
    void fitNumberColumn();
    // Whether the current cell is the last one Tab reaches (next) or the
    // first one Shift+Tab reaches.
    bool atEdgeCell(bool next) const;
    void onFocusChanged(QWidget *old, QWidget *now);
    bool ownsWidget(const QWidget *widget) const;

    QPointer<QWidget> m_editor;
    QAbstractButton *m_corner = nullptr;
    QHash<int, QString> m_refusedCharacters;
    QString m_numberTitle;
    int m_numberColumnWidth = 0;
    // The current cell last held, where a refilled model puts it back.
    int m_lastRow = 0;
    int m_lastColumn = 0;
    // Mouse or keyboard input is being handled: a move of the current cell
    // is the user's.
    int m_userInput = 0;
    bool m_pressMovedCell = false;
};
