#pragma once

#include <QString>
#include <QStringList>

// Settings (INI) files. Every call reads the file as it is on disk now.
QString readIniString(const QString &file, const QString &section, const QString &key, const QString &def);
// readIniString of each key with an empty default, all read at one look at the file.
QStringList readIniValues(const QString &file, const QString &section, const QStringList &keys);
// The profile functions read a value into a buffer of 2048 characters.
constexpr qsizetype MaxIniValueLength = 2047;
// A stored value as readIniString gives it: cut to the profile functions' buffer.
QString shownIniValue(const QString &value);
bool writeIniString(const QString &file, const QString &section, const QString &key, const QString &value);
bool deleteIniKey(const QString &file, const QString &section, const QString &key);
bool eraseIniSection(const QString &file, const QString &section);
