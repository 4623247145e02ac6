#pragma once

// The utility module: settings-file access, number conversion, file tests,
// the numbered messages of the language file and the key-stroke sender.

#include "platform/Dialogs.h"
#include "core/Files.h"
#include "core/IniAccess.h"
#include "core/Numbers.h"
#include "UMisc/LangMessageTable.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// Numbered messages of section Messages of the language file. A missing
// language file is reported in an error box; a message the file lacks is
// empty (and not shown) when asked for by number, and its English text when
// asked for by its entry of the message table.
QString GetLangMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2);
void ShowLangMessage(const QString &lngFile, MessageKind kind, qint32 number, const QString &arg1, const QString &arg2);
int AskLangMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2);
QString GetLangMessage(const QString &lngFile, const LangMessage &message, const QString &arg1 = {},
                       const QString &arg2 = {});
void ShowLangMessage(const QString &lngFile, MessageKind kind, const LangMessage &message, const QString &arg1 = {},
                     const QString &arg2 = {});
int AskLangMessage(const QString &lngFile, const LangMessage &message, const QString &arg1 = {},
                   const QString &arg2 = {});

// The message's text with "%s" filled in, for the program's own controls (the
// status bar, a placeholder): no box, also when the language file is missing.
QString langMessageText(const QString &lngFile, const LangMessage &message, const QString &arg1 = {},
                        const QString &arg2 = {});

// One press and release of a virtual key with modifier keys held. shift:
// bit 0 Shift, bit 1 Alt, bit 2 Ctrl; extended marks the key's own events
// as extended-key events.
void SendKeyStroke(quint16 key, quint8 shift, bool extended);

// One key event of a stroke.
struct StrokeKey {
    quint16 virtualKey;
    bool extended;
    bool up;
};
// The events of that stroke, in order: the modifier keys down (Ctrl, Shift,
// Alt), the key down and up, the modifier keys up in the reverse order.
QList<StrokeKey> keysOfStroke(quint16 key, quint8 shift, bool extended);
