#include "picker/PickerModel.h"

void PickerModel::setEntries(QList<CatalogueEntry> entries)
{
    beginResetModel();
    m_filter.setEntries(std::move(entries));
    endResetModel();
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

const CatalogueEntry *PickerModel::entryAt(int row) const
{
    if (row < 0 || std::size_t(row) >= m_filter.matches().size())
        return nullptr;
    return &m_filter.entries()[m_filter.matches()[std::size_t(row)]];
}

QString PickerModel::rowText(const CatalogueEntry &entry)
{
    const QString dash = QStringLiteral(" \u2013 ");
    return entry.devType + dash + entry.type + dash + entry.file;
}

int PickerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_filter.matches().size());
}

QVariant PickerModel::data(const QModelIndex &index, int role) const
{
    const CatalogueEntry *entry = entryAt(index.row());
    if (!entry || role != Qt::DisplayRole)
        return {};
    return rowText(*entry);
}
