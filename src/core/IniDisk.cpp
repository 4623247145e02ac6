#include "core/IniDisk.h"

#include "core/FileDescriptor.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool operator==(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool notBefore(const timespec &a, const timespec &b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

FileStamp stampOf(const struct stat &info)
{
    FileStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    stamp.mode = info.st_mode;
    stamp.owner = info.st_uid;
    stamp.group = info.st_gid;
    return stamp;
}

// File times come from the kernel's coarse clock; a file stamped at or after
// the moment we looked at it may change again without a new stamp.
timespec coarseNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

bool isRacy(const FileStamp &stamp, const timespec &lookedAt)
{
    return notBefore(stamp.modified, lookedAt) || notBefore(stamp.changed, lookedAt);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

QByteArray linkTarget(const QByteArray &link)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    return target;
}

} // namespace

bool FileStamp::operator==(const FileStamp &other) const
{
    return device == other.device && inode == other.inode && size == other.size && modified == other.modified
        && changed == other.changed && mode == other.mode && owner == other.owner && group == other.group;
}

StatResult statFile(const QByteArray &path)
{
    StatResult result;
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            result.status = FileStatus::Missing;
        return result;
    }
    result.stamp = stampOf(info);
    result.status = S_ISREG(info.st_mode) ? FileStatus::Regular : FileStatus::Other;
    return result;
}

std::optional<FileContent> readWholeFile(const QByteArray &path)
{
    const timespec lookedAt = coarseNow();
    // O_NONBLOCK: a FIFO put in the file's place must not hang the program.
    const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxSettingsFileSize)
        return std::nullopt;

    FileContent content;
    content.stamp = stampOf(info);
    content.racy = isRacy(content.stamp, lookedAt);
    content.bytes.resize(qsizetype(info.st_size));
    qsizetype filled = 0;
    for (;;) {
        if (filled == content.bytes.size()) {
            // The file grew while we read it.
            if (content.bytes.size() > MaxSettingsFileSize)
                return std::nullopt;
            content.bytes.resize(filled + 65536);
        }
        const ssize_t got = ::read(fd.get(), content.bytes.data() + filled, size_t(content.bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    content.bytes.truncate(filled);
    if (filled != info.st_size)
        content.racy = true;
    return content;
}

QByteArray resolveLink(const QByteArray &path)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    if (char *target = ::realpath(path.constData(), nullptr)) {
        const QByteArray resolved(target);
        std::free(target);
        return resolved;
    }
    if (errno != ENOENT)
        return {};  // a loop of links, or a folder we may not look into
    // A link to a file that does not exist yet: the file is created where the
    // link points, and the link stays.
    QByteArray current = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(current.constData(), &info) != 0)
            return current;
        if (!S_ISLNK(info.st_mode))
            return {};  // it came into being meanwhile
        const QByteArray target = linkTarget(current);
        if (target.isEmpty())
            return {};
        const qsizetype slash = current.lastIndexOf('/');
        current = target.startsWith('/') || slash < 0 ? target : current.left(slash + 1) + target;
    }
    return {};
}

bool mayReplace(const QByteArray &path, const FileStamp &stamp)
{
    return (stamp.mode & S_IWUSR) && ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

std::optional<FileContent> replaceFile(const QByteArray &path, const QByteArray &bytes, const FileStamp *old,
                                       const std::function<void()> &beforeRename)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty()) {
        errno = EINVAL;
        return std::nullopt;
    }
    const FileDescriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return std::nullopt;

    // A hidden name next to the file; a crash leaves at worst this file behind.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = '.' + name.left(200) + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36)
            + ".tmp";
        fd = ::openat(dir.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return std::nullopt;
    }
    if (fd < 0)
        return std::nullopt;
    const FileDescriptor file(fd);

    bool ok = true;
    if (old) {
        ok = ::fchmod(fd, old->mode & 07777) == 0;
        // Only root may give the file back to another owner; anyone else
        // replaces a file they may write as its new owner.
        if (ok && (old->owner != ::geteuid() || old->group != ::getegid()) && ::fchown(fd, old->owner, old->group) != 0)
            ok = errno == EPERM;
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (ok && beforeRename)
        beforeRename();
    const timespec lookedAt = coarseNow();
    ok = ok && ::renameat(dir.get(), temporary.constData(), dir.get(), name.constData()) == 0;
    if (!ok) {
        const int failure = errno;
        ::unlinkat(dir.get(), temporary.constData(), 0);
        errno = failure;
        return std::nullopt;
    }

    FileContent written;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        written.stamp = stampOf(info);
        written.racy = isRacy(written.stamp, lookedAt);
    }
    // The new name reaches the disk with the folder. A folder that cannot be
    // flushed changes nothing: the file is already in place.
    ::fsync(dir.get());
    return written;
}
