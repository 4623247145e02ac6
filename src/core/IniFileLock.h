#pragma once

// The advisory lock that Quorvel processes take around the read, plan and
// replacement of a write to one settings file, so that two of them never
// plan on the same content and one replacement undoes the other.
//
// The lock is a hidden file beside the settings file (".quorvel.ini.lock"),
// locked with flock: the settings file itself cannot carry the lock, as every
// write replaces it by a new file. The lock file stays, so that no process
// ever locks a name that another one has just removed.

#include <QByteArray>

class IniFileLock {
public:
    // Waits a bounded time for the lock of the settings file at path. Where
    // it cannot be had (a file system without locks, a folder we may not
    // write in, a process that holds it for too long) the write goes on
    // without it: the check before the replacement still keeps a change
    // made meanwhile.
    explicit IniFileLock(const QByteArray &path);
    ~IniFileLock();
    IniFileLock(const IniFileLock &) = delete;
    IniFileLock &operator=(const IniFileLock &) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The lock file's name for the settings file at path.
QByteArray lockNameFor(const QByteArray &path);
