/*
 * Backs an editable two-column grid with a list of template entries. Edits and row changes touch
 * only the working rows, while a second list keeps the rows last loaded or marked as stored for
 * comparison. The working list is never left empty: loading nothing yields a blank row, and
 * removing the last remaining row blanks it. Row changes are announced to the views through the
 * matching model signals.
 */
#include "catalogue/EntryTableModel.h"

#include "core/Numbers.h"

namespace {

// Returns a reference into the entry, so setData writes through it; any column other than
// TypeColumn means the file.
QString &field(TemplateEntry &entry, int column)
{
    return column == EntryTableModel::TypeColumn ? entry.type : entry.file;
}

} // namespace

EntryTableModel::EntryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void EntryTableModel::setEntries(const QList<TemplateEntry> &entries)
{
    beginResetModel();
    // For an empty list the grid gets one blank row, while m_stored stays empty as given.
    m_rows = entries.isEmpty() ? QList<TemplateEntry>{TemplateEntry{}} : entries;
    m_stored = entries;
    endResetModel();
}

void EntryTableModel::appendBlankRow()
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(TemplateEntry{});
    endInsertRows();
}

void EntryTableModel::removeEntry(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Blanking in place keeps the row count at 1, so the views need a data change for both cells
    // and no row removal.
    if (m_rows.size() == 1) {
        m_rows[0] = {};
        emit dataChanged(index(0, 0), index(0, ColumnCount - 1));
        return;
    }
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    // The numbers below the removed row moved up by one.
    emit headerDataChanged(Qt::Vertical, row, int(m_rows.size()) - 1);
}

void EntryTableModel::setColumnTitles(const QString &type, const QString &file)
{
    m_titles[TypeColumn] = type;
    m_titles[FileColumn] = file;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int EntryTableModel::rowCount(const QModelIndex &parent) const
{
    // Rows and columns exist only under the invalid root index, as a table has no child items.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EntryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EntryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const TemplateEntry &entry = m_rows.at(index.row());
    return index.column() == TypeColumn ? entry.type : entry.file;
}

bool EntryTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    QString &text = field(m_rows[index.row()], index.column());
    const QString now = value.toString();
    // An unchanged text counts as accepted but sends no dataChanged, so closing an editor without
    // a change does not look like an edit to listeners.
    if (text == now)
        return true;
    text = now;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags EntryTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QVariant EntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Sections count from 0 and the shown numbers from 1: section 0 reads "1".
    if (orientation == Qt::Vertical)
        return decimalText(section + 1);
    return section >= 0 && section < ColumnCount ? m_titles[section] : QString();
}
