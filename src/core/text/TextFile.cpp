/*
 * Reads whole files into memory and turns their bytes into text and back. readTextFile chains the
 * two halves: readFileBytes opens, checks and reads the file, and decodeText picks the encoding,
 * which the caller can hand to encodeText when saving. Read problems end in fail, which throws a
 * FileError with the path and the reason.
 */
#include "core/text/TextFile.h"

#include "core/text/Encoding.h"
#include "core/text/FileDescriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &path, const QString &problem)
{
    throw FileError(QStringLiteral("Cannot read \"%1\": %2").arg(path, problem).toStdString());
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    // UTF-8 has to be tried first, because the Windows-1252 table takes any byte and would never
    // refuse. Plain ASCII therefore counts as UTF-8.
    if (isValidUtf8(bytes))
        return {QString::fromUtf8(bytes), TextEncoding::Utf8};
    return {decodeWindows1252(bytes), TextEncoding::Windows1252};
}

// Falls back to UTF-8 rather than lose a character, so a caller that keeps track of the file's
// encoding should take it from usedEncoding, which may be null.
QByteArray encodeText(const QString &text, TextEncoding encoding, TextEncoding *usedEncoding)
{
    if (encoding == TextEncoding::Windows1252) {
        QByteArray bytes;
        if (encodeWindows1252(text, &bytes)) {
            if (usedEncoding)
                *usedEncoding = TextEncoding::Windows1252;
            return bytes;
        }
    }
    if (usedEncoding)
        *usedEncoding = TextEncoding::Utf8;
    return text.toUtf8();
}

QByteArray readFileBytes(const QString &path)
{
    // One below the largest number, because readFileBytesUpTo computes maxBytes + 1, which would
    // overflow.
    return readFileBytesUpTo(path, std::numeric_limits<qint64>::max() - 1);
}

QByteArray readFileBytesUpTo(const QString &path, qint64 maxBytes)
{
    // localFileName gives an empty name for a NUL as well, so this check comes first to let each
    // problem have its own message.
    if (path.contains(QChar(0)))
        fail(path, QStringLiteral("a file name cannot hold a NUL character"));
    const QByteArray localPath = localFileName(path);
    if (localPath.isEmpty())
        fail(path, QStringLiteral("no file name given"));
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    FileDescriptor fd(::open(localPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        fail(path, systemError(errno));
    struct stat info {};
    // Asks about the opened descriptor and not the path, so the answer holds for the very file
    // that is read, even if the path is given to another one meanwhile.
    if (::fstat(fd.get(), &info) != 0)
        fail(path, systemError(errno));
    if (S_ISDIR(info.st_mode))
        fail(path, QStringLiteral("it is a folder, not a file"));
    if (!S_ISREG(info.st_mode))
        fail(path, QStringLiteral("it is not a regular file"));

    QByteArray bytes;
    // The size is only a first guess for the memory; the loop below reads on until the end or the
    // limit.
    bytes.reserve(qsizetype(std::min<qint64>(info.st_size, maxBytes)) + 1);
    char buffer[65536];
    // Whole buffers are asked for: some files of /proc refuse other sizes.
    while (bytes.size() <= maxBytes) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(path, systemError(errno));
        }
        if (got == 0)
            break;
        // Keeps one byte beyond the limit as the sign of a larger file. With maxBytes 10 and 500
        // bytes read, 11 are kept and the loop ends.
        bytes.append(buffer, qsizetype(std::min<qint64>(got, maxBytes + 1 - bytes.size())));
    }
    return bytes;
}

DecodedText readTextFile(const QString &path)
{
    return decodeText(readFileBytes(path));
}

QByteArray localFileName(const QString &name)
{
    if (name.contains(QChar(0)))
        return {};
    return QFile::encodeName(name);
}

QString toLocalSeparators(const QString &storedName)
{
    QString name = storedName;
    return name.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
