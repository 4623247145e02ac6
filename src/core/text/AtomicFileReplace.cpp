#include "core/text/AtomicFileReplace.h"

#include "core/text/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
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

bool takeOver(int fd, const FileAttributes &keep, ReplaceFailure *failure)
{
    if (::fchmod(fd, keep.mode & 07777) != 0)
        return false;
    // Only root may give the file back to another owner, and a user only a
    // group of their own; without failure to tell, anyone else replaces a
    // file they may write as its new owner, keeping its group where they
    // belong to it, so that the other members (its owner among them) keep
    // their way in.
    if ((keep.owner != ::geteuid() || keep.group != ::getegid()) && ::fchown(fd, keep.owner, keep.group) != 0) {
        if (errno != EPERM)
            return false;
        if (!failure) {
            if (::fchown(fd, uid_t(-1), keep.group) == 0)
                ::fchmod(fd, keep.mode & 07777);  // a new group can clear the set-group-ID bit
            return true;
        }
        *failure = ReplaceFailure::OwnerNotKept;
        return false;
    }
    return true;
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
    constexpr time_t MinimumAge = 60;  // seconds: younger ones may still be in the making
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const QString name = QFile::decodeName(target.mid(slash + 1).left(200));
    const QRegularExpression staging(QLatin1Char('^') + QRegularExpression::escape(QLatin1Char('.') + name)
                                     + QStringLiteral("\\.[0-9a-z]{1,13}\\.tmp$"));
    const FileDescriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return;
    const QStringList hidden = QDir(QFile::decodeName(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &candidate : hidden) {
        if (!staging.match(candidate).hasMatch())
            continue;
        const QByteArray local = QFile::encodeName(candidate);
        const FileDescriptor fd(::openat(dir.get(), local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)
            || ::time(nullptr) - info.st_mtime < MinimumAge || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(dir.get(), local.constData(), 0);
    }
}

std::optional<ReplacedFile> replaceFileAtomically(const QByteArray &path, const QByteArray &bytes,
                                                  const FileAttributes *keep,
                                                  const std::function<bool()> &beforeRename,
                                                  ReplaceFailure *failure)
{
    if (failure)
        *failure = ReplaceFailure::Failed;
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

    QByteArray staging;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        staging = stagingNameNextTo(name);
        fd = ::openat(dir.get(), staging.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

    bool ok = (!keep || takeOver(fd, *keep, failure)) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (ok && beforeRename && !beforeRename()) {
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
