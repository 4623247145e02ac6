/*
 * Overwrites an open file in place; the steps are chained so that the first failure skips the
 * rest.
 */
#include "core/text/InPlaceWrite.h"

#include "core/text/FileDescriptor.h"

#include <unistd.h>

bool overwriteFile(int fd, const QByteArray &bytes)
{
    // Cutting after the write removes what a longer old content leaves behind.
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes) && ::ftruncate(fd, bytes.size()) == 0
        && ::fsync(fd) == 0;
}
