#pragma once

// Byte-level helpers for the two encodings text files come in: UTF-8 and
// Windows-1252. Shared by the settings-file engine and the text-file reader.

#include "core/text/Utf8.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

inline bool isValidUtf8(QByteArrayView bytes)
{
    return isValidUtf8(reinterpret_cast<const unsigned char *>(bytes.data()), std::size_t(bytes.size()));
}
bool hasNonAscii(QByteArrayView bytes);
// Whether the bytes are ASCII without NUL: most settings files are, and then
// they need no search for NUL nor UTF-8 check.
bool isAsciiWithoutNul(QByteArrayView bytes);
bool startsWithUtf8Bom(QByteArrayView bytes);

// UTF-8 text with every character kept, a leading U+FEFF as well (Qt's own
// decoder drops it as a byte order mark).
QString decodeUtf8(QByteArrayView bytes);
// False when the text holds a surrogate without its partner, which no
// encoding can store.
bool isWellFormedUtf16(QStringView text);

enum class ByteOrder { LittleEndian, BigEndian };
// The byte order a UTF-16 byte order mark at the start names, if any.
std::optional<ByteOrder> utf16BomOrder(QByteArrayView bytes);
// UTF-16 bytes (without their mark) as UTF-8; nothing when they are not
// well-formed UTF-16 (an odd count, a lone surrogate).
std::optional<QByteArray> utf16ToUtf8(QByteArrayView bytes, ByteOrder order);
// UTF-8 bytes as UTF-16 with the byte order mark in front.
QByteArray utf8ToUtf16WithBom(QByteArrayView utf8, ByteOrder order);

// Windows-1252 is a single-byte code; its five unassigned bytes map to the C1
// controls of the same value, so that every file round-trips unchanged.
QString decodeWindows1252(QByteArrayView bytes);
// False when the text holds a character Windows-1252 has no byte for.
bool encodeWindows1252(QStringView text, QByteArray *out);
