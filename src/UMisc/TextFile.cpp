/*
 * Reads whole files and converts between bytes and text, in UTF-8 whichever encoding is passed in.
 * A file that does not open throws FileError, which readTextFile lets through to its caller.
 */
#include "TextFile.h"

#include <QFile>

DecodedText decodeText(const QByteArray &bytes) { return {QString::fromUtf8(bytes), TextEncoding::Utf8}; }
QByteArray encodeText(const QString &text, TextEncoding, TextEncoding *used)
{
    // used may be null when the caller has no need of it.
    if (used)
        *used = TextEncoding::Utf8;
    return text.toUtf8();
}
QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(("Cannot read " + path).toStdString());
    return file.readAll();
}
DecodedText readTextFile(const QString &path) { return decodeText(readFileBytes(path)); }
QString toLocalSeparators(const QString &storedName)
{
    QString name = storedName;
    return name.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
