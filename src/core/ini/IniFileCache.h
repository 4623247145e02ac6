#pragma once

// The settings engine's parsed files, shared by every read and write of the
// process: each file's document, kept while its stamp on disk is unchanged,
// and the writes that an IniWriteGroup holds back.

#include "core/ini/IniDisk.h"
#include "core/ini/IniDocument.h"
#include "core/ini/IniFile.h"
#include "core/ini/IniFileLock.h"
#include "core/ini/IniSettling.h"
#include "core/text/TextFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace iniCache {

constexpr size_t MaxCachedFiles = 8;

struct Entry {
    FileStamp stamp;
    bool racy = true;
    quint64 lastUse = 0;
    IniDocument doc;
};

enum class Status { Loaded, Missing, Refused };

struct Loaded {
    Status status = Status::Refused;
    Entry *entry = nullptr;
};

// Writes held back by an IniWriteGroup, made on the file as it was at the
// group's first read or write, under the file's lock.
struct Group {
    QByteArray path;
    int depth = 1;
    std::unique_ptr<IniFileLock> lock;
    bool loaded = false;  // doc holds the file as it was, plus the grouped writes
    bool existed = false;
    bool dirty = false;
    bool racy = true;
    FileStamp base;
    QByteArray baseBytes;
    IniDocument doc;
    // The grouped writes, to be made again on the file's new content when
    // it changed on disk before the group's replacement.
    std::vector<std::function<void(IniDocument &)>> replays;
};

using Planner = std::function<IniEdit(const IniDocument &)>;
using Replay = std::function<void(IniDocument &)>;

// The last name given and what it converts to: reads ask for the same file,
// and often for the same section and key, many times in a row, and
// converting a name costs more than comparing it.
template <typename Converted, Converted (*convert)(const QString &)>
class LastName {
public:
    const Converted &of(const QString &name)
    {
        if (!m_known || name != m_name) {
            m_converted = convert(name);
            m_name = name;
            m_known = true;
        }
        return m_converted;
    }

private:
    bool m_known = false;
    QString m_name;
    Converted m_converted;
};

QString foldedName(const QString &name);

// The parsed files, keyed by device and inode and trusted only while their
// stamp is the same as on disk.
class Cache {
public:
    Loaded load(const QByteArray &path);
    // The file's document as it is now (with the writes of a group on it);
    // none when it is missing or cannot be read.
    const IniDocument *current(const QString &file);
    std::optional<QString> read(const QString &file, const QString &section, const QString &key);
    QList<std::optional<QString>> read(const QString &file, const QString &section, const QStringList &keys);
    // The planner and replay must hold what they need by value: the replay
    // may run again when a group's file changed on disk.
    bool modify(const QByteArray &path, bool missingIsDone, const Planner &plan, const Replay &replay);

    void openGroup(const QByteArray &path);
    // With replan, grouped writes are made again on a file that changed on
    // disk meanwhile; without it such a commit drops them and says so.
    GroupCommit commitGroup(const QByteArray &path, bool replan);
    void closeGroup(const QByteArray &path);
    bool grouped(const QByteArray &path) { return group(path) != nullptr; }

    // While set, files are read in pieces that keep only these sections
    // (folded names), and nothing is written.
    std::optional<QSet<QString>> onlySections;
    // Forgets the documents of some sections only, once they are no longer read.
    void dropPartialDocuments();

    std::mutex mutex;

private:
    // load() of a file read in pieces, keeping onlySections.
    Loaded loadSections(const QByteArray &path, Entry *entry);
    // load() for a write to plan on: a file that another program is in the
    // middle of writing is waited for until it looks whole or holds still;
    // refused when it did neither in time.
    Loaded loadBase(const QByteArray &path);
    bool looksWhole(const QByteArray &path, const Entry &entry) const;
    void settle(const QByteArray &path, const Entry &entry);
    Entry *find(dev_t device, ino_t inode);
    Entry *add();
    void touch(Entry *entry) { entry->lastUse = ++m_clock; }
    Entry &keep(IniDocument &&doc, const FileContent &written, const FileStamp *old);
    bool modifyGroup(Group &group, bool missingIsDone, const Planner &plan, const Replay &replay);
    bool pin(Group &group);
    Group *group(const QByteArray &path);

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<Group> m_groups;
    QHash<QByteArray, SettledRead> m_settled;  // by path
    quint64 m_clock = 0;
    LastName<QByteArray, localFileName> m_fileName;
    LastName<QString, foldedName> m_sectionName;
    LastName<QString, foldedName> m_keyName;
};

// The one cache of the process; its mutex guards every use.
Cache &cache();

// The file's name on disk, its links followed.
QByteArray localPath(const QString &file);

} // namespace iniCache
