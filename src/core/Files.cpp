/*
 * Resolves file names against the disk: locateFile builds an absolute path and isExistingFile then
 * decides whether it counts.
 */
#include "core/Files.h"

#include "core/text/TextFile.h"

#include <QDir>

#include <sys/stat.h>

bool isExistingFile(const QString &name)
{
    const QByteArray path = localFileName(name);
    struct stat info {};
    // stat follows links, so a link to a regular file passes; a folder fails.
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QString locateFile(const QString &name)
{
    QString path = toLocalSeparators(name);
    if (!path.startsWith(QLatin1Char('/'))) {
        QString folder = QDir::currentPath();
        // Only the root already ends in a slash: "a.txt" there gives "/a.txt".
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        path = folder + path;
    }
    return isExistingFile(path) ? path : QString();
}
