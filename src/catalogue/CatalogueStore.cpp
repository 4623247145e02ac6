#include "catalogue/CatalogueStore.h"

#include "catalogue/CatalogueKeys.h"
#include "catalogue/CatalogueReading.h"
#include "catalogue/CatalogueWrites.h"
#include "core/text/Characters.h"
#include "core/ini/IniAccess.h"
#include "core/ini/IniFile.h"
#include "core/Numbers.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <ranges>
#include <optional>
#include <type_traits>

namespace {

QString joined(const TemplateEntry &entry)
{
    return entry.type + QLatin1Char('#') + entry.file;
}

// Whether the names are those of one section of the settings file.
bool sameSection(const QString &a, const QString &b)
{
    return foldIniName(a) == foldIniName(b);
}

} // namespace

TemplateEntry splitEntry(const QString &value)
{
    const qsizetype hash = value.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {{}, firstCharacters(value, MaxTemplateFileNameLength)};
    return {value.left(hash), firstCharacters(QStringView(value).mid(hash + 1), MaxTemplateFileNameLength)};
}

namespace {

// What read finds in the settings file's document as it is now.
template <typename Read>
auto readCatalogue(const QString &fileName, Read read)
{
    std::invoke_result_t<Read, const IniDocument &> result{};
    IniStore::readDocument(fileName, [&](const IniDocument &doc) { result = read(doc); });
    return result;
}

} // namespace

QString CatalogueStore::read(const QString &section, const QString &key) const
{
    return readCatalogue(m_fileName, [&](const IniDocument &doc) { return storedValue(doc, section, key); });
}

qint32 CatalogueStore::devTypeCount() const
{
    return readCatalogue(m_fileName, storedDevTypeCount);
}

QStringList CatalogueStore::devTypes() const
{
    return readCatalogue(m_fileName, storedDevTypes);
}

QStringList CatalogueStore::listOrder() const
{
    QStringList names = devTypes();
    // The same order as inserting one by one, each after its equals.
    sortInListOrder(names);
    return names;
}

CatalogueStore::DevTypeList CatalogueStore::devTypeList() const
{
    DevTypeList list = readCatalogue(m_fileName, storedDevTypeList);
    sortInListOrder(list.names);
    return list;
}

qint32 CatalogueStore::standard() const
{
    return readCatalogue(m_fileName, storedStandard);
}

QString CatalogueStore::comment(const QString &devType) const
{
    return readCatalogue(m_fileName, [&](const IniDocument &doc) { return storedComment(doc, devType); });
}

qint32 CatalogueStore::entryCount(const QString &devType) const
{
    return readCatalogue(m_fileName, [&](const IniDocument &doc) { return storedEntryCount(doc, devType); });
}

QList<TemplateEntry> CatalogueStore::entries(const QString &devType) const
{
    return readCatalogue(m_fileName, [&](const IniDocument &doc) { return sectionEntries(doc, devType); });
}

QStringList CatalogueStore::entryValues(const QString &devType) const
{
    return readCatalogue(m_fileName, [&](const IniDocument &doc) { return storedEntryValues(doc, devType); });
}

qint32 CatalogueStore::devTypeNumber(const QString &name) const
{
    return qint32(devTypes().indexOf(name) + 1);
}

WriteResult CatalogueStore::change(const std::function<void(CatalogueWrites &)> &command)
{
    // Replacing the file can still fail (a full disk), and that loses the
    // writes as a refused write does.
    switch (IniStore::update(m_fileName, [&] {
        CatalogueWrites writes(m_fileName);
        command(writes);
        return writes.finish();
    })) {
    case IniUpdate::Unchanged:
        return WriteResult::Unchanged;
    case IniUpdate::Written:
        return WriteResult::Written;
    case IniUpdate::Refused:
        break;
    }
    return WriteResult::Refused;
}

WriteResult CatalogueStore::storeEntries(const QString &section, const QList<TemplateEntry> &loaded,
                                         const QList<TemplateEntry> &rows)
{
    // Without a development type (after a deletion) there is no section to
    // store into; writing one would bring back a section of a deleted name.
    if (section.isEmpty() || rows == loaded)
        return WriteResult::Unchanged;
    return change([&](CatalogueWrites &writes) { storeChangedRows(writes, section, loaded, rows); });
}

void CatalogueStore::storeChangedRows(CatalogueWrites &writes, const QString &section,
                                      const QList<TemplateEntry> &loaded, QList<TemplateEntry> rows) const
{
    const qint32 count = entryCount(section);
    const QStringList stored = entryValues(section);

    // Entries stored without a type (without "#"), by the file name they
    // show: a row that shows one, also after the rows above it moved up,
    // keeps it as it was stored.
    QHash<QString, QString> storedWithoutType;
    for (const QString &value : std::as_const(stored)) {
        const TemplateEntry entry = splitEntry(value);
        if (entry.type.isEmpty() && !entry.file.isEmpty())
            storedWithoutType.insert(entry.file, value);
    }
    const auto valueOf = [&](const TemplateEntry &row) -> std::optional<QString> {
        if (!row.type.isEmpty())
            return joined(row);
        if (storedWithoutType.contains(row.file))
            return storedWithoutType.value(row.file);
        return std::nullopt;  // a row without a type is a counted gap
    };
    // One row without a type is how the grid shows a development type
    // without entries.
    if (rows.size() == 1 && !valueOf(rows.first()))
        rows.clear();

    QMap<qint32, std::optional<QString>> values;  // by entry number; none: no key
    qint32 newCount = count;
    const qsizetype common = std::min(loaded.size(), rows.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (rows[i] != loaded[i])
            values.insert(qint32(i + 1), valueOf(rows[i]));
    }
    if (rows.size() < loaded.size()) {
        for (qsizetype i = rows.size(); i < loaded.size(); ++i)
            values.insert(qint32(i + 1), std::nullopt);
        // The last entries are gone unless another writer added more since.
        if (count == loaded.size())
            newCount = qint32(rows.size());
    } else {
        // New rows go after the entries the section holds now.
        for (qsizetype i = loaded.size(); i < rows.size(); ++i) {
            const qint32 r = count + qint32(i - loaded.size()) + 1;
            if (const std::optional<QString> value = valueOf(rows[i]))
                values.insert(r, value);
        }
        newCount = count + qint32(rows.size() - loaded.size());
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value() && it.key() > newCount)
            newCount = it.key();
    }

    // "Number" counts as it is read everywhere: a missing key is 0 too.
    const bool countChanges = newCount != count;
    if (countChanges && newCount < count) {
        for (qint32 r = newCount + 1; r <= count; ++r)
            values.insert(r, std::nullopt);
    }
    // Deletions first, then "Number", then the entries, each only where it changes.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString old = it.key() <= count ? stored[it.key() - 1] : read(section, templateKey(it.key()));
        if (!it.value() && !old.isEmpty())
            writes.remove(section, templateKey(it.key()));
    }
    if (countChanges)
        writes.write(section, NumberKey, decimalText(newCount));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString old = it.key() <= count ? stored[it.key() - 1] : read(section, templateKey(it.key()));
        if (it.value() && old != *it.value())
            writes.write(section, templateKey(it.key()), *it.value());
    }
}

void CatalogueStore::writeSection(CatalogueWrites &writes, const QString &section, const QList<TemplateEntry> &rows,
                                  const QString &comment) const
{
    for (qint32 r = 1; r <= rows.size(); ++r)
        writes.write(section, templateKey(r), joined(rows[r - 1]));
    writes.write(section, NumberKey, decimalText(qint32(rows.size())));
    writes.write(section, CommentKey, comment);
}

void CatalogueStore::appendDevType(CatalogueWrites &writes, const QString &name) const
{
    const qint32 m = devTypeCount() + 1;
    writes.write(DevTypesSection, devTypeKey(m), name);
    writes.write(DevTypesSection, NumberKey, decimalText(m));
}

void CatalogueStore::pointStandardAt(CatalogueWrites &writes, const QString &devType, QStringList storedNames) const
{
    sortInListOrder(storedNames);
    const qsizetype position = devType.isEmpty() ? -1 : storedNames.indexOf(devType);
    const qint32 now = standard();
    if (position >= 0) {
        if (now != position + 1)
            writes.write(DevTypesSection, StandardKey, decimalText(qint32(position + 1)));
        return;
    }
    // A position that named nothing may name a development type of the
    // changed list: it goes, as does the mark of a type no longer listed.
    if (!devType.isEmpty() || (now >= 1 && now <= storedNames.size()))
        writes.remove(DevTypesSection, StandardKey);
}

QString CatalogueStore::standardDevType() const
{
    const QStringList list = listOrder();
    const qint32 position = standard();
    return position >= 1 && position <= list.size() ? list[position - 1] : QString();
}

bool CatalogueStore::sectionListed(const QString &name) const
{
    return std::ranges::any_of(devTypes(), [&](const QString &listed) { return sameSection(listed, name); });
}

WriteResult CatalogueStore::addDevType(const QString &name)
{
    return change([&](CatalogueWrites &writes) {
        // Added meanwhile by another writer, in this or another letter case.
        if (sectionListed(name))
            return;
        const QString standardType = standardDevType();
        appendDevType(writes, name);
        pointStandardAt(writes, standardType, devTypes() << name);
    });
}

WriteResult CatalogueStore::renameDevType(const QString &oldName, const QString &newName, const QString &comment)
{
    return change([&](CatalogueWrites &writes) {
        const qint32 k = devTypeNumber(oldName);
        const QStringList before = devTypes();
        const auto othersUse = [&](const QString &section) {
            return std::ranges::any_of(before, [&](const QString &name) {
                return name != oldName && sameSection(name, section);
            });
        };
        // Gone meanwhile, or its new name taken meanwhile by another writer.
        if (k == 0 || (newName != oldName && othersUse(newName)))
            return;
        const QString standardType = standardDevType();
        QStringList after = before;
        after[k - 1] = newName;
        // Another letter case of the same name shares its section, which
        // keeps its entries; else they move to the new section.
        if (!sameSection(oldName, newName)) {
            const qint32 count = entryCount(oldName);
            const QStringList values = entryValues(oldName);
            for (qint32 r = 1; r <= values.size(); ++r) {
                if (!values[r - 1].isEmpty())
                    writes.write(newName, templateKey(r), values[r - 1]);
            }
            writes.write(newName, NumberKey, decimalText(count));
            if (!othersUse(oldName))
                writes.erase(oldName);
        }
        writes.write(newName, CommentKey, comment);
        writes.write(DevTypesSection, devTypeKey(k), newName);
        pointStandardAt(writes, standardType == oldName ? newName : standardType, after);
    });
}

WriteResult CatalogueStore::storeComment(const QString &devType, const QString &comment)
{
    return change([&](CatalogueWrites &writes) {
        if (devTypeNumber(devType) > 0 && this->comment(devType) != comment)
            writes.write(devType, CommentKey, comment);
    });
}

WriteResult CatalogueStore::copyDevType(const QString &name, const QList<TemplateEntry> &rows, const QString &comment)
{
    return change([&](CatalogueWrites &writes) {
        const QString standardType = standardDevType();
        const bool addToList = devTypeNumber(name) == 0;
        QStringList after = devTypes();
        if (addToList)
            after.append(name);
        writeSection(writes, name, rows, comment);
        if (addToList)
            appendDevType(writes, name);
        pointStandardAt(writes, standardType, after);
    });
}

WriteResult CatalogueStore::deleteDevType(const QString &name)
{
    return change([&](CatalogueWrites &writes) {
        QStringList remaining = devTypes();
        const qsizetype index = remaining.indexOf(name);
        // Deleted meanwhile by another writer.
        if (index < 0)
            return;
        const QString standardType = standardDevType();
        remaining.removeAt(index);
        sortInListOrder(remaining);
        // A catalogue edited by hand may list two letter cases of one name,
        // which share one section: it stays while one of them is listed.
        if (std::ranges::none_of(remaining, [&](const QString &other) { return sameSection(other, name); }))
            writes.erase(name);
        const qint32 m = qint32(remaining.size());
        writes.write(DevTypesSection, NumberKey, decimalText(m));
        // The others move up in list order; the key past them goes.
        for (qint32 j = 1; j <= m; ++j)
            writes.write(DevTypesSection, devTypeKey(j), remaining[j - 1]);
        writes.remove(DevTypesSection, devTypeKey(m + 1));
        pointStandardAt(writes, standardType, remaining);
    });
}

WriteResult CatalogueStore::setStandardDevType(const QString &devType)
{
    return change([&](CatalogueWrites &writes) {
        // Its place in the sorted list: the names that sort before it. The
        // list was sorted lately, so sorting it again costs little.
        const qsizetype position = listOrder().indexOf(devType);
        if (position < 0)
            return;
        if (standard() != position + 1)
            writes.write(DevTypesSection, StandardKey, decimalText(qint32(position + 1)));
    });
}

DevTypeNameRule devTypeNameRuleBroken(const QString &name, const QStringList &listed, const QString &renaming,
                                      QString *twin)
{
    if (name.trimmed().isEmpty() || name.front().isSpace() || name.back().isSpace())
        return DevTypeNameRule::BlankOrEmpty;
    static const QString forbidden = QStringLiteral("[]\r\n");
    if (std::ranges::any_of(name, [](QChar c) { return forbidden.contains(c) || c.isNull(); }))
        return DevTypeNameRule::SectionCharacter;
    if (sameSection(name, DevTypesSection) || sameSection(name, QStringLiteral("Options")))
        return DevTypeNameRule::ReservedSection;
    // Two development types whose names differ only in letter case would
    // share one section of the settings file.
    const auto other = std::ranges::find_if(listed, [&](const QString &listedName) {
        return listedName != name && listedName != renaming && sameSection(listedName, name);
    });
    if (other == listed.end())
        return DevTypeNameRule::None;
    if (twin)
        *twin = *other;
    return DevTypeNameRule::LetterCaseTwin;
}
