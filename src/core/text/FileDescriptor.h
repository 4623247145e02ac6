#pragma once

#include <QByteArray>

#include <unistd.h>

#include <utility>

// Owns an open file descriptor and closes it when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

    int get() const { return m_fd; }

private:
    int m_fd;
};

// Writes all the bytes at the descriptor's position, going on after
// interruptions and short writes. False, with errno telling why, when a
// write fails.
bool writeAll(int fd, const QByteArray &bytes);
