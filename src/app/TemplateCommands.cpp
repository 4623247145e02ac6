#include "app/TemplateCommands.h"

#include "catalogue/CatalogueEntries.h"
#include "core/Files.h"
#include "catalogue/Options.h"
#include "platform/RegionalFormats.h"
#include "catalogue/TemplateFile.h"
#include "core/TextFile.h"
#include "app/UserFolder.h"

#include <QDir>

namespace {

CommandOutput failure(int status, const QString &message)
{
    CommandOutput output;
    output.standardError = QStringLiteral("quorvel: %1\n").arg(message).toUtf8();
    output.exitStatus = status;
    return output;
}

// The settings file's full name; empty when the current folder has none.
QString settingsFile()
{
    return LocateFile(SettingsFileName);
}

CommandOutput missingSettingsFile()
{
    return failure(SettingsProblemExitStatus, QStringLiteral("the settings file \"%1\" was not found in the folder \"%2\".")
                                                  .arg(SettingsFileName, QDir::currentPath()));
}

QString lookupProblem(EntryLookupProblem problem, const EntryName &name, const QString &asked)
{
    switch (problem) {
    case EntryLookupProblem::UnknownDevType:
        if (name.devType.isEmpty())
            return QStringLiteral("\"%1\" names no entry: write the development type, \".\" and the row, as in "
                                  "Letters.2.")
                .arg(asked);
        return QStringLiteral("there is no development type \"%1\" (letter case counts).").arg(name.devType);
    case EntryLookupProblem::NoEntries:
        return QStringLiteral("the development type \"%1\" has no template entries.").arg(name.devType);
    case EntryLookupProblem::None:
        break;
    }
    return {};
}

} // namespace

CommandOutput printEntry(const QString &entryName)
{
    const QString ini = settingsFile();
    if (ini.isEmpty())
        return missingSettingsFile();
    const EntryName name = parseEntryName(entryName);
    const EntryLookup lookup = lookUpEntry(CatalogueStore(ini), name);
    if (lookup.problem != EntryLookupProblem::None)
        return failure(EntryProblemExitStatus, lookupProblem(lookup.problem, name, entryName));

    const CatalogueEntry &entry = lookup.entry;
    const LoadedSettings loaded{ini, {}, readOptions(ini).templateDir};
    const EntryText rendered = renderEntry(loaded, entry.file, regionalShortDate(), regionalLongTime());
    switch (rendered.problem) {
    case EntryTextProblem::None: {
        CommandOutput output;
        output.standardOutput = rendered.text.toUtf8();
        return output;
    }
    case EntryTextProblem::NoFile:
        return failure(EntryProblemExitStatus, QStringLiteral("row %1 of \"%2\" names no template file.")
                                                   .arg(entry.row)
                                                   .arg(entry.devType));
    case EntryTextProblem::NotFound:
    case EntryTextProblem::NotAFile:
        return failure(EntryProblemExitStatus, QStringLiteral("the template file \"%1\" of %2.%3 was not found.")
                                                   .arg(rendered.path, entry.devType)
                                                   .arg(entry.row));
    case EntryTextProblem::OutsideTemplateFolder:
        return failure(EntryProblemExitStatus,
                       QStringLiteral("the template file \"%1\" of %2.%3 lies outside the template folder, so it is "
                                      "not used.")
                           .arg(rendered.path, entry.devType)
                           .arg(entry.row));
    case EntryTextProblem::Unreadable:
        break;
    }
    return failure(EntryProblemExitStatus, rendered.error);
}

CommandOutput listEntries()
{
    const QString ini = settingsFile();
    if (ini.isEmpty())
        return missingSettingsFile();
    QList<CatalogueEntry> entries;
    try {
        entries = allEntries(CatalogueStore(ini));
    } catch (const FileError &error) {
        return failure(SettingsProblemExitStatus, QString::fromUtf8(error.what()));
    }
    CommandOutput output;
    for (const CatalogueEntry &entry : entries) {
        output.standardOutput += QStringList{entry.devType, QString::number(entry.row), entry.type, entry.file}
                                     .join(QLatin1Char('\t'))
                                     .toUtf8();
        output.standardOutput += '\n';
    }
    return output;
}

bool enterUserFolderQuietly(const QString &programFolder, CommandOutput &output)
{
    const QString problem = enterUserFolder(programFolder);
    if (!problem.isEmpty())
        output = failure(SettingsProblemExitStatus, problem);
    return problem.isEmpty();
}
