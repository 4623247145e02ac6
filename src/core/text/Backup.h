#pragma once

// A file's backup: its content as it was before a save, next to it under
// the backup's name, made in one step so that an older backup is replaced
// whole or not at all.

#include <QByteArray>

// Makes source's present content the backup: a second name of source made
// under a staging name and renamed to backup (where that cannot be, a copy
// staged the same way). Nothing stays under the staging name, also when
// another save made backup a name of source meanwhile. False when the backup
// was not made; the older one is then as it was.
bool linkAsBackup(const QByteArray &source, const QByteArray &backup);

// Makes a copy of the present content of source its backup, flushed to
// disk: a new file renamed into backup's place, or, where backup's folder
// takes no new file, an earlier backup that has no other name, overwritten.
// The copy has source's permission bits. False, with errno telling why, when
// the content is not safely in the backup.
bool copyToBackup(const QByteArray &source, const QByteArray &backup);
