/*
 * Serves a list of names to Qt views as a flat model. Insertion finds its row by a binary search
 * over listOrderLess, which works only while m_names is in that order: after setNames with
 * unsorted names, or a rename in place, a later addSorted can land elsewhere. Changes go through
 * the model's reset, insert, remove or data signals so that attached views stay in step.
 */
#include "catalogue/DevTypeListModel.h"

#include "core/text/Characters.h"

DevTypeListModel::DevTypeListModel(QObject *parent) : QAbstractListModel(parent) {}

bool DevTypeListModel::lessThan(const QString &a, const QString &b)
{
    return listOrderLess(a, b);
}

int DevTypeListModel::sortedPosition(const QString &text, int count, const std::function<QString(int)> &itemAt)
{
    // The answer stays within low..high. Equal items move low past them: for b in a, b, b, c the
    // middle 2 gives low 3, then the middle 3 gives high 3, so b goes to 3.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (lessThan(text, itemAt(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void DevTypeListModel::setNames(const QStringList &names)
{
    beginResetModel();
    m_names = names;
    endResetModel();
}

QString DevTypeListModel::name(int position) const
{
    return position >= 0 && position < m_names.size() ? m_names.at(position) : QString();
}

int DevTypeListModel::position(const QString &name) const
{
    return int(m_names.indexOf(name));
}

int DevTypeListModel::addSorted(const QString &name)
{
    const int at = sortedPosition(name, int(m_names.size()), [this](int i) { return m_names.at(i); });
    beginInsertRows({}, at, at);
    m_names.insert(at, name);
    endInsertRows();
    return at;
}

void DevTypeListModel::rename(int position, const QString &name)
{
    if (position < 0 || position >= m_names.size())
        return;
    m_names[position] = name;
    emit dataChanged(index(position), index(position));
}

void DevTypeListModel::remove(int position)
{
    if (position < 0 || position >= m_names.size())
        return;
    beginRemoveRows({}, position, position);
    m_names.removeAt(position);
    endRemoveRows();
}

int DevTypeListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of the list, and rows have no children.
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant DevTypeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_names.at(index.row());
}
