#include "core/text/InPlaceWrite.h"

#include "core/text/AtomicFileReplace.h"
#include "core/text/FileDescriptor.h"
#include "core/ini/IniDisk.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool overwriteFile(int fd, const QByteArray &bytes)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes) && ::ftruncate(fd, bytes.size()) == 0
        && ::fsync(fd) == 0;
}

bool copyToBackup(const QByteArray &source, const QByteArray &backup)
{
    errno = 0;
    const std::optional<FileContent> old = readWholeFile(source);
    if (!old) {
        if (errno == 0)
            errno = EFBIG;  // read, but too large to hold
        return false;
    }
    const FileAttributes copy{old->stamp.mode, ::geteuid(), ::getegid()};
    ReplaceFailure failure = ReplaceFailure::Failed;
    if (replaceFileAtomically(backup, old->bytes, &copy, {}, &failure))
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
