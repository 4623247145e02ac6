#pragma once

// The system calls of the settings-file engine: looking at a file, reading it
// without ever blocking, and replacing it safely.

#include <QByteArray>

#include <functional>
#include <optional>
#include <sys/types.h>
#include <time.h>

// What tells one state of a file from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;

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
// A symbolic link is followed, so that replacing the file keeps the link; a
// link to a file not yet there gives the path the file is to be made at.
// Empty for a loop of links.
QByteArray resolveLink(const QByteArray &path);
// False for a file whose owner-write bit is clear (the read-only attribute,
// even for root) or that we may not write.
bool mayReplace(const QByteArray &path, const FileStamp &stamp);
// Writes the bytes to a new file in the same folder, flushes it to disk and
// renames it over the path, keeping the old file's permissions and owner.
// beforeRename runs once the new content is safely on disk. Nothing when any
// step fails, with errno telling why; the old file is then untouched.
std::optional<FileContent> replaceFile(const QByteArray &path, const QByteArray &bytes, const FileStamp *old,
                                       const std::function<void()> &beforeRename = {});
