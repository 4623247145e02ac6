#include "core/IniFile.h"

#include "core/AtomicFileReplace.h"
#include "core/IniDisk.h"
#include "core/IniDocument.h"
#include "core/IniFileLock.h"
#include "core/TextFile.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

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

// A file that keeps changing under every plan refuses the write rather than
// keep the window waiting.
constexpr int MaxPlans = 8;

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

QString foldedName(const QString &name)
{
    return foldIniName(name);
}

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

    std::mutex mutex;

private:
    Entry *find(dev_t device, ino_t inode);
    Entry *add();
    void touch(Entry *entry) { entry->lastUse = ++m_clock; }
    void keep(IniDocument &&doc, const FileContent &written, const FileStamp *old);
    bool modifyGroup(Group &group, bool missingIsDone, const Planner &plan, const Replay &replay);
    bool pin(Group &group);
    Group *group(const QByteArray &path);

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<Group> m_groups;
    quint64 m_clock = 0;
    LastName<QByteArray, localFileName> m_fileName;
    LastName<QString, foldedName> m_sectionName;
    LastName<QString, foldedName> m_keyName;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

Entry *Cache::find(dev_t device, ino_t inode)
{
    for (const auto &entry : m_entries) {
        if (entry->stamp.device == device && entry->stamp.inode == inode)
            return entry.get();
    }
    return nullptr;
}

Entry *Cache::add()
{
    if (m_entries.size() >= MaxCachedFiles) {
        const auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                             [](const auto &a, const auto &b) { return a->lastUse < b->lastUse; });
        m_entries.erase(oldest);
    }
    m_entries.push_back(std::make_unique<Entry>());
    touch(m_entries.back().get());
    return m_entries.back().get();
}

Group *Cache::group(const QByteArray &path)
{
    for (Group &group : m_groups) {
        if (group.path == path)
            return &group;
    }
    return nullptr;
}

Loaded Cache::load(const QByteArray &path)
{
    const StatResult current = statFile(path);
    if (current.status == FileStatus::Missing)
        return {Status::Missing, nullptr};
    if (current.status != FileStatus::Regular)
        return {Status::Refused, nullptr};
    Entry *entry = find(current.stamp.device, current.stamp.inode);
    if (entry && entry->stamp == current.stamp && !entry->racy) {
        touch(entry);
        return {Status::Loaded, entry};
    }

    std::optional<FileContent> content = readWholeFile(path);
    if (!content)
        return {Status::Refused, nullptr};
    if (content->stamp.device != current.stamp.device || content->stamp.inode != current.stamp.inode)
        entry = find(content->stamp.device, content->stamp.inode);
    if (!entry || entry->doc.fileBytes() != content->bytes) {
        if (!entry)
            entry = add();
        entry->doc = IniDocument(std::move(content->bytes));
    }
    entry->stamp = content->stamp;
    entry->racy = content->racy;
    touch(entry);
    return {Status::Loaded, entry};
}

// Keeps the parse of a file just written, under the new file's stamp.
void Cache::keep(IniDocument &&doc, const FileContent &written, const FileStamp *old)
{
    Entry *entry = old ? find(old->device, old->inode) : nullptr;
    // An entry left from a deleted file whose inode number the new file took.
    std::erase_if(m_entries, [&](const auto &other) {
        return other.get() != entry && other->stamp.device == written.stamp.device
            && other->stamp.inode == written.stamp.inode;
    });
    if (!entry)
        entry = add();
    entry->doc = std::move(doc);
    entry->stamp = written.stamp;
    entry->racy = written.racy;
    touch(entry);
}

const IniDocument *Cache::current(const QString &file)
{
    const QByteArray &path = m_fileName.of(file);
    if (path.isEmpty())
        return nullptr;
    if (!m_groups.empty()) {
        if (Group *pending = group(resolveLink(path)))
            return pin(*pending) && (pending->existed || pending->dirty) ? &pending->doc : nullptr;
    }
    const Loaded loaded = load(path);
    return loaded.status == Status::Loaded ? &loaded.entry->doc : nullptr;
}

std::optional<QString> Cache::read(const QString &file, const QString &section, const QString &key)
{
    const IniDocument *doc = current(file);
    if (!doc)
        return std::nullopt;
    return doc->value(m_sectionName.of(section), m_keyName.of(key));
}

QList<std::optional<QString>> Cache::read(const QString &file, const QString &section, const QStringList &keys)
{
    QList<std::optional<QString>> values(keys.size());
    if (const IniDocument *doc = current(file)) {
        const QString &folded = m_sectionName.of(section);
        for (qsizetype i = 0; i < keys.size(); ++i)
            values[i] = doc->value(folded, foldIniName(keys[i]));
    }
    return values;
}

// Runs one planned edit under the file's lock: loads the file, plans against
// its bytes, replaces the file when the bytes change and brings the cached
// parse up to date. When the file changed on disk before the replacement,
// plans again on the new content.
bool Cache::modify(const QByteArray &path, bool missingIsDone, const Planner &plan, const Replay &replay)
{
    if (Group *pending = group(path))
        return modifyGroup(*pending, missingIsDone, plan, replay);
    const IniFileLock lock(path);
    for (int attempt = 0; attempt < MaxPlans; ++attempt) {
        const Loaded loaded = load(path);
        if (loaded.status == Status::Refused)
            return false;
        if (loaded.status == Status::Missing && missingIsDone)
            return true;

        const bool exists = loaded.status == Status::Loaded;
        IniDocument doc = exists ? loaded.entry->doc : IniDocument();
        IniEdit edit = plan(doc);
        if (edit.kind == IniEdit::Kind::Refused)
            return false;
        if (edit.kind == IniEdit::Kind::Unchanged)
            return true;
        const FileStamp *old = exists ? &loaded.entry->stamp : nullptr;
        if (old && !mayReplace(path, *old))
            return false;

        bool changedMeanwhile = false;
        const std::optional<FileContent> written = replaceFile(
            path, edit.fileBytes, old, exists && loaded.entry->racy, doc.fileBytes(), &changedMeanwhile);
        if (changedMeanwhile)
            continue;
        if (!written)
            return false;
        if (exists)
            doc = std::move(loaded.entry->doc);  // the only copy again: no deep copy on apply
        doc.apply(std::move(edit));
        keep(std::move(doc), *written, old);
        return true;
    }
    return false;
}

bool Cache::pin(Group &group)
{
    if (group.loaded)
        return true;
    const Loaded loaded = load(group.path);
    if (loaded.status == Status::Refused)
        return false;
    group.existed = loaded.status == Status::Loaded;
    group.doc = group.existed ? loaded.entry->doc : IniDocument();
    group.base = group.existed ? loaded.entry->stamp : FileStamp();
    group.racy = group.existed && loaded.entry->racy;
    group.baseBytes = group.racy ? group.doc.fileBytes() : QByteArray();
    group.replays.clear();
    group.loaded = true;
    return true;
}

bool Cache::modifyGroup(Group &group, bool missingIsDone, const Planner &plan, const Replay &replay)
{
    if (!pin(group))
        return false;
    if (!group.existed && !group.dirty && missingIsDone)
        return true;
    IniEdit edit = plan(group.doc);
    if (edit.kind == IniEdit::Kind::Refused)
        return false;
    if (edit.kind == IniEdit::Kind::Unchanged)
        return true;
    if (group.existed && !mayReplace(group.path, group.base))
        return false;
    group.doc.apply(std::move(edit));
    group.replays.push_back(replay);
    group.dirty = true;
    return true;
}

void Cache::openGroup(const QByteArray &path)
{
    if (Group *open = group(path)) {
        ++open->depth;
        return;
    }
    Group opened;
    opened.path = path;
    opened.lock = std::make_unique<IniFileLock>(path);
    m_groups.push_back(std::move(opened));
}

GroupCommit Cache::commitGroup(const QByteArray &path, bool replan)
{
    Group *pending = group(path);
    if (!pending || !pending->dirty) {
        if (pending)
            pending->loaded = false;
        return GroupCommit::Unchanged;
    }
    GroupCommit result = GroupCommit::Refused;
    for (int attempt = 0; attempt < MaxPlans; ++attempt) {
        const FileStamp *old = pending->existed ? &pending->base : nullptr;
        bool changedMeanwhile = false;
        const std::optional<FileContent> written = replaceFile(path, pending->doc.fileBytes(), old, pending->racy,
                                                               pending->baseBytes, &changedMeanwhile);
        if (written) {
            keep(std::move(pending->doc), *written, old);
            result = GroupCommit::Written;
            break;
        }
        if (!changedMeanwhile)
            break;
        if (!replan) {
            result = GroupCommit::ChangedMeanwhile;
            break;
        }
        const std::vector<Replay> replays = std::move(pending->replays);
        pending->loaded = false;
        if (!pin(*pending))
            break;
        for (const Replay &replay : replays)
            replay(pending->doc);
        pending->replays = replays;
        if (pending->existed && !mayReplace(path, pending->base))
            break;
    }
    pending->doc = IniDocument();
    pending->replays.clear();
    pending->dirty = false;
    pending->loaded = false;
    return result;
}

void Cache::closeGroup(const QByteArray &path)
{
    Group *open = group(path);
    if (!open || --open->depth > 0)
        return;
    commitGroup(path, true);
    std::erase_if(m_groups, [&](const Group &group) { return group.path == path; });
}

QByteArray localPath(const QString &file)
{
    return resolveLink(localFileName(file));
}

} // namespace

namespace IniStore {

std::optional<QString> read(const QString &file, const QString &section, const QString &key)
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    return files.read(file, section, key);
}

QList<std::optional<QString>> read(const QString &file, const QString &section, const QStringList &keys)
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    return files.read(file, section, keys);
}

namespace {

bool modify(const QString &file, bool missingIsDone, const Planner &plan, const Replay &replay)
{
    const QByteArray path = localPath(file);
    if (path.isEmpty())
        return false;
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    return files.modify(path, missingIsDone, plan, replay);
}

bool modify(const QString &file, bool missingIsDone, const Planner &plan)
{
    return modify(file, missingIsDone, plan, [plan](IniDocument &doc) { doc.apply(plan(doc)); });
}

} // namespace

bool write(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return modify(file, false, [=](const IniDocument &doc) { return doc.planWrite(section, key, value); });
}

bool deleteKey(const QString &file, const QString &section, const QString &key)
{
    return modify(file, true, [=](const IniDocument &doc) { return doc.planDeleteKey(section, key); });
}

bool eraseSection(const QString &file, const QString &section)
{
    return modify(file, true, [=](const IniDocument &doc) { return doc.planEraseSection(section); });
}

bool editSection(const QString &file, const QString &section, const QList<IniKeyEdit> &edits)
{
    bool inOnePass = true;
    bool accepted = true;
    const auto plan = [&](const IniDocument &doc) {
        std::optional<IniEdit> edit = doc.planSectionEdits(section, edits, &accepted);
        inOnePass = edit.has_value();
        if (edit)
            return std::move(*edit);
        IniEdit nothing;
        nothing.kind = IniEdit::Kind::Unchanged;
        return nothing;
    };
    const auto replay = [section, edits](IniDocument &doc) {
        bool allAccepted = true;
        if (std::optional<IniEdit> edit = doc.planSectionEdits(section, edits, &allAccepted)) {
            doc.apply(std::move(*edit));
            return;
        }
        for (const IniKeyEdit &edit : edits)
            doc.apply(edit.value ? doc.planWrite(section, edit.key, *edit.value) : doc.planDeleteKey(section, edit.key));
    };
    const bool written = modify(file, false, plan, replay);
    if (inOnePass)
        return written && accepted;
    accepted = true;
    for (const IniKeyEdit &edit : edits) {
        accepted = (edit.value ? write(file, section, edit.key, *edit.value) : deleteKey(file, section, edit.key))
                   && accepted;
    }
    return accepted;
}

IniUpdate update(const QString &file, const std::function<bool()> &change)
{
    const QByteArray path = localPath(file);
    if (path.isEmpty())
        return IniUpdate::Refused;
    Cache &files = cache();
    bool nested = false;
    {
        std::lock_guard lock(files.mutex);
        nested = files.grouped(path);
    }
    // Inside a group of the same file, the group's replacement makes the
    // writes, and the group makes them again on a changed file.
    if (nested)
        return change() ? IniUpdate::Written : IniUpdate::Refused;
    for (int attempt = 0; attempt < MaxPlans; ++attempt) {
        const IniWriteGroup group(file);
        const bool accepted = change();
        GroupCommit commit = GroupCommit::Refused;
        {
            std::lock_guard lock(files.mutex);
            commit = files.commitGroup(path, false);
        }
        if (commit == GroupCommit::ChangedMeanwhile)
            continue;
        if (commit == GroupCommit::Refused || !accepted)
            return IniUpdate::Refused;
        return commit == GroupCommit::Written ? IniUpdate::Written : IniUpdate::Unchanged;
    }
    return IniUpdate::Refused;
}

} // namespace IniStore

IniWriteGroup::IniWriteGroup(const QString &file) : m_file(file)
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    files.openGroup(localPath(m_file));
}

IniWriteGroup::~IniWriteGroup()
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    files.closeGroup(localPath(m_file));
}

bool IniWriteGroup::commit()
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    return files.commitGroup(localPath(m_file), true) != GroupCommit::Refused;
}
