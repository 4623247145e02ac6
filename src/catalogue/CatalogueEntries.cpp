/*
 * Lists the whole catalogue as rows and finds the one row that a name such as "Letters.2" means.
 * parseEntryName only splits the text; lookUpEntry then takes its result to the store. Rows count
 * from 1 but the lists from 0, so both readers convert. lookUpEntry does not look at rowIsNumber:
 * for "Letters.x" the row stays 0 and would select the first entry, so a caller that minds must
 * test the flag first.
 */
#include "catalogue/CatalogueEntries.h"

#include "catalogue/CatalogueReading.h"
#include "core/text/Characters.h"
#include "core/ini/IniFile.h"
#include "core/text/TextFile.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

QString catalogueReadProblemText(const QString &file, SettingsFileProblem problem)
{
    return QStringLiteral("Cannot read \"%1\": it %2.").arg(file, describeSettingsFileProblem(problem));
}

QList<CatalogueEntry> allEntries(const CatalogueStore &catalogue)
{
    // A file that cannot be read would otherwise read as a catalogue without
    // entries.
    const SettingsFileProblem problem = settingsFileProblem(catalogue.fileName());
    if (problem != SettingsFileProblem::None)
        throw FileError(catalogueReadProblemText(catalogue.fileName(), problem).toStdString());
    QList<CatalogueEntry> result;
    IniStore::readDocument(catalogue.fileName(), [&](const IniDocument &doc) {
        QStringList devTypes = storedDevTypes(doc);
        sortInListOrder(devTypes);
        for (const QString &devType : std::as_const(devTypes)) {
            // A missing key before the last one still yields an entry, an empty one, so row 3
            // stays "Template3" even without a "Template2".
            const QList<TemplateEntry> entries = sectionEntries(doc, devType);
            for (qsizetype i = 0; i < entries.size(); ++i)
                result.append({devType, qint32(i + 1), entries[i].type, entries[i].file});
        }
    });
    return result;
}

EntryName parseEntryName(const QString &text)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    EntryName name;
    name.devType = text.left(dot);
    name.rowText = text.mid(dot + 1);
    // \z, unlike $, also refuses a line break after the digits.
    static const QRegularExpression wholeNumber(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    name.rowIsNumber = wholeNumber.match(name.rowText).hasMatch();
    if (!name.rowIsNumber)
        return name;
    // A number beyond what a row can be counts as the largest or smallest.
    bool fits = false;
    // "99999999999" fits here and is clamped to 2147483647 below; a number too long even for 64
    // bits goes by its sign.
    const qlonglong row = name.rowText.toLongLong(&fits);
    if (!fits)
        name.row = name.rowText.startsWith(QLatin1Char('-')) ? std::numeric_limits<qint32>::min()
                                                             : std::numeric_limits<qint32>::max();
    else
        name.row = qint32(std::clamp<qlonglong>(row, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    return name;
}

EntryLookup lookUpEntry(const CatalogueStore &catalogue, const EntryName &name)
{
    EntryLookup lookup;
    // Whether it is listed does not depend on the order: the list is not
    // sorted for it.
    if (name.devType.isEmpty() || !catalogue.devTypes().contains(name.devType)) {
        lookup.problem = EntryLookupProblem::UnknownDevType;
        return lookup;
    }
    const QList<TemplateEntry> entries = catalogue.entries(name.devType);
    // Must come before the clamp, whose upper bound would be 0, below its lower bound of 1.
    if (entries.isEmpty()) {
        lookup.problem = EntryLookupProblem::NoEntries;
        return lookup;
    }
    // With three entries, -5 gives 1 and 9 gives 3; the result holds this row, not the one asked
    // for.
    const qint32 row = std::clamp<qint32>(name.row, 1, qint32(entries.size()));
    const TemplateEntry &entry = entries[row - 1];
    lookup.entry = {name.devType, row, entry.type, entry.file};
    return lookup;
}
