#pragma once

#include "catalogue/CatalogueStore.h"

#include <QAbstractTableModel>
#include <QList>

// The template entries of one development type as the grid shows and edits
// them: a type and a file a row, numbered from 1 in the vertical header. It
// always holds a row; a blank one is how it shows no entries. It also keeps
// the rows as they were loaded or last stored, so that a write-back stores
// only what changed.
class EntryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TypeColumn, FileColumn, ColumnCount };

    explicit EntryTableModel(QObject *parent = nullptr);

    // The entries as read from the file, with one notice to the views.
    void setEntries(const QList<TemplateEntry> &entries);
    // No entries: one blank row, and nothing stored.
    void clear() { setEntries({}); }
    const QList<TemplateEntry> &rows() const { return m_rows; }
    TemplateEntry entry(int row) const { return m_rows.value(row); }
    // The rows as loaded or last stored.
    const QList<TemplateEntry> &storedRows() const { return m_stored; }
    // The rows as they are now are what the file holds.
    void markStored() { m_stored = m_rows; }
    bool isChanged() const { return m_rows != m_stored; }

    void appendBlankRow();
    // Removes the row; the only row left is blanked instead.
    void removeEntry(int row);
    void setColumnTitles(const QString &type, const QString &file);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TemplateEntry> m_rows{TemplateEntry{}};
    QList<TemplateEntry> m_stored;
    QString m_titles[ColumnCount];
};
