#pragma once

#include <QString>

// The options of section "Options" of the settings file, as stored. Every
// value is read at the moment of use; a missing or empty key reads as empty,
// except where a default is named.
struct Options {
    QString name;
    QString eMail;
    QString webSite;
    QString templateDir;       // "Template/" when missing
    QString languageFile;      // "quorvel.lng" when missing
    bool replaceAuthorInfo = false;
    // A paste leaves the template on the clipboard instead of giving back
    // what it held before.
    bool keepPasteOnClipboard = false;
    QString autoCopy;
    QString dateSwitch;        // "0" when missing
    QString timeSwitch;        // "0" when missing
};

// The key combination that opens the quick picker from any program, in
// QKeySequence's portable text ("Ctrl+Alt+Space"); stored as "Hotkey". A
// missing key gives the default; a stored empty value turns the hotkey off.
inline const QString DefaultHotkey = QStringLiteral("Ctrl+Alt+Space");
QString readHotkeyOption(const QString &iniFileName);
// Stores it unless the settings file already gives that value; false when
// the settings file refused it.
bool writeHotkeyOption(const QString &iniFileName, const QString &hotkey);

// The settings file, found in the current folder: the options and the whole
// catalogue.
inline const QString SettingsFileName = QStringLiteral("quorvel.ini");

// The author's name where the Name option is missing or empty.
inline const QString DefaultAuthorName = QStringLiteral("Author");

inline const QString DefaultTemplateDir = QStringLiteral("Template/");
inline const QString DefaultLanguageFile = QStringLiteral("quorvel.lng");

Options readOptions(const QString &iniFileName);
// The one option a paste reads, read alone.
bool readKeepPasteOnClipboard(const QString &iniFileName);

// Stores what the Options page edits (author data, template folder, language
// file, placeholder switch, what a paste leaves on the clipboard) in one
// replacement of the file; false when the settings file refused it.
bool writeOptions(const QString &iniFileName, const Options &options);

// The path of a template file in the template folder. A folder stored without
// a trailing "/" or "\" (as typed on the Options page) is joined with "/".
QString templateFilePath(const QString &templateDir, const QString &fileName);
