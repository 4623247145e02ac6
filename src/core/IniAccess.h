#pragma once

#include <QString>
#include <QStringList>

// Settings (INI) files. Every call reads the file as it is on disk now.
QString ReadIniStr(const QString &file, const QString &section, const QString &key, const QString &def);
// ReadIniStr of each key with an empty default, all read at one look at the file.
QStringList readIniValues(const QString &file, const QString &section, const QStringList &keys);
bool WriteIniStr(const QString &file, const QString &section, const QString &key, const QString &value);
bool DeleteIniKey(const QString &file, const QString &section, const QString &key);
bool EraseIniSection(const QString &file, const QString &section);
