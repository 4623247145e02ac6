#include "core/text/EditorFile.h"

#include "core/text/AtomicFileReplace.h"
#include "core/text/Backup.h"
#include "core/text/Encoding.h"
#include "core/text/FileDescriptor.h"
#include "core/text/InPlaceWrite.h"
#include "core/ini/IniDisk.h"
#include "core/ini/IniFileLock.h"
#include "core/text/LineBreaks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameFile(const QByteArray &one, const QByteArray &other)
{
    struct stat first {};
    struct stat second {};
    return ::stat(one.constData(), &first) == 0 && ::lstat(other.constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Whether the file has names besides its own that a new file in its place
// would leave with the old content. The backup as a second name, and the
// staging names of the backup that a save killed half way left, are this
// program's own; the staging names go.
bool hasOtherNames(const QByteArray &target, const QString &backupPath)
{
    struct stat file {};
    if (::stat(target.constData(), &file) != 0 || file.st_nlink <= 1)
        return false;
    if (backupPath.isEmpty())
        return true;
    const QByteArray backup = QFile::encodeName(backupPath);
    const QFileInfo backupInfo(backupPath);
    const QStringList leftovers = QDir(backupInfo.path())
                                      .entryList({QLatin1Char('.') + backupInfo.fileName().left(200) + QStringLiteral(".*.tmp")},
                                                 QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &leftover : leftovers) {
        const QByteArray name = QFile::encodeName(backupInfo.dir().filePath(leftover));
        if (sameFile(target, name))
            ::unlink(name.constData());
    }
    if (::stat(target.constData(), &file) != 0)
        return false;
    return file.st_nlink > (sameFile(target, backup) ? 2U : 1U);
}

[[noreturn]] void refuseToOpen(const QString &path, const QString &problem)
{
    throw FileError(QStringLiteral("Cannot open \"%1\" in the editor: %2").arg(path, problem).toStdString());
}

[[noreturn]] void failToSave(const QString &path, const QString &problem)
{
    throw FileError(QStringLiteral("Cannot save \"%1\": %2").arg(path, problem).toStdString());
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
}

void refuseTooLarge(const QString &path, qint64 size)
{
    if (size > MaxEditorFileBytes) {
        refuseToOpen(path, QStringLiteral("the file is %1 MB; the editor opens files of at most %2 MB.")
                               .arg(megabytes(size))
                               .arg(MaxEditorFileBytes / (1024 * 1024)));
    }
}

// Refuses text with more lines, or a longer line, than the editor can lay out.
void refuseTooManyLines(const QString &path, const QString &text)
{
    qsizetype lines = 0;
    qsizetype longest = 0;
    for (qsizetype start = 0; start <= text.size(); ++lines) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    if (lines > MaxEditorLines) {
        refuseToOpen(path, QStringLiteral("the file has %1 lines; the editor opens files of at most %2 lines.")
                               .arg(lines)
                               .arg(MaxEditorLines));
    }
    if (longest > MaxEditorLineLength) {
        refuseToOpen(path, QStringLiteral("the file has a line of %1 characters; the editor opens lines of at most "
                                          "%2 characters.")
                               .arg(longest)
                               .arg(MaxEditorLineLength));
    }
}

// LF bytes made lineBreak, in one pass over the bytes.
QByteArray withLineBreaks(const QByteArray &bytes, QByteArrayView lineBreak)
{
    if (lineBreak == "\n")
        return bytes;
    QByteArray result(bytes.size() + bytes.count('\n') * (lineBreak.size() - 1), Qt::Uninitialized);
    char *out = result.data();
    for (const char c : bytes) {
        if (c == '\n') {
            std::memcpy(out, lineBreak.data(), size_t(lineBreak.size()));
            out += lineBreak.size();
        } else {
            *out++ = c;
        }
    }
    return result;
}

// UTF-8 with each LF or paragraph separator written as lineBreak, in one
// pass: a large file is saved without copying its text several times. A
// lone surrogate becomes U+FFFD, as QString::toUtf8() writes it.
QByteArray utf8WithLineBreaks(QStringView text, QByteArrayView lineBreak)
{
    QByteArray result(text.size() * 3, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(result.data());
    const auto put = [&out](char32_t code) {
        if (code < 0x80) {
            *out++ = static_cast<unsigned char>(code);
        } else if (code < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (code >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out++ = static_cast<unsigned char>(0xE0 | (code >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xF0 | (code >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit == u'\n' || unit == QChar::ParagraphSeparator) {
            std::memcpy(out, lineBreak.data(), size_t(lineBreak.size()));
            out += lineBreak.size();
        } else if (!QChar::isSurrogate(unit)) {
            put(unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            put(QChar::surrogateToUcs4(unit, text[++i].unicode()));
        } else {
            put(QChar::ReplacementCharacter);
        }
    }
    result.truncate(reinterpret_cast<char *>(out) - result.constData());
    return result;
}

} // namespace

EditorText readEditorFile(const QString &path)
{
    // Looked at before reading, so that a huge file is not read at all.
    refuseTooLarge(path, QFileInfo(path).size());
    // The stamp comes from the descriptor the bytes are read from, so that a
    // change made meanwhile is never taken for the text that was read.
    std::optional<FileContent> content = readWholeFile(localFileName(path));
    if (!content) {
        // Read again only for the reason, which the message names.
        readFileBytesUpTo(path, MaxEditorFileBytes);
        refuseToOpen(path, QStringLiteral("it changed while it was read."));
    }
    const QByteArray &bytes = content->bytes;
    if (bytes.size() > MaxEditorFileBytes) {
        refuseToOpen(path, QStringLiteral("the file holds more than %1 MB; the editor opens files of at most %1 MB.")
                               .arg(MaxEditorFileBytes / (1024 * 1024)));
    }
    if (bytes.contains('\0'))
        refuseToOpen(path, QStringLiteral("it holds NUL bytes, so it is no text file (saving it would destroy it)."));

    EditorText result;
    DecodedText decoded = decodeText(bytes);
    result.encoding = decoded.encoding;
    // Only a file with LF breaks and no CR is saved with LF; a file without
    // any line break is treated as new.
    result.lineBreaks = bytes.contains('\n') && !bytes.contains('\r') ? LineBreaks::Lf : LineBreaks::CrLf;
    result.text = std::move(decoded.text);
    if (result.lineBreaks == LineBreaks::CrLf)
        result.text = toLfLineBreaks(std::move(result.text));
    refuseTooManyLines(path, result.text);
    // Only a file stamped within the clock's present tick needs its bytes
    // to tell a later change.
    if (!content->racy)
        content->bytes.clear();
    result.onDisk = std::move(*content);
    return result;
}

QByteArray editorFileBytes(QStringView text, TextEncoding encoding, LineBreaks lineBreaks,
                           TextEncoding *usedEncoding)
{
    const QByteArrayView lineBreak = lineBreaks == LineBreaks::CrLf ? QByteArrayView("\r\n") : QByteArrayView("\n");
    if (encoding == TextEncoding::Windows1252) {
        const QString lines = paragraphsAsLineBreaks(text.toString());
        QByteArray bytes;
        if (encodeWindows1252(lines, &bytes)) {
            if (usedEncoding)
                *usedEncoding = TextEncoding::Windows1252;
            return withLineBreaks(bytes, lineBreak);
        }
    }
    if (usedEncoding)
        *usedEncoding = TextEncoding::Utf8;
    return utf8WithLineBreaks(text, lineBreak);
}

QString fileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString backupNameOf(const QString &path, const QString &backupExtension)
{
    return path + backupExtension;
}

bool mayTakeBackup(const QString &path, const QString &backupPath, const QStringList &filesInUse)
{
    const StatResult file = statFile(QFile::encodeName(path));
    if (file.status != FileStatus::Regular)
        return true;
    // An extension holding a "/" would put the backup in another folder.
    if (!backupPath.startsWith(path) || backupPath.mid(path.size()).contains(QLatin1Char('/')))
        return false;
    struct stat backup {};
    if (::lstat(QFile::encodeName(backupPath).constData(), &backup) != 0)
        return errno == ENOENT;
    if (!S_ISREG(backup.st_mode))
        return false;
    const auto isBackup = [&backup](const FileStamp &other) {
        return other.device == backup.st_dev && other.inode == backup.st_ino;
    };
    // The file itself under the backup's name is what a save killed after
    // the backup took the old content's name and before the new content took
    // the file's name leaves behind: the backup of that file still.
    if (isBackup(file.stamp))
        return QFileInfo(path).canonicalFilePath() != QFileInfo(backupPath).canonicalFilePath();
    return std::none_of(filesInUse.begin(), filesInUse.end(), [&](const QString &inUse) {
        const StatResult used = statFile(QFile::encodeName(inUse));
        return used.status == FileStatus::Regular && isBackup(used.stamp);
    });
}

void backUpEditorFile(const QString &path, const QString &backupPath)
{
    if (backupPath.isEmpty())
        return;
    const QByteArray source = resolveLink(QFile::encodeName(path));
    if (statFile(source).status != FileStatus::Regular)
        return;
    const QByteArray backup = QFile::encodeName(backupPath);
    // Already the backup's name of the present file.
    if (!sameFile(source, backup))
        linkAsBackup(source, backup);
}

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Writes the file over its own content, once that content is safe in the
// backup; the file keeps its inode, and with it its other names, its owner,
// group and permissions.
void saveInPlace(const QString &path, const QByteArray &target, const QByteArray &bytes, const QString &backupPath)
{
    // Opened first, so that a file we may not write leaves the backup as it was.
    const FileDescriptor file(::open(target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        failToSave(path, systemError() + QLatin1Char('.'));
    if (!S_ISREG(info.st_mode))
        failToSave(path, QStringLiteral("it is not a regular file."));
    if (backupPath.isEmpty()) {
        failToSave(path, QStringLiteral("it can only be written over its old content, and no backup is named to "
                                        "keep that content in."));
    }
    if (!copyToBackup(target, QFile::encodeName(backupPath))) {
        failToSave(path, QStringLiteral("its old content could not be copied to the backup \"%1\" (%2), so the file "
                                        "was left as it was.")
                             .arg(backupPath, systemError()));
    }
    if (overwriteFile(file.get(), bytes))
        return;
    const QString why = systemError();
    // The old content goes back from the backup, so that a write cut short
    // (a full disk, say) leaves the file whole; only if that fails too is it
    // torn, and the message says where its content is.
    const std::optional<FileContent> old = readWholeFile(QFile::encodeName(backupPath));
    if (old && overwriteFile(file.get(), old->bytes))
        failToSave(path, QStringLiteral("%1, so the file was left as it was.").arg(why));
    failToSave(path, QStringLiteral("%1. Its old content is in the backup \"%2\".").arg(why, backupPath));
}

} // namespace

namespace {

// The file as this save left it; its bytes are ours, and the stamp taken
// under the lock is of the file they went to.
FileContent savedContent(const QByteArray &target, const QByteArray &bytes)
{
    return FileContent{bytes, statFile(target).stamp, true};
}

} // namespace

std::optional<FileContent> saveEditorFile(const QString &path, const QByteArray &bytes, const QString &backupPath,
                                          const FileContent *planned)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        failToSave(path, QStringLiteral("no file name given."));
    // Catalogue writes to the settings file wait meanwhile. The editor runs
    // on the thread that makes them, so the lock is never taken twice at once.
    const IniFileLock lock(name);
    const QByteArray target = resolveLink(name);
    const StatResult present = statFile(target);
    if (present.status == FileStatus::Other) {
        failToSave(path, QFileInfo(QFile::decodeName(target)).isDir() ? QStringLiteral("it is a folder.")
                                                                       : QStringLiteral("it is not a regular file."));
    }
    if (present.status == FileStatus::Missing) {
        if (!replaceFileAtomically(target, bytes, nullptr))
            failToSave(path, systemError() + QLatin1Char('.'));
        return savedContent(target, bytes);
    }
    // A file whose stamp changed still holds the text as read when only its
    // permissions changed, or another program saved the same bytes.
    const auto stillAsRead = [&] {
        if (!planned || stillAsPlanned(target, &planned->stamp, planned->racy, planned->bytes))
            return true;
        const std::optional<FileContent> now = readWholeFile(target);
        return now && now->bytes == planned->bytes;
    };
    // A new file in its place would leave the file's other names with the
    // old content.
    if (hasOtherNames(target, backupPath)) {
        if (!stillAsRead())
            return std::nullopt;
        saveInPlace(path, target, bytes, backupPath);
        return savedContent(target, bytes);
    }
    ReplaceFailure failure = ReplaceFailure::Failed;
    // Checked before the backup takes a second name of the file, which
    // changes its stamp.
    const auto backUp = [&](int) {
        if (!stillAsRead())
            return false;
        backUpEditorFile(path, backupPath);
        return true;
    };
    if (replaceFileAtomically(target, bytes, &present.stamp, backUp, &failure))
        return savedContent(target, bytes);
    if (failure == ReplaceFailure::ChangedMeanwhile)
        return std::nullopt;
    if (failure == ReplaceFailure::Failed)
        failToSave(path, systemError() + QLatin1Char('.'));
    // The folder takes no new file, or a new file could not keep the owner
    // and group.
    if (!stillAsRead())
        return std::nullopt;
    saveInPlace(path, target, bytes, backupPath);
    return savedContent(target, bytes);
}

bool createEmptyEditorFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (file.write("\r\n") != 2 || !file.flush())
        throw FileError(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()).toStdString());
    return true;
}
