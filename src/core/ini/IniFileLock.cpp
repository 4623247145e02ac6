#include "core/ini/IniFileLock.h"

#include <QHash>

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

struct HeldFolder {
    int fd = -1;
    int users = 0;
};

// The folders this process holds the lock of. The settings engine runs on
// one thread at a time (under its own mutex).
QHash<QByteArray, HeldFolder> &heldFolders()
{
    static QHash<QByteArray, HeldFolder> held;
    return held;
}

void pause(int milliseconds)
{
    const timespec delay{0, milliseconds * 1000000L};
    ::nanosleep(&delay, nullptr);
}

int lockedFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    for (int waited = 0; waited < MaxWaitMilliseconds; waited += PollMilliseconds) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;  // no locks on this file system
        pause(PollMilliseconds);
    }
    ::close(fd);
    return -1;
}

} // namespace

IniFileLock::IniFileLock(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    m_folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    HeldFolder &held = heldFolders()[m_folder];
    if (held.users == 0)
        held.fd = lockedFolder(m_folder);
    ++held.users;
    m_held = held.fd >= 0;
}

IniFileLock::~IniFileLock()
{
    auto held = heldFolders().find(m_folder);
    if (held == heldFolders().end() || --held->users > 0)
        return;
    if (held->fd >= 0)
        ::close(held->fd);  // releases the lock
    heldFolders().erase(held);
}
