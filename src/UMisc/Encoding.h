#pragma once

// Byte-level helpers for the two encodings text files come in: UTF-8 and
// Windows-1252. Shared by the settings-file engine and the text-file reader.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);
bool hasNonAscii(QByteArrayView bytes);
bool startsWithUtf8Bom(QByteArrayView bytes);

// Windows-1252 is a single-byte code; its five unassigned bytes map to the C1
// controls of the same value, so that every file round-trips unchanged.
QString decodeWindows1252(QByteArrayView bytes);
// False when the text holds a character Windows-1252 has no byte for.
bool encodeWindows1252(QStringView text, QByteArray *out);
