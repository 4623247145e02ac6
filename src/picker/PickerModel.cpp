/*
 * Presents the filter's matches as a flat Qt list model. A new index or query goes to the filter
 * between beginResetModel() and endResetModel(), so views drop their old rows; data() then finds a
 * row's entry through entryAt() and builds its text on demand.
 */
#include "picker/PickerModel.h"

void PickerModel::setIndex(std::shared_ptr<const PickerIndex> index)
{
    beginResetModel();
    m_filter.setIndex(std::move(index));
    endResetModel();
}

void PickerModel::setEntries(const QList<CatalogueEntry> &entries)
{
    setIndex(std::make_shared<const PickerIndex>(PickerIndex::fromEntries(entries)));
}

void PickerModel::setQuery(const QString &query)
{
    // A list of 100,000 rows is laid out again after a reset: a query with
    // the same words keeps it.
    if (PickerFilter::foldedWords(query) == m_filter.words())
        return;
    beginResetModel();
    m_filter.setQuery(query);
    endResetModel();
}

std::optional<CatalogueEntry> PickerModel::entryAt(int row) const
{
    if (row < 0 || std::size_t(row) >= m_filter.matches().size())
        return std::nullopt;
    // The row counts matches, while the index wants a position in the whole list: with matches 4,
    // 9 and 12, row 1 is entry 9.
    return m_filter.index().entry(m_filter.matches()[std::size_t(row)]);
}

QString PickerModel::rowText(const CatalogueEntry &entry)
{
    const QString dash = QStringLiteral(" \u2013 ");
    return entry.devType + dash + entry.type + dash + entry.file;
}

int PickerModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of the list, and rows have no children.
    return parent.isValid() ? 0 : int(m_filter.matches().size());
}

QVariant PickerModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    const std::optional<CatalogueEntry> entry = entryAt(index.row());
    if (!entry)
        return {};
    return rowText(*entry);
}
