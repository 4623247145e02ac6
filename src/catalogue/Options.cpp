/*
 * Reads and writes the "Options" section of an INI file and joins template paths. Reading builds a
 * fresh Options from the file on each call, with nothing cached here. Writing covers only part of
 * that structure, grouped into one commit, and the hotkey has its own pair of functions. Both
 * writers compare with the stored value before touching an optional key.
 */
#include "catalogue/Options.h"

#include "core/ini/IniAccess.h"
#include "core/ini/IniFile.h"

namespace {

const QString Section = QStringLiteral("Options");
const QString HotkeyKey = QStringLiteral("Hotkey");

QString read(const QString &ini, const char *key, const QString &def = {})
{
    return readIniString(ini, Section, QString::fromLatin1(key), def);
}

} // namespace

Options readOptions(const QString &iniFileName)
{
    Options options;
    options.name = read(iniFileName, "Name");
    options.eMail = read(iniFileName, "EMail");
    options.webSite = read(iniFileName, "WebSite");
    // The defaults passed here and below keep a missing key from giving an empty folder, file name
    // or switch.
    options.templateDir = read(iniFileName, "TemplateDir", DefaultTemplateDir);
    options.languageFile = read(iniFileName, "LanguageFile", DefaultLanguageFile);
    // Only the exact text "1" turns the switch on; "true", "01" or a missing key leaves it off.
    options.replaceAuthorInfo = read(iniFileName, "TemplateReplaceAuthorInfo") == QLatin1String("1");
    options.keepPasteOnClipboard = readKeepPasteOnClipboard(iniFileName);
    options.autoCopy = read(iniFileName, "AutoCopy");
    options.dateSwitch = read(iniFileName, "Date", QStringLiteral("0"));
    options.timeSwitch = read(iniFileName, "Time", QStringLiteral("0"));
    return options;
}

bool readKeepPasteOnClipboard(const QString &iniFileName)
{
    return read(iniFileName, "KeepPasteOnClipboard") == QLatin1String("1");
}

bool writeOptions(const QString &iniFileName, const Options &options)
{
    // The date, time and autoCopy values are read by readOptions but not stored here, so changing
    // them in the structure has no effect on the file.
    const std::pair<const char *, QString> values[] = {
        {"Name", options.name},
        {"EMail", options.eMail},
        {"WebSite", options.webSite},
        {"TemplateDir", options.templateDir},
        {"TemplateReplaceAuthorInfo", options.replaceAuthorInfo ? QStringLiteral("1") : QStringLiteral("0")},
        {"LanguageFile", options.languageFile},
    };
    IniWriteGroup group(iniFileName);
    bool accepted = true;
    // The write stands to the left of &&, so one refused key does not keep the following ones from
    // being tried, yet the refusal stays in accepted.
    for (const auto &[key, value] : values)
        accepted = writeIniString(iniFileName, Section, QString::fromLatin1(key), value) && accepted;
    // Written only when changed, as a file that never had the key keeps
    // the default without it.
    if (readKeepPasteOnClipboard(iniFileName) != options.keepPasteOnClipboard)
        accepted = writeIniString(iniFileName, Section, QStringLiteral("KeepPasteOnClipboard"),
                               options.keepPasteOnClipboard ? QStringLiteral("1") : QStringLiteral("0")) &&
                   accepted;
    // The commit comes first so that it runs even when accepted is already false.
    return group.commit() && accepted;
}

QString templateFilePath(const QString &templateDir, const QString &fileName)
{
    // An empty folder adds no separator, since "/" in front would turn a relative name into an
    // absolute path. "Template/" with "a.txt" gives "Template/a.txt", and so does "Template".
    if (templateDir.isEmpty() || templateDir.endsWith(QLatin1Char('/')) || templateDir.endsWith(QLatin1Char('\\')))
        return templateDir + fileName;
    return templateDir + QLatin1Char('/') + fileName;
}

QString readHotkeyOption(const QString &iniFileName)
{
    // Only an absent key takes the default; a stored empty value stays empty, which is how the
    // hotkey is kept off.
    return IniStore::read(iniFileName, Section, HotkeyKey).value_or(DefaultHotkey).trimmed();
}

bool writeHotkeyOption(const QString &iniFileName, const QString &hotkey)
{
    // The comparison uses the value as read: storing the default in a file without the key writes
    // nothing, and neither does a difference only in surrounding spaces.
    if (readHotkeyOption(iniFileName) == hotkey)
        return true;
    return writeIniString(iniFileName, Section, HotkeyKey, hotkey);
}
