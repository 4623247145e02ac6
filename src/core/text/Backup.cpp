#include "core/text/Backup.h"

#include "core/ini/IniDisk.h"
#include "core/text/AtomicFileReplace.h"
#include "core/text/FileDescriptor.h"
#include "core/text/InPlaceWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole content of source; nothing, with errno telling why, when it
// cannot be read.
std::optional<FileContent> contentOf(const QByteArray &source)
{
    errno = 0;
    std::optional<FileContent> content = readWholeFile(source);
    if (!content && errno == 0)
        errno = EFBIG;  // read, but too large to hold
    return content;
}

// A new file with the content and its permission bits renamed to backup.
bool stageCopy(const FileContent &content, const QByteArray &backup, ReplaceFailure *failure)
{
    const FileAttributes copy{content.stamp.mode, ::geteuid(), ::getegid()};
    return replaceFileAtomically(backup, content.bytes, &copy, {}, failure).has_value();
}

} // namespace

bool linkAsBackup(const QByteArray &source, const QByteArray &backup)
{
    removeStagingLeftovers(backup);
    const QByteArray staging = stagingNameNextTo(backup);
    // A second name is never missing or half copied; a copy serves where
    // the backup's folder is on another file system.
    if (::link(source.constData(), staging.constData()) != 0) {
        const std::optional<FileContent> content = contentOf(source);
        return content && stageCopy(*content, backup, nullptr);
    }
    const bool renamed = ::rename(staging.constData(), backup.constData()) == 0;
    // A rename onto another name of the same file does nothing and leaves
    // the staging name; after a rename that moved it, there is none.
    ::unlink(staging.constData());
    return renamed;
}

bool copyToBackup(const QByteArray &source, const QByteArray &backup)
{
    const std::optional<FileContent> old = contentOf(source);
    if (!old)
        return false;
    ReplaceFailure failure = ReplaceFailure::Failed;
    if (stageCopy(*old, backup, &failure))
        return true;
    if (failure != ReplaceFailure::FolderClosed)
        return false;
    const int closed = errno;
    const FileDescriptor earlier(::open(backup.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (earlier.get() < 0 || ::fstat(earlier.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        errno = closed;
        return false;
    }
    // A backup with other names shares its content with another file, which
    // overwriting it would change.
    if (info.st_nlink != 1) {
        errno = closed;
        return false;
    }
    return overwriteFile(earlier.get(), old->bytes);
}
