#pragma once

// The utility module: settings-file access, number conversion, file tests,
// the numbered messages of the language file and the key-stroke sender.

#include "platform/Dialogs.h"
#include "core/Files.h"
#include "core/IniAccess.h"
#include "core/Numbers.h"

#include <QString>
#include <QtGlobal>

// Numbered messages of section Messages of the language file.
QString GetLangMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2);
void ShowLangMessage(const QString &lngFile, MessageKind kind, qint32 number, const QString &arg1, const QString &arg2);
int AskLangMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2);

// One press and release of a virtual key with modifier keys held. shift:
// bit 0 Shift, bit 1 Alt, bit 2 Ctrl; extended marks the key's own events
// as extended-key events.
void SendKeyStroke(quint16 key, quint8 shift, bool extended);
