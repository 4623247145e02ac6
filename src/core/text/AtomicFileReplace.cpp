#include "core/text/AtomicFileReplace.h"

#include "core/text/FileDescriptor.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QByteArray linkTarget(const QByteArray &link)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    return target;
}

// Gives the staging file its owner, group and mode before any content is
// in it: it is made for its creator alone, so that nobody who may not read
// the file it replaces can open it in the meantime and read on later.
bool takeOver(int fd, const FileAttributes &keep, ReplaceFailure *failure)
{
    // Only root may give the file back to another owner, and a user only a
    // group of their own; without failure to tell, anyone else replaces a
    // file they may write as its new owner, keeping its group where they
    // belong to it, so that the other members (its owner among them) keep
    // their way in.
    if ((keep.owner != ::geteuid() || keep.group != ::getegid()) && ::fchown(fd, keep.owner, keep.group) != 0) {
        if (errno != EPERM)
            return false;
        if (failure) {
            *failure = ReplaceFailure::OwnerNotKept;
            return false;
        }
        ::fchown(fd, uid_t(-1), keep.group);
    }
    // After the owner: a new owner or group can clear the set-ID bits.
    return ::fchmod(fd, keep.mode & 07777) == 0;
}

// The mode open() gives a new file asked for with 0666: what the umask
// leaves of it. Linux tells the umask without changing it; umask() itself
// would set it for every thread for a moment.
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:"))
                return 0666 & ~mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~mask;
}

// Whether a name is one of stagingNameNextTo's: "." name "." 1 to 13 of
// [0-9a-z] ".tmp".
bool isStagingName(QByteArrayView name)
{
    constexpr QByteArrayView Suffix(".tmp");
    if (!name.startsWith('.') || !name.endsWith(Suffix))
        return false;
    name.chop(Suffix.size());
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArrayView random = name.sliced(dot + 1);
    return dot > 1 && !random.isEmpty() && random.size() <= 13
        && std::all_of(random.begin(), random.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// How long ago the name was given its content. A second name of a file (a
// backup made as a link) carries the file's old modification time, so the
// link's own time counts for it: its inode's change time.
time_t ageOf(const struct stat &info)
{
    const time_t since = info.st_nlink > 1 ? std::max(info.st_mtime, info.st_ctime) : info.st_mtime;
    return ::time(nullptr) - since;
}

void removeStagingLeftoversIn(int folder)
{
    constexpr time_t MinimumAge = 5 * 60;  // seconds: younger ones may still be in the making
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR *listing = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!listing) {
        if (copy >= 0)
            ::close(copy);
        return;
    }
    // The copy shares its place in the listing with folder.
    ::rewinddir(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (!isStagingName(entry->d_name))
            continue;
        const FileDescriptor fd(::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || ageOf(info) < MinimumAge
            || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(listing);
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

} // namespace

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

QByteArray stagingNameNextTo(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1).left(200) + '.'
        + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
}

void removeStagingLeftovers(const QByteArray &target)
{
    const FileDescriptor folder(::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        removeStagingLeftoversIn(folder.get());
}

std::optional<ReplacedFile> replaceFileAtomically(const QByteArray &path, const QByteArray &bytes,
                                                  const FileAttributes *keep,
                                                  const std::function<bool(int stagingFd)> &beforeRename,
                                                  ReplaceFailure *failure)
{
    if (failure)
        *failure = ReplaceFailure::Failed;
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    if (name.isEmpty()) {
        errno = EINVAL;
        return std::nullopt;
    }
    const FileDescriptor dir(::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return std::nullopt;
    removeStagingLeftoversIn(dir.get());

    QByteArray staging;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        staging = stagingNameNextTo(name);
        fd = ::openat(dir.get(), staging.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            if (failure && (errno == EACCES || errno == EPERM))
                *failure = ReplaceFailure::FolderClosed;
            return std::nullopt;
        }
    }
    if (fd < 0)
        return std::nullopt;
    const FileDescriptor file(fd);
    // Tells removeStagingLeftovers that the file is in the making.
    ::flock(fd, LOCK_EX | LOCK_NB);

    bool ok = (keep ? takeOver(fd, *keep, failure) : ::fchmod(fd, newFileMode()) == 0) && writeAll(fd, bytes)
        && ::fsync(fd) == 0;
    if (ok && beforeRename && !beforeRename(fd)) {
        if (failure)
            *failure = ReplaceFailure::ChangedMeanwhile;
        errno = EAGAIN;
        ok = false;
    }
    ok = ok && ::renameat(dir.get(), staging.constData(), dir.get(), name.constData()) == 0;
    if (!ok) {
        const int failure = errno;
        ::unlinkat(dir.get(), staging.constData(), 0);
        errno = failure;
        return std::nullopt;
    }

    ReplacedFile replaced;
    struct stat info {};
    if (::fstat(fd, &info) == 0)
        replaced.status = info;
    // The new name reaches the disk with the folder. A folder that cannot be
    // flushed changes nothing: the file is already in place.
    ::fsync(dir.get());
    return replaced;
}
