#pragma once

// The numbered messages of the language file, shown, asked or as text.

#include "language/MessageTable.h"
#include "platform/Dialogs.h"

#include <QString>
#include <QtGlobal>

// Numbered messages of section Messages of the language file. A missing
// language file is reported in an error box; a message the file lacks is
// empty (and not shown) when asked for by number, and its English text when
// asked for by its entry of the message table.
QString languageMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2);
void showLanguageMessage(const QString &lngFile, MessageKind kind, qint32 number, const QString &arg1, const QString &arg2);
int askLanguageMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2);
QString languageMessage(const QString &lngFile, const NumberedMessage &message, const QString &arg1 = {},
                       const QString &arg2 = {});
void showLanguageMessage(const QString &lngFile, MessageKind kind, const NumberedMessage &message, const QString &arg1 = {},
                     const QString &arg2 = {});
int askLanguageMessage(const QString &lngFile, const NumberedMessage &message, const QString &arg1 = {},
                   const QString &arg2 = {});

// The message's text with "%s" filled in, for the program's own controls (the
// status bar, a placeholder): no box, also when the language file is missing.
QString languageMessageText(const QString &lngFile, const NumberedMessage &message, const QString &arg1 = {},
                        const QString &arg2 = {});
