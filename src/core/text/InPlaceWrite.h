#pragma once

// Writing a file over its own content, for a file that a new file cannot
// take the place of without losing what it is: its folder takes no new file
// from us, it has other names (hard links), or a new file could not keep its
// owner or group. Such a write can be cut off half way, so the old content
// goes to a backup first.

#include <QByteArray>

// Writes the bytes over the open file from its start, cuts it to their
// length and flushes it to disk. False, with errno telling why, when a step
// fails; the file may then be torn.
bool overwriteFile(int fd, const QByteArray &bytes);

// Makes a copy of the present content of source its backup, flushed to
// disk: a new file renamed into backup's place, or, where backup's folder
// takes no new file, an earlier backup that has no other name, overwritten.
// The copy has source's permission bits. False, with errno telling why, when
// the content is not safely in the backup.
bool copyToBackup(const QByteArray &source, const QByteArray &backup);
