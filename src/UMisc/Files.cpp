/*
 * Tests for regular files and resolves relative names against the current folder.
 */
#include "UMisc.h"

#include <QDir>
#include <QFileInfo>

bool FileThere(const QString &name) { return QFileInfo(name).isFile(); }
QString LocateFile(const QString &name)
{
    const QString path = QDir::current().filePath(name);
    return FileThere(path) ? path : QString();
}
