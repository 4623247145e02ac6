#pragma once

// The settings-file engine behind readIniString and friends.
//
// Every call looks at the file on disk (stat: size, times, inode) and parses
// it again only when it changed, so a change by the Editor page or by another
// program is seen at once while reads on an unchanged file cost about one
// stat. A write builds the new bytes (the changed line spliced in, every other
// byte as it was), writes them to a temporary file in the same folder, flushes
// it to disk and renames it over the old file, so the file is never left half
// written. A write takes the advisory lock that every Quorvel process takes
// for the settings file (see IniFileLock), and checks right before the
// rename that the file is still the one it planned on; another program may
// have written it without the lock, and then the write is planned again on
// the new content, after a short pause (see IniSettling); what another
// program only appended meanwhile is carried over onto the new content
// instead. A write never plans on a file that another program is in the
// middle of writing in place: one that is shorter than the last settled
// read, lacks one of its sections, or was changed a moment ago and ends in
// the middle of a line is watched until it looks whole or holds still for a
// while, and the write is refused when it does neither in time. Nor does it
// replace the file with fewer bytes than the base less the section the edit
// changes.

#include "core/ini/IniDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What a group's replacement of a file did.
enum class GroupCommit { Unchanged, Written, Refused, ChangedMeanwhile };

// What IniStore::update did to the file.
enum class IniUpdate { Unchanged, Written, Refused };

namespace IniStore {

// The stored value with its quotes removed, not cut; nothing when the file,
// the section or the key is missing, or the file cannot be read as text.
std::optional<QString> read(const QString &file, const QString &section, const QString &key);
// The same for several keys of one section, with one look at the file.
QList<std::optional<QString>> read(const QString &file, const QString &section, const QStringList &keys);

// Calls reader with the file's document as it is now (with the writes of an
// open group on it); an empty document when the file is missing or cannot be
// read. For readers that take much of the file at once.
void readDocument(const QString &file, const std::function<void(const IniDocument &)> &reader);

// Where the file's first NUL byte is, as IniDocument::nulByteOffset tells;
// nothing for a text file and for one that is missing or cannot be read.
std::optional<qsizetype> nulByteOffset(const QString &file);

// True when the file now holds the value; false when the write was refused
// (read-only file, folder we cannot write in, a name that cannot be stored,
// a file that is not a settings file, a failed system call).
bool write(const QString &file, const QString &section, const QString &key, const QString &value);

// True when the key or section is gone now, also when it was never there.
bool deleteKey(const QString &file, const QString &section, const QString &key);
bool eraseSection(const QString &file, const QString &section);

// The edits of one section (writes and deletes of keys), made in order with
// the result of the calls above made one by one; true when every edit was
// taken. A section of a UTF-8 file is edited in one pass.
bool editSection(const QString &file, const QString &section, const QList<IniKeyEdit> &edits);

// Runs change, whose reads see the file as it is now and whose writes are
// made in one replacement of it, all under the file's lock. When the file
// changed on disk before the replacement, change runs again on the new
// content, so that what it decided from its reads holds for the file it
// replaces. change returns whether every write it made was taken.
IniUpdate update(const QString &file, const std::function<bool()> &change);

// Whether the last write of this thread was refused because another program
// kept changing the file under it (it did not hold still, or changed before
// every replacement), rather than for a reason of the file or its folder.
bool refusedAsChanging();

} // namespace IniStore

// While an object of this class lives, the process reads only these
// sections of settings files and writes none: a file is read in pieces that
// keep only them, for a command that needs a few sections of a large file.
// Reading another section of such a file throws std::logic_error, as the
// program asked for a section it did not name; writes are refused.
class IniSectionsOnly {
public:
    explicit IniSectionsOnly(const QStringList &sections);
    ~IniSectionsOnly();
    IniSectionsOnly(const IniSectionsOnly &) = delete;
    IniSectionsOnly &operator=(const IniSectionsOnly &) = delete;
};

// Groups the writes to one settings file into one replacement of the file.
// While the group lives, writeIniString, deleteIniKey and eraseIniSection on that
// file (by the same name) change a copy in memory, which reads see, and refuse
// at once what they would refuse one by one; the file is replaced when the
// group ends or at commit(). The file ends up as the same writes made one by
// one leave it.
class IniWriteGroup {
public:
    explicit IniWriteGroup(const QString &file);
    ~IniWriteGroup();
    IniWriteGroup(const IniWriteGroup &) = delete;
    IniWriteGroup &operator=(const IniWriteGroup &) = delete;

    // Replaces the file with the writes grouped so far; false when that
    // failed, and the grouped writes are then lost.
    bool commit();

private:
    QString m_file;
};
