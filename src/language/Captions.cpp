/*
 * Finds a caption's text in the language file, first under its key, then under orKey where one is
 * set, and falls back on the built-in English text.
 */
#include "language/CaptionTable.h"

#include "core/ini/IniAccess.h"

QString captionText(const QString &lngFile, const LanguageCaption &caption)
{
    const QString section = QString::fromLatin1(caption.section);
    QString text = readIniString(lngFile, section, QString::fromLatin1(caption.key), {});
    if (text.isEmpty() && caption.orKey)
        text = readIniString(lngFile, section, QString::fromLatin1(caption.orKey), {});
    return text.isEmpty() ? QString::fromUtf8(caption.english) : text;
}
