#include "catalogue/CatalogueEntries.h"

#include "core/Numbers.h"
#include "core/SettingsFileProblem.h"
#include "core/TextFile.h"

#include <algorithm>

QList<CatalogueEntry> allEntries(const CatalogueStore &catalogue)
{
    // A file that cannot be read would otherwise read as a catalogue without
    // entries.
    const SettingsFileProblem problem = settingsFileProblem(catalogue.fileName());
    if (problem != SettingsFileProblem::None) {
        throw FileError(QStringLiteral("Cannot read \"%1\": it %2.")
                            .arg(catalogue.fileName(), describeSettingsFileProblem(problem))
                            .toStdString());
    }
    QList<CatalogueEntry> result;
    for (const QString &devType : catalogue.listOrder()) {
        const QList<TemplateEntry> entries = catalogue.entries(devType);
        for (qsizetype i = 0; i < entries.size(); ++i)
            result.append({devType, qint32(i + 1), entries[i].type, entries[i].file});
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
