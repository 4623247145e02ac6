#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A file that exists but cannot be read or written; the message names the
// file and the problem, ready for the error box.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TextEncoding { Utf8, Windows1252 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Valid UTF-8 is read as UTF-8, anything else as Windows-1252 (files written
// on Windows). No byte order mark is expected or kept.
DecodedText decodeText(const QByteArray &bytes);
// Encodes in the given encoding; text that Windows-1252 cannot hold comes back
// as UTF-8 with usedEncoding telling so.
QByteArray encodeText(const QString &text, TextEncoding encoding, TextEncoding *usedEncoding = nullptr);

// Reads a whole regular file without ever blocking (a FIFO or a folder is
// refused). Throws FileError naming the file when it cannot be read.
QByteArray readFileBytes(const QString &path);
// As readFileBytes, but stops once more than maxBytes bytes came, whatever
// size the file claims (a file of /proc claims none), and gives at most
// maxBytes + 1 bytes: more than maxBytes tell that the file is larger than
// the caller takes.
QByteArray readFileBytesUpTo(const QString &path, qint64 maxBytes);
DecodedText readTextFile(const QString &path);

// The name as the system takes it; empty for an empty name or one holding a
// NUL character, which names no file (the system would read it only up to
// the NUL).
QByteArray localFileName(const QString &name);

// "\" in a stored name is a folder separator on this system.
QString toLocalSeparators(const QString &storedName);
