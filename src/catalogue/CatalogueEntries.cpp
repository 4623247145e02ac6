#include "CatalogueEntries.h"

#include "Characters.h"
#include "IniDocument.h"
#include "Numbers.h"

#include <algorithm>

namespace {

// As the settings functions read a value: cut to this many characters.
constexpr qsizetype MaxValueLength = 2047;
// As the catalogue store counts entries: a hand-written "Number" stops here.
constexpr qint32 MaxCount = 100000;

// The settings file parsed once. Reading a catalogue of 100,000 entries key
// by key through the settings functions, each of which checks the file on
// disk, takes most of a second; this reads the same values.
class SettingsSnapshot {
public:
    explicit SettingsSnapshot(const QString &iniFileName) : m_doc(readFileBytes(iniFileName)) {}

    // A missing or empty key reads as empty.
    QString read(const QString &section, const QString &key) const
    {
        if (!m_doc.isText())
            return {};
        const std::optional<QString> value = m_doc.value(foldIniName(section), foldIniName(key));
        return value ? firstCharacters(*value, MaxValueLength) : QString();
    }

private:
    IniDocument m_doc;
};

} // namespace

QList<CatalogueEntry> allEntries(const CatalogueStore &catalogue)
{
    const QStringList devTypes = catalogue.listOrder();
    const SettingsSnapshot settings(catalogue.fileName());
    QList<CatalogueEntry> result;
    for (const QString &devType : devTypes) {
        const qint32 count = std::min(StrToNum(settings.read(devType, QStringLiteral("Number"))), MaxCount);
        for (qint32 row = 1; row <= count; ++row) {
            const TemplateEntry entry = splitEntry(settings.read(devType, QStringLiteral("Template") + NumToStr(row)));
            result.append({devType, row, entry.type, entry.file});
        }
    }
    return result;
}

EntryName parseEntryName(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    // The row number is read from at most 255 characters, as AutoCopy reads it.
    return {text.left(dot), StrToNum(text.mid(dot + 1, 255))};
}

EntryLookup lookUpEntry(const CatalogueStore &catalogue, const EntryName &name)
{
    EntryLookup lookup;
    if (name.devType.isEmpty() || !catalogue.listOrder().contains(name.devType)) {
        lookup.problem = EntryLookupProblem::UnknownDevType;
        return lookup;
    }
    const QList<TemplateEntry> entries = catalogue.entries(name.devType);
    if (entries.isEmpty()) {
        lookup.problem = EntryLookupProblem::NoEntries;
        return lookup;
    }
    const qint32 row = std::clamp<qint32>(name.row, 1, qint32(entries.size()));
    const TemplateEntry &entry = entries[row - 1];
    lookup.entry = {name.devType, row, entry.type, entry.file};
    return lookup;
}
