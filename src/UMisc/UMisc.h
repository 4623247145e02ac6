#pragma once

// The utility module: settings-file access, number conversion, file tests and
// the numbered messages of the language file.

#include "Dialogs.h"

#include <QString>
#include <QtGlobal>

// Settings (INI) files. Every call reads the file as it is on disk now.
QString ReadIniStr(const QString &file, const QString &section, const QString &key, const QString &def);
bool WriteIniStr(const QString &file, const QString &section, const QString &key, const QString &value);
bool DeleteIniKey(const QString &file, const QString &section, const QString &key);
bool EraseIniSection(const QString &file, const QString &section);

// Decimal text of a number, and the number at the start of a text.
QString NumToStr(qint32 value);
qint32 StrToNum(const QString &text);

// True only for an existing regular file; a relative name is taken against
// the current folder.
bool FileThere(const QString &name);
// The name made absolute against the current folder, or empty when no such
// file exists. A "\" in the name is a folder separator.
QString LocateFile(const QString &name);

// Numbered messages of section Messages of the language file.
QString GetLangMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2);
void ShowLangMessage(const QString &lngFile, MessageKind kind, qint32 number, const QString &arg1, const QString &arg2);
int AskLangMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2);

// One press and release of a virtual key with modifier keys held. shift:
// bit 0 Shift, bit 1 Alt, bit 2 Ctrl; extended marks the key's own events
// as extended-key events.
void SendKeyStroke(quint16 key, quint8 shift, bool extended);
