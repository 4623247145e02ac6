/*
 * Answers settings-file calls without touching a file: a read gives back the caller's default, and
 * a change reports false.
 */
#include "UMisc.h"

// Stand-ins until the settings-file engine lands.
QString ReadIniStr(const QString &, const QString &, const QString &, const QString &def) { return def; }
bool WriteIniStr(const QString &, const QString &, const QString &, const QString &) { return false; }
bool DeleteIniKey(const QString &, const QString &, const QString &) { return false; }
bool EraseIniSection(const QString &, const QString &) { return false; }
