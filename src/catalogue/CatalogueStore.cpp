#include "catalogue/CatalogueStore.h"

#include "core/Characters.h"
#include "core/IniAccess.h"
#include "core/IniFile.h"
#include "core/Numbers.h"

#include <QHash>

#include <algorithm>
#include <ranges>
#include <optional>

namespace {

const QString DevTypesSection = QStringLiteral("DevTypes");
const QString NumberKey = QStringLiteral("Number");
const QString StandardKey = QStringLiteral("Standard");
const QString CommentKey = QStringLiteral("Comment");
constexpr qsizetype MaxFileNameLength = 255;

// A "Number" written by hand can be absurd. No catalogue holds more than
// MaxCount entries, and a larger count would freeze the program filling the
// list or grid, so the count stops there.
constexpr qint32 MaxCount = 100000;

QString devTypeKey(qint32 k)
{
    return QStringLiteral("DevType") + NumToStr(k);
}

QString templateKey(qint32 r)
{
    return QStringLiteral("Template") + NumToStr(r);
}

QString joined(const TemplateEntry &entry)
{
    return entry.type + QLatin1Char('#') + entry.file;
}

bool sameSection(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// Collects the writes of one command and makes them in one replacement of
// the file. The key edits of one section in a row are made together, in one
// pass over the file instead of one per key.
class CatalogueWrites {
public:
    explicit CatalogueWrites(const QString &ini) : m_ini(ini), m_group(ini) {}

    void write(const QString &section, const QString &key, const QString &value) { edit(section, {key, value}); }
    void remove(const QString &section, const QString &key) { edit(section, {key, std::nullopt}); }
    void erase(const QString &section)
    {
        flush();
        m_accepted = EraseIniSection(m_ini, section) && m_accepted;
    }
    // Replacing the file can still fail (a full disk), and that loses the
    // writes as a refused write does.
    WriteResult commit()
    {
        flush();
        return m_group.commit() && m_accepted ? WriteResult::Written : WriteResult::Refused;
    }

private:
    void edit(const QString &section, IniKeyEdit keyEdit)
    {
        if (!m_edits.isEmpty() && section != m_section)
            flush();
        m_section = section;
        m_edits.append(std::move(keyEdit));
    }
    void flush()
    {
        if (m_edits.isEmpty())
            return;
        m_accepted = IniStore::editSection(m_ini, m_section, m_edits) && m_accepted;
        m_edits.clear();
    }

    const QString &m_ini;
    IniWriteGroup m_group;
    bool m_accepted = true;
    QString m_section;
    QList<IniKeyEdit> m_edits;
};

TemplateEntry splitEntry(const QString &value)
{
    const qsizetype hash = value.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {{}, firstCharacters(value, MaxFileNameLength)};
    return {value.left(hash), firstCharacters(QStringView(value).mid(hash + 1), MaxFileNameLength)};
}

QString CatalogueStore::read(const QString &section, const QString &key) const
{
    return ReadIniStr(m_ini, section, key, {});
}

qint32 CatalogueStore::devTypeCount() const
{
    return std::min(StrToNum(read(DevTypesSection, NumberKey)), MaxCount);
}

QStringList CatalogueStore::devTypes() const
{
    QStringList keys;
    const qint32 count = devTypeCount();
    keys.reserve(std::max(count, 0));
    for (qint32 k = 1; k <= count; ++k)
        keys.append(devTypeKey(k));
    return readIniValues(m_ini, DevTypesSection, keys);
}

QStringList CatalogueStore::listOrder() const
{
    QStringList names = devTypes();
    // The same order as inserting one by one, each after its equals.
    sortInListOrder(names);
    return names;
}

qint32 CatalogueStore::standard() const
{
    return StrToNum(read(DevTypesSection, StandardKey));
}

QString CatalogueStore::comment(const QString &devType) const
{
    return read(devType, CommentKey);
}

qint32 CatalogueStore::entryCount(const QString &devType) const
{
    return std::min(StrToNum(read(devType, NumberKey)), MaxCount);
}

QList<TemplateEntry> CatalogueStore::entries(const QString &devType) const
{
    QStringList keys;
    const qint32 count = entryCount(devType);
    keys.reserve(std::max(count, 0));
    for (qint32 r = 1; r <= count; ++r)
        keys.append(templateKey(r));
    QList<TemplateEntry> result;
    result.reserve(keys.size());
    for (const QString &value : readIniValues(m_ini, devType, keys))
        result.append(splitEntry(value));
    return result;
}

qint32 CatalogueStore::devTypeNumber(const QString &name) const
{
    return qint32(devTypes().indexOf(name) + 1);
}

qint32 GetDevTypeNumber(const QString &iniFileName, const QString &name)
{
    return CatalogueStore(iniFileName).devTypeNumber(name);
}

WriteResult CatalogueStore::storeEntries(const QString &section, const QList<TemplateEntry> &rows)
{
    // Without a development type (after a deletion) there is no section to
    // store into; writing one would bring back a section of a deleted name.
    if (section.isEmpty())
        return WriteResult::Unchanged;

    const qint32 oldCount = entryCount(section);
    QStringList stored;
    for (qint32 r = 1; r <= oldCount; ++r)
        stored.append(read(section, templateKey(r)));
    // A row still as it was read is left alone, also one without a type (an
    // entry stored without "#"), which the rules below would delete.
    const auto unchanged = [&](qint32 r) { return r <= oldCount && splitEntry(stored[r - 1]) == rows[r - 1]; };
    if (rows.size() == oldCount && std::ranges::all_of(std::views::iota(1, oldCount + 1), unchanged))
        return WriteResult::Unchanged;

    // Entries stored without a type, by the file name they show: a row that
    // shows one after the rows above it moved keeps it as it was stored.
    QHash<QString, QString> storedWithoutType;
    for (const QString &value : std::as_const(stored)) {
        const TemplateEntry entry = splitEntry(value);
        if (entry.type.isEmpty() && !entry.file.isEmpty())
            storedWithoutType.insert(entry.file, value);
    }
    const auto keptValue = [&](qint32 r) -> std::optional<QString> {
        if (unchanged(r))
            return stored[r - 1];
        const TemplateEntry &row = rows[r - 1];
        if (!row.type.isEmpty() || !storedWithoutType.contains(row.file))
            return std::nullopt;
        return storedWithoutType.value(row.file);
    };

    const bool noEntries = rows.size() == 1 && rows.first().type.isEmpty() && !keptValue(1);
    const qint32 newCount = noEntries ? 0 : qint32(rows.size());
    const auto newValue = [&](qint32 r) -> std::optional<QString> {
        if (r > newCount)
            return std::nullopt;
        if (const std::optional<QString> kept = keptValue(r))
            return kept;
        if (rows[r - 1].type.isEmpty())
            return std::nullopt;
        return joined(rows[r - 1]);
    };

    // Only the keys that change are written, in the order of the steps above.
    struct Change {
        QString key;
        std::optional<QString> value; // none: delete the key
    };
    QList<Change> changes;
    for (qint32 r = 1; r <= oldCount; ++r) {
        if (!newValue(r) && !stored[r - 1].isEmpty())
            changes.append({templateKey(r), std::nullopt});
    }
    // "Number" counts as it is read everywhere: a missing key is 0 too.
    if (oldCount != newCount)
        changes.append({NumberKey, NumToStr(newCount)});
    for (qint32 r = 1; r <= newCount; ++r) {
        const std::optional<QString> value = newValue(r);
        if (!value)
            continue;
        const QString old = r <= oldCount ? stored[r - 1] : read(section, templateKey(r));
        if (old != *value)
            changes.append({templateKey(r), *value});
    }
    if (changes.isEmpty())
        return WriteResult::Unchanged;

    CatalogueWrites writes(m_ini);
    for (const Change &change : std::as_const(changes)) {
        if (change.value)
            writes.write(section, change.key, *change.value);
        else
            writes.remove(section, change.key);
    }
    return writes.commit();
}

void CatalogueStore::writeSection(CatalogueWrites &writes, const QString &section, const QList<TemplateEntry> &rows,
                                  const QString &comment) const
{
    for (qint32 r = 1; r <= rows.size(); ++r)
        writes.write(section, templateKey(r), joined(rows[r - 1]));
    writes.write(section, NumberKey, NumToStr(qint32(rows.size())));
    writes.write(section, CommentKey, comment);
}

void CatalogueStore::appendDevType(CatalogueWrites &writes, const QString &name) const
{
    const qint32 m = devTypeCount() + 1;
    writes.write(DevTypesSection, devTypeKey(m), name);
    writes.write(DevTypesSection, NumberKey, NumToStr(m));
}

void CatalogueStore::pointStandardAt(CatalogueWrites &writes, const QString &devType, QStringList storedNames) const
{
    if (devType.isEmpty())
        return;
    sortInListOrder(storedNames);
    const qsizetype position = storedNames.indexOf(devType);
    if (position < 0)
        writes.remove(DevTypesSection, StandardKey);
    else
        writes.write(DevTypesSection, StandardKey, NumToStr(qint32(position + 1)));
}

QString CatalogueStore::standardDevType() const
{
    const QStringList list = listOrder();
    const qint32 position = standard();
    return position >= 1 && position <= list.size() ? list[position - 1] : QString();
}

WriteResult CatalogueStore::addDevType(const QString &name)
{
    const QString standardType = standardDevType();
    const QStringList after = devTypes() << name;
    CatalogueWrites writes(m_ini);
    appendDevType(writes, name);
    pointStandardAt(writes, standardType, after);
    return writes.commit();
}

WriteResult CatalogueStore::renameDevType(qint32 k, const QString &oldName, const QString &newName,
                                          const QList<TemplateEntry> &rows, const QString &comment)
{
    const QString standardType = standardDevType();
    const bool othersUseOldSection = std::ranges::any_of(devTypes(), [&](const QString &name) {
        return name != oldName && sameSection(name, oldName);
    });
    QStringList after = devTypes();
    after[k - 1] = newName;
    CatalogueWrites writes(m_ini);
    writeSection(writes, newName, rows, comment);
    // Another letter case of the same name shares its section: erasing the
    // old one would erase what was just written.
    if (!sameSection(oldName, newName) && !othersUseOldSection)
        writes.erase(oldName);
    writes.write(DevTypesSection, devTypeKey(k), newName);
    pointStandardAt(writes, standardType == oldName ? newName : standardType, after);
    return writes.commit();
}

WriteResult CatalogueStore::copyDevType(const QString &name, bool addToList, const QList<TemplateEntry> &rows,
                                        const QString &comment)
{
    const QString standardType = standardDevType();
    QStringList after = devTypes();
    if (addToList)
        after.append(name);
    CatalogueWrites writes(m_ini);
    writeSection(writes, name, rows, comment);
    if (addToList)
        appendDevType(writes, name);
    pointStandardAt(writes, standardType, after);
    return writes.commit();
}

WriteResult CatalogueStore::deleteDevType(const QString &name, const QStringList &remaining)
{
    const QString standardType = standardDevType();
    const qint32 k = devTypeNumber(name);
    CatalogueWrites writes(m_ini);
    // A catalogue edited by hand may list two letter cases of one name, which
    // share one section: it stays while one of them is listed.
    if (std::ranges::none_of(remaining, [&](const QString &other) { return sameSection(other, name); }))
        writes.erase(name);
    if (k > 0)
        writes.remove(DevTypesSection, devTypeKey(k));
    const qint32 m = qint32(remaining.size());
    writes.write(DevTypesSection, NumberKey, NumToStr(m));
    if (m != 0) {
        for (qint32 i = 1; i <= m + 1; ++i)
            writes.remove(DevTypesSection, devTypeKey(i));
        for (qint32 j = 1; j <= m; ++j)
            writes.write(DevTypesSection, devTypeKey(j), remaining[j - 1]);
    }
    pointStandardAt(writes, standardType, remaining);
    return writes.commit();
}

WriteResult CatalogueStore::setStandardDevType(const QString &devType)
{
    // Its place in the sorted list: the names that sort before it.
    const QStringList names = devTypes();
    const qsizetype position = names.contains(devType)
        ? std::ranges::count_if(names, [&](const QString &name) { return listOrderLess(name, devType); })
        : -1;
    if (position < 0 || standard() == position + 1)
        return WriteResult::Unchanged;
    CatalogueWrites writes(m_ini);
    writes.write(DevTypesSection, StandardKey, NumToStr(qint32(position + 1)));
    return writes.commit();
}

bool devTypeNameAllowed(const QString &name, const QStringList &listed, const QString &renaming)
{
    if (name.trimmed().isEmpty() || name.front().isSpace() || name.back().isSpace())
        return false;
    static const QString forbidden = QStringLiteral("[]\r\n");
    if (std::ranges::any_of(name, [](QChar c) { return forbidden.contains(c) || c.isNull(); }))
        return false;
    if (sameSection(name, DevTypesSection) || sameSection(name, QStringLiteral("Options")))
        return false;
    // Two development types whose names differ only in letter case would
    // share one section of the settings file.
    return std::ranges::none_of(listed, [&](const QString &other) {
        return other != name && other != renaming && sameSection(other, name);
    });
}
