#pragma once

#include <QString>
#include <QtGlobal>

// The process-wide values of the main window, under their established names.
// One instance lives in the main window, so every test starts afresh.
struct AppState {
    QString IniFileName;     // full path of the settings file
    QString LngFileName;     // full path of the language file
    QString TemplatePath;    // template folder, exactly as stored
    QString ActDevType;      // development type the grid shows and is stored under
    QString ActTemplateType; // type of the template entry shown
    QString ActTemplateFile; // file of the template entry shown, relative to TemplatePath
    qint32 DevTypeCount = 0;
    qint32 TemplateCount = 0;

    // A refused settings write is reported once, until a write succeeds or
    // the settings are read again.
    bool settingsRefusalShown = false;
};
