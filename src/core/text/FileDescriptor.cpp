/*
 * Writes a byte array to a file descriptor, calling write until nothing is left.
 */
#include "core/text/FileDescriptor.h"

#include <cerrno>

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
        // After a short write, say 4096 of 10000 bytes, the next call starts at byte 4096 with
        // 5904 left.
        data += written;
        left -= written;
    }
    return true;
}
