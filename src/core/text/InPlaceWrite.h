#pragma once

// Writing a file over its own content, for a file that a new file cannot
// take the place of without losing what it is: its folder takes no new file
// from us, it has other names (hard links), or a new file could not keep its
// owner or group. Such a write can be cut off half way, so the old content
// goes to a backup first (see copyToBackup in Backup.h).

#include <QByteArray>

// Writes the bytes over the open file from its start, cuts it to their
// length and flushes it to disk. False, with errno telling why, when a step
// fails; the file may then be torn.
bool overwriteFile(int fd, const QByteArray &bytes);
