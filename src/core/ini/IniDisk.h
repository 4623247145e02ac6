#pragma once

// The system calls of the settings-file engine: looking at a file, reading it
// without ever blocking, and replacing it safely.

#include "core/text/AtomicFileReplace.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

#include <optional>
#include <sys/types.h>
#include <time.h>

// What tells one state of a file from another; its attributes are what a
// replacement of the file keeps.
struct FileStamp : FileAttributes {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp &other) const;
};

enum class FileStatus { Regular, Missing, Other };

struct StatResult {
    FileStatus status = FileStatus::Other;
    FileStamp stamp;
};

struct FileContent {
    QByteArray bytes;
    FileStamp stamp;
    // The file changed within the current tick of the file-time clock, so a
    // further change in that tick could leave its stamp as it is: the cached
    // parse must be checked against the bytes on the next call.
    bool racy = true;
};

// Larger files are no settings files; they are refused rather than read.
constexpr off_t MaxSettingsFileSize = 64 * 1024 * 1024;

StatResult statFile(const QByteArray &path);
// The whole file, read without blocking; nothing for a file that is not a
// regular file, cannot be read, or is larger than MaxSettingsFileSize.
std::optional<FileContent> readWholeFile(const QByteArray &path);
// The same file handed to take in pieces of at most pieceSize bytes as they
// are read, so that it never lies whole in memory; the content's bytes stay
// empty.
std::optional<FileContent> readFileInPieces(const QByteArray &path, qsizetype pieceSize,
                                            const std::function<void(QByteArrayView)> &take);
// False for a file whose owner-write bit is clear (the read-only attribute,
// even for root) or that we may not write.
bool mayReplace(const QByteArray &path, const FileStamp &stamp);
// Whether the file at path is still the one a write was planned on: the same
// stamp (and, for a racy one, the same bytes), or still missing where it was
// missing (planned on none).
bool stillAsPlanned(const QByteArray &path, const FileStamp *planned, bool racy, const QByteArray &plannedBytes);

// Replaces the file as replaceFileAtomically does, keeping the permissions
// and owner of old (nothing for a new file), and gives the new file's stamp.
// Nothing when any step fails, with errno telling why; the old file is then
// untouched. Nothing as well, with changedMeanwhile set, when right before
// the rename the file is no longer the one planned on (see stillAsPlanned).
// plannedBytes are the bytes the write was planned on. Another program
// that only appended to the file meanwhile (a writer of log lines) would
// otherwise keep every write from being made: what it appended goes onto
// the end of the new content too, and appendedMeanwhile tells what.
std::optional<FileContent> replaceFile(const QByteArray &path, const QByteArray &bytes, const FileStamp *old,
                                       bool racy, const QByteArray &plannedBytes, bool *changedMeanwhile,
                                       QByteArray *appendedMeanwhile);
