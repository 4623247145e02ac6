#include "core/ini/IniDisk.h"

#include "core/text/FileDescriptor.h"

#include <cerrno>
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

namespace {

// The file opened for reading, without blocking (a FIFO put in the file's
// place must not hang the program), with its stamp; nothing for a file that
// is not a regular file, cannot be read, or is too large.
struct OpenedFile {
    FileDescriptor fd;
    qsizetype size = 0;
    FileContent content;  // its stamp, no bytes yet
};

std::optional<OpenedFile> openForReading(const QByteArray &path)
{
    const timespec lookedAt = coarseNow();
    OpenedFile opened{FileDescriptor(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)), 0, {}};
    struct stat info {};
    if (opened.fd.get() < 0 || ::fstat(opened.fd.get(), &info) != 0 || !S_ISREG(info.st_mode)
        || info.st_size > MaxSettingsFileSize)
        return std::nullopt;
    opened.size = qsizetype(info.st_size);
    opened.content.stamp = stampOf(info);
    opened.content.racy = isRacy(opened.content.stamp, lookedAt);
    return opened;
}

// Reads into buffer, retrying when interrupted; -1 on an error.
ssize_t readSome(int fd, char *buffer, qsizetype size)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size_t(size));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

std::optional<FileContent> readWholeFile(const QByteArray &path)
{
    std::optional<OpenedFile> opened = openForReading(path);
    if (!opened)
        return std::nullopt;
    FileContent &content = opened->content;
    content.bytes.resize(opened->size);
    qsizetype filled = 0;
    for (;;) {
        if (filled == content.bytes.size()) {
            // The file grew while we read it.
            if (content.bytes.size() > MaxSettingsFileSize)
                return std::nullopt;
            content.bytes.resize(filled + 65536);
        }
        const ssize_t got = readSome(opened->fd.get(), content.bytes.data() + filled, content.bytes.size() - filled);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += got;
    }
    content.bytes.truncate(filled);
    if (filled != opened->size)
        content.racy = true;
    return std::move(content);
}

std::optional<FileContent> readFileInPieces(const QByteArray &path, qsizetype pieceSize,
                                            const std::function<void(QByteArrayView)> &take)
{
    std::optional<OpenedFile> opened = openForReading(path);
    if (!opened)
        return std::nullopt;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        const ssize_t got = readSome(opened->fd.get(), piece.data(), pieceSize);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        total += got;
        if (total > MaxSettingsFileSize)
            return std::nullopt;
        take(QByteArrayView(piece.constData(), got));
    }
    if (total != opened->size)
        opened->content.racy = true;
    return std::move(opened->content);
}

bool mayReplace(const QByteArray &path, const FileStamp &stamp)
{
    return (stamp.mode & S_IWUSR) && ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

bool stillAsPlanned(const QByteArray &path, const FileStamp *planned, bool racy, const QByteArray &plannedBytes)
{
    const StatResult now = statFile(path);
    if (!planned)
        return now.status == FileStatus::Missing;
    if (now.status != FileStatus::Regular || !(now.stamp == *planned))
        return false;
    if (!racy)
        return true;
    const std::optional<FileContent> content = readWholeFile(path);
    return content && content->bytes == plannedBytes;
}

namespace {

// How often the appends of another program are carried over before a write
// starts again from a new plan.
constexpr int MaxAppendsCarried = 16;

// The file, when all that changed since it held expected is what was
// appended to it; nothing when it changed in any other way.
std::optional<FileContent> appendedTo(const QByteArray &path, const FileStamp &expectedStamp,
                                      const QByteArray &expected)
{
    std::optional<FileContent> now = readWholeFile(path);
    if (!now || now->stamp.device != expectedStamp.device || now->stamp.inode != expectedStamp.inode
        || now->bytes.size() <= expected.size() || !now->bytes.startsWith(expected))
        return std::nullopt;
    return now;
}

} // namespace

std::optional<FileContent> replaceFile(const QByteArray &path, const QByteArray &bytes, const FileStamp *old,
                                       bool racy, const QByteArray &plannedBytes, bool *changedMeanwhile,
                                       QByteArray *appendedMeanwhile)
{
    *changedMeanwhile = false;
    appendedMeanwhile->clear();
    timespec lookedAt{};
    // The appended bytes are the other program's, flushed or not as it
    // chose: they go onto the new file without a flush of their own.
    const auto check = [&](int stagingFd) {
        std::optional<FileStamp> planned = old ? std::optional<FileStamp>(*old) : std::nullopt;
        QByteArray expected = plannedBytes;
        bool expectedRacy = racy;
        for (int carried = 0;; ++carried) {
            lookedAt = coarseNow();
            if (stillAsPlanned(path, planned ? &*planned : nullptr, expectedRacy, expected))
                return true;
            std::optional<FileContent> now;
            if (planned && carried < MaxAppendsCarried)
                now = appendedTo(path, *planned, expected);
            if (!now || !writeAll(stagingFd, now->bytes.sliced(expected.size()))) {
                *changedMeanwhile = true;
                return false;
            }
            appendedMeanwhile->append(now->bytes.sliced(expected.size()));
            expected = std::move(now->bytes);
            planned = now->stamp;
            expectedRacy = now->racy;
        }
    };
    const std::optional<ReplacedFile> replaced = replaceFileAtomically(path, bytes, old, check);
    if (!replaced)
        return std::nullopt;
    FileContent written;
    if (replaced->status) {
        written.stamp = stampOf(*replaced->status);
        written.racy = isRacy(written.stamp, lookedAt);
    }
    return written;
}
