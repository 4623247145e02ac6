#pragma once

// The advisory lock that Quorvel processes take around the read, plan and
// replacement of a write to a settings file, so that two of them never
// plan on the same content and one replacement undoes the other.
//
// The lock is flock on the file's folder: the settings file itself cannot
// carry it, as every write replaces it by a new file, and the folder needs
// no lock file of ours beside the user's files. Within one process the lock
// of a folder is taken once and shared by every lock of it.

#include <QByteArray>

class IniFileLock {
public:
    // Waits a bounded time for the lock of the folder of the settings file
    // at path. Where it cannot be had (a file system without locks, a
    // folder we may not read, a process that holds it for too long) the
    // write goes on without it: the check before the replacement still
    // keeps a change made meanwhile.
    explicit IniFileLock(const QByteArray &path);
    ~IniFileLock();
    IniFileLock(const IniFileLock &) = delete;
    IniFileLock &operator=(const IniFileLock &) = delete;

    bool held() const { return m_held; }

private:
    QByteArray m_folder;
    bool m_held = false;
};
