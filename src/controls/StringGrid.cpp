#include "StringGrid.h"

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent) {}

QString StringGrid::Cells(int, int) const { return {}; }
void StringGrid::setCells(int, int, const QString &) {}
int StringGrid::RowCount() const { return rowCount() + 1; }
void StringGrid::setRowCount(int rows) { QTableWidget::setRowCount(rows - 1); }
int StringGrid::ColCount() const { return columnCount() + 1; }
void StringGrid::setColCount(int cols) { setColumnCount(cols - 1); }
void StringGrid::setColWidth(int, int) {}
int StringGrid::Row() const { return currentRow() + 1; }
void StringGrid::setRow(int) {}
int StringGrid::Col() const { return currentColumn() + 1; }
void StringGrid::setCol(int) {}
bool StringGrid::EditorMode() const { return false; }
void StringGrid::setEditorMode(bool) {}
