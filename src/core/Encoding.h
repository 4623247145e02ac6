#pragma once

// Byte-level helpers for the two encodings text files come in: UTF-8 and
// Windows-1252. Shared by the settings-file engine and the text-file reader.

#include "Utf8.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

inline bool isValidUtf8(QByteArrayView bytes)
{
    return isValidUtf8(reinterpret_cast<const unsigned char *>(bytes.data()), std::size_t(bytes.size()));
}
bool hasNonAscii(QByteArrayView bytes);
bool startsWithUtf8Bom(QByteArrayView bytes);

// Windows-1252 is a single-byte code; its five unassigned bytes map to the C1
// controls of the same value, so that every file round-trips unchanged.
QString decodeWindows1252(QByteArrayView bytes);
// False when the text holds a character Windows-1252 has no byte for.
bool encodeWindows1252(QStringView text, QByteArray *out);
