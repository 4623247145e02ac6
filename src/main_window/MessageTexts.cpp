/*
 * Looks a numbered message up in the language file and fills its arguments into that text or the
 * built-in fallback.
 */
#include "main_window/MessageTexts.h"

#include "core/MessageFormat.h"
#include "UMisc/UMisc.h"

QString defaultedMessage(const QString &lngFile, const DefaultedMessage &message, const QString &arg1,
                         const QString &arg2)
{
    QString text = ReadIniStr(lngFile, QStringLiteral("Messages"), NumToStr(message.number), QString());
    // An entry that is there but empty also gets the fallback.
    if (text.isEmpty())
        text = QString::fromUtf8(message.fallback);
    return formatMessage(text, arg1, arg2, message.number, lngFile);
}
