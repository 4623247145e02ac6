#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <functional>

// The names of the development types, kept in the catalogue's list order
// (listOrderLess: letters first, without regard to case or accents), the same
// whatever the locale. A renamed type keeps its place until the names are
// set again.
class DevTypeListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit DevTypeListModel(QObject *parent = nullptr);

    // The list order of listOrderLess.
    static bool lessThan(const QString &a, const QString &b);
    // Where text goes in a list of count items sorted by lessThan: after
    // the items equal to it.
    static int sortedPosition(const QString &text, int count, const std::function<QString(int)> &itemAt);

    // Replaces the names, given in list order, with one notice to the views.
    void setNames(const QStringList &names);
    const QStringList &names() const { return m_names; }
    QString name(int position) const;
    // The position of the name, exactly as written; -1 when it is not listed.
    int position(const QString &name) const;
    // Inserts the name at its sorted place (after equal names) and returns
    // that position.
    int addSorted(const QString &name);
    // Changes a name where it stands; the list is not sorted again.
    void rename(int position, const QString &name);
    void remove(int position);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_names;
};
