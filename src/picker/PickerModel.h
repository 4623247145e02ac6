#pragma once

#include "picker/PickerFilter.h"

#include <QAbstractListModel>

#include <memory>
#include <optional>

// The picker's list: the entries that match the query, shown as
// "development type – type – file".
class PickerModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setIndex(std::shared_ptr<const PickerIndex> index);
    // An index of these entries; for tests and benchmarks.
    void setEntries(const QList<CatalogueEntry> &entries);
    void setQuery(const QString &query);

    // The entry shown in the row; nothing for a row that does not exist.
    std::optional<CatalogueEntry> entryAt(int row) const;

    // The text a row shows for the entry.
    static QString rowText(const CatalogueEntry &entry);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    PickerFilter m_filter;
};
