#pragma once

#include "support/TestFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The catalogue the quick picker's tests search: two development types, one
// entry whose template file is missing.
inline const QByteArray PickerSettings = "[Options]\r\n"
                                         "Name=Ada Lovelace\r\n"
                                         "TemplateDir=Template\\\r\n"
                                         "\r\n"
                                         "[DevTypes]\r\n"
                                         "Number=2\r\n"
                                         "DevType1=Letters\r\n"
                                         "DevType2=C++\r\n"
                                         "\r\n"
                                         "[Letters]\r\n"
                                         "Number=3\r\n"
                                         "Template1=Greeting#greeting.txt\r\n"
                                         "Template2=Thanks#thanks.txt\r\n"
                                         "Template3=Gone#gone.txt\r\n"
                                         "\r\n"
                                         "[C++]\r\n"
                                         "Number=1\r\n"
                                         "Template1=Header#header.txt\r\n";

// What the entry Greeting pastes, filled in.
inline const QString PickerGreeting = QStringLiteral("Dear reader,\nyours, Ada Lovelace");

// Writes the settings file, the language file and the templates.
inline void writePickerCatalogue(const TestFolder &folder, const QByteArray &languageFile)
{
    folder.write(QStringLiteral("quorvel.ini"), PickerSettings);
    folder.write(QStringLiteral("quorvel.lng"), languageFile);
    folder.write(QStringLiteral("Template/greeting.txt"), "Dear reader,\r\nyours, %Name");
    folder.write(QStringLiteral("Template/thanks.txt"), "Thank you!");
    folder.write(QStringLiteral("Template/header.txt"), "// header");
}

// The same with the English language file that ships and the about box's
// text: all that the program needs to open its window. False when the
// language file cannot be read.
inline bool writeStartablePickerCatalogue(const TestFolder &folder)
{
    QFile english(sourcePath(QStringLiteral("data/quorvel.lng")));
    if (!english.open(QIODevice::ReadOnly))
        return false;
    writePickerCatalogue(folder, english.readAll());
    folder.copyFromData(QStringLiteral("file_id.diz"));
    return true;
}
