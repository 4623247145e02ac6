#pragma once

// Replacing a file's content without ever leaving it half written: the new
// content is staged in a hidden file in the same folder, flushed to disk and
// renamed over the file, so that the file holds either its old content or
// the new one, whatever happens meanwhile.

#include <QByteArray>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

// What the new content of a file takes over from the old one.
struct FileAttributes {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// A symbolic link is followed, so that replacing the file keeps the link; a
// link to a file not yet there gives the path the file is to be made at.
// Empty for a loop of links.
QByteArray resolveLink(const QByteArray &path);

// A hidden name in target's folder, for a file being made there to take
// target's place, that no other file is likely to have. A crash leaves at
// worst a file of this name behind.
QByteArray stagingNameNextTo(const QByteArray &target);

// Removes the staging files that processes killed while replacing files
// left in target's folder: only regular files of our staging names (for
// any file there), at least five minutes old, that no process holds (a
// replacement holds a lock on its staging file while it works).
// replaceFileAtomically does this in the folder it writes to.
void removeStagingLeftovers(const QByteArray &target);

struct ReplacedFile {
    // The new file's status; nothing in the rare case that it could not be
    // looked at once it was in place.
    std::optional<struct stat> status;
};

// Why a replacement did not happen.
enum class ReplaceFailure {
    Failed,        // a step failed; errno tells why
    FolderClosed,  // the folder takes no new file from us
    OwnerNotKept,  // the new file could not be given the old one's owner and group
    ChangedMeanwhile,  // beforeRename found that the file is no longer the one planned on
};

// Writes the bytes to a new file next to path, flushes it to disk and
// renames it over path. The new file is made for the process's user alone
// and gets its final owner and mode before any byte is written: without
// keep, the mode a new file gets under the umask; with keep, its permission
// bits and (as far as we may give them) its owner and group: without
// failure, a file whose owner we may not give keeps at least its group
// where we may give that. Old staging files in the folder go first (see
// removeStagingLeftovers). beforeRename runs once the new content is safely
// on disk, with the staging file's descriptor: it may append to it (and
// flush what it appended); when it returns false nothing is replaced
// (failure: ChangedMeanwhile). Nothing
// when any step fails, with errno telling why; the old file is then
// untouched. With failure, the owner and group of keep must be given or
// nothing is replaced, and failure tells why no replacement happened.
std::optional<ReplacedFile> replaceFileAtomically(const QByteArray &path, const QByteArray &bytes,
                                                  const FileAttributes *keep,
                                                  const std::function<bool(int stagingFd)> &beforeRename = {},
                                                  ReplaceFailure *failure = nullptr);
