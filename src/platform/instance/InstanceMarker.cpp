#include "platform/instance/InstanceMarker.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
bool lockFoundHeld = false;
}

InstanceMarker::InstanceMarker() : InstanceMarker(defaultFolder()) {}

InstanceMarker::InstanceMarker(const QString &folder, const QString &fileName)
    : m_path(QDir(folder).filePath(fileName))
{
    // O_NOFOLLOW: in a shared temporary folder the name could be a planted link.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        lockFoundHeld = true;
        m_foundHeld = true;
        ::close(fd);
        return;
    }
    m_fd = fd;
}

InstanceMarker::~InstanceMarker()
{
    // The file is left in place: deleting it while a starting instance has it
    // open would let two instances lock two different files of the same name.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceMarker::anotherInstanceRuns()
{
    return lockFoundHeld;
}

QString InstanceMarker::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}
