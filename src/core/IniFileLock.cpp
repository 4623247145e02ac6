#include "core/IniFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace {

// Another Quorvel holds the lock for one write, a few milliseconds; one that
// holds it far longer is stuck, and the window must not freeze behind it.
constexpr int MaxWaitMilliseconds = 3000;
constexpr int PollMilliseconds = 2;

void pause(int milliseconds)
{
    const timespec delay{0, milliseconds * 1000000L};
    ::nanosleep(&delay, nullptr);
}

} // namespace

QByteArray lockNameFor(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return path.left(slash + 1) + '.' + path.mid(slash + 1) + ".lock";
}

IniFileLock::IniFileLock(const QByteArray &path)
{
    // Read access is enough for flock, so a lock file made by another user
    // of a shared folder serves everyone who may read it.
    const int fd = ::open(lockNameFor(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                          0644);
    if (fd < 0)
        return;
    for (int waited = 0; waited < MaxWaitMilliseconds; waited += PollMilliseconds) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;  // no locks on this file system
        pause(PollMilliseconds);
    }
    ::close(fd);
}

IniFileLock::~IniFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);  // releases the lock
}
