#include "catalogue/CatalogueStore.h"

#include "catalogue/CatalogueKeys.h"
#include "catalogue/CatalogueReading.h"
#include "catalogue/CatalogueWrites.h"
#include "core/text/Characters.h"

#include <algorithm>
#include <optional>

// Taking what a command may change, and changing it back on top of what
// other writers did meanwhile.

namespace {

std::optional<QString> keyValue(const DevTypeState &state, const QString &key)
{
    const auto it = state.keys.constFind(key);
    return it == state.keys.cend() ? std::nullopt : std::optional<QString>(*it);
}

// The keys a type's section may hold, in the order a new section gets them.
QStringList sectionKeys(const DevTypeState &a, const DevTypeState &b)
{
    QStringList keys{NumberKey, CommentKey};
    for (qint32 r = 1; r <= std::max(a.entryKeys, b.entryKeys); ++r)
        keys.append(templateKey(r));
    return keys;
}

bool sharesSectionWithOneOf(const QString &name, const QStringList &listed)
{
    const QString folded = foldIniName(name);
    return std::ranges::any_of(listed, [&](const QString &other) { return foldIniName(other) == folded; });
}

} // namespace

CatalogueState CatalogueStore::state(const QStringList &devTypes) const
{
    CatalogueState state;
    // One look at the file: a file written a moment ago is read whole at
    // each look, to be sure of its bytes.
    IniStore::readDocument(m_fileName, [&](const IniDocument &doc) {
        const DevTypeList list = storedDevTypeList(doc);
        const QStringList &listed = list.names;
        QStringList sorted = listed;
        sortInListOrder(sorted);
        if (list.standard >= 1 && list.standard <= sorted.size())
            state.standard = sorted[list.standard - 1];
        for (const QString &name : devTypes) {
            const QString section = foldIniName(name);
            DevTypeState devType{name, listed.contains(name), doc.sectionBytes(section).has_value(), 0, {}};
            devType.entryKeys = storedEntryCount(doc, name);
            QStringList keys{NumberKey, CommentKey};
            for (qint32 r = 1; r <= devType.entryKeys; ++r)
                keys.append(templateKey(r));
            for (const QString &key : std::as_const(keys)) {
                if (const std::optional<QString> value = doc.value(section, foldIniName(key)))
                    devType.keys.insert(key, *value);
            }
            state.devTypes.append(devType);
        }
    });
    return state;
}

WriteResult CatalogueStore::undo(const CatalogueState &before, const CatalogueState &after)
{
    const qsizetype count = std::min(before.devTypes.size(), after.devTypes.size());
    return change([&](CatalogueWrites &writes) {
        QString standardType = standardDevType();
        if (before.standard != after.standard && standardType == after.standard)
            standardType = before.standard;

        // Names the command listed leave their places ("DevType" + k); names
        // it took out come back into a place so freed (a rename keeps its
        // number), else at the end.
        const QStringList stored = devTypes();
        QList<std::optional<QString>> places(stored.cbegin(), stored.cend());
        QList<qsizetype> freed;
        QList<bool> unlisted(count, false);
        QList<bool> relisted(count, false);
        for (qsizetype i = 0; i < count; ++i) {
            const QString &name = before.devTypes[i].name;
            const qsizetype k = stored.indexOf(name);
            if (!before.devTypes[i].listed && after.devTypes[i].listed && k >= 0) {
                places[k].reset();
                freed.append(k);
                unlisted[i] = true;
            }
        }
        const auto listedNow = [&] {
            QStringList names;
            for (const std::optional<QString> &place : std::as_const(places)) {
                if (place)
                    names.append(*place);
            }
            return names;
        };
        for (qsizetype i = 0; i < count; ++i) {
            const QString &name = before.devTypes[i].name;
            // Not when another writer listed that name (in any letter case).
            if (!before.devTypes[i].listed || after.devTypes[i].listed || sharesSectionWithOneOf(name, listedNow()))
                continue;
            if (freed.isEmpty())
                places.append(name);
            else
                places[freed.takeFirst()] = name;
            relisted[i] = true;
        }
        const QStringList list = listedNow();

        for (qsizetype i = 0; i < count; ++i) {
            const DevTypeState &was = before.devTypes[i];
            const DevTypeState &is = after.devTypes[i];
            if (unlisted[i] && !was.hasSection) {
                if (!sharesSectionWithOneOf(was.name, list))
                    writes.erase(was.name);
                continue;
            }
            // Taken out by the command and not listed again: its section
            // would belong to nothing.
            if (was.listed && !is.listed && !relisted[i])
                continue;
            for (const QString &key : sectionKeys(was, is)) {
                const std::optional<QString> old = keyValue(was, key);
                if (old == keyValue(is, key))
                    continue;
                if (old)
                    writes.write(was.name, key, *old);
                else
                    writes.remove(was.name, key);
            }
        }

        for (qsizetype j = 0; j < list.size(); ++j) {
            if (j >= stored.size() || stored[j] != list[j])
                writes.write(DevTypesSection, devTypeKey(qint32(j + 1)), list[j]);
        }
        for (qsizetype j = list.size(); j < stored.size(); ++j)
            writes.remove(DevTypesSection, devTypeKey(qint32(j + 1)));
        if (list.size() != stored.size())
            writes.write(DevTypesSection, NumberKey, decimalText(qint32(list.size())));
        pointStandardAt(writes, standardType, list);
    });
}
