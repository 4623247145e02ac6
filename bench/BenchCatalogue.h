#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A catalogue of one development type with one entry, whose template is one
// character; the settings file's path.
inline QString writeBenchCatalogue(const QTemporaryDir &folder)
{
    QDir(folder.path()).mkpath(QStringLiteral("Template"));
    QFile templateFile(folder.filePath(QStringLiteral("Template/x.txt")));
    templateFile.open(QIODevice::WriteOnly);
    templateFile.write("x");
    const QString settings = folder.filePath(QStringLiteral("quorvel.ini"));
    QFile file(settings);
    file.open(QIODevice::WriteOnly);
    file.write("[DevTypes]\r\nNumber=1\r\nDevType1=Bench\r\n\r\n[Bench]\r\nNumber=1\r\nTemplate1=X#x.txt\r\n");
    return settings;
}
