#pragma once

#include <QString>

// Settings (INI) files. Every call reads the file as it is on disk now.
QString ReadIniStr(const QString &file, const QString &section, const QString &key, const QString &def);
bool WriteIniStr(const QString &file, const QString &section, const QString &key, const QString &value);
bool DeleteIniKey(const QString &file, const QString &section, const QString &key);
bool EraseIniSection(const QString &file, const QString &section);
