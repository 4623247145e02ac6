#pragma once

#include <QString>

// The files the program works with, as the last load of the settings found
// them: handed read-only to the pages, the picker and the command line, and
// replaced as a whole when the settings are read again.
struct LoadedSettings {
    QString settingsFile;  // full path of the settings file
    QString languageFile;  // full path of the language file
    QString templateFolder; // template folder, exactly as stored
};
