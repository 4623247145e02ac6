#pragma once

#include <QString>

// The files the program works with, as the last load of the settings found
// them: handed read-only to the pages, the picker and the command line, and
// replaced as a whole when the settings are read again.
struct LoadedSettings {
    QString IniFileName;  // full path of the settings file
    QString LngFileName;  // full path of the language file
    QString TemplatePath; // template folder, exactly as stored
};
