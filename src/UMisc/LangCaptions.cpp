/*
 * Looks for a caption under key, then orKey, then takes the English text. An empty entry counts as
 * missing, so a file cannot blank a caption.
 */
#include "UMisc/LangCaptionTable.h"

#include "core/IniAccess.h"

QString GetLangCaption(const QString &lngFile, const LangCaption &caption)
{
    const QString section = QString::fromLatin1(caption.section);
    QString text = ReadIniStr(lngFile, section, QString::fromLatin1(caption.key), {});
    if (text.isEmpty() && caption.orKey)
        text = ReadIniStr(lngFile, section, QString::fromLatin1(caption.orKey), {});
    return text.isEmpty() ? QString::fromUtf8(caption.english) : text;
}
