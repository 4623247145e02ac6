/*
 * Serves settings reads from parsed documents kept in memory and carries out the writes. A read
 * goes through current(), which answers from an open group's document or from load(). A write goes
 * through modify(), which loads under an IniFileLock, plans, replaces the file and has keep()
 * store the new parse; with a group open for the path, the edits gather in the group's document
 * until a commit writes them in one replacement. Nothing here takes the cache's mutex, and later
 * calls can change or drop the documents handed out, so the caller must hold it until done with
 * the result.
 */
#include "core/ini/IniFileCache.h"

#include "core/text/AtomicFileReplace.h"
#include "core/ini/IniSectionsRead.h"

#include <algorithm>

namespace iniCache {

QString foldedName(const QString &name)
{
    return foldIniName(name);
}

// The document of a file just written, with what another program appended
// to it while it was written.
IniDocument withAppended(IniDocument &&doc, const QByteArray &appended)
{
    if (appended.isEmpty())
        return std::move(doc);
    // Parsed anew, because the appended bytes may hold keys or sections that the document's index
    // does not know.
    return IniDocument(doc.fileBytes() + appended);
}

Cache &cache()
{
    static Cache instance;
    return instance;
}

// An entry stands for a file, not for a name: two paths that lead to the same inode share one
// parse.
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
    // The entry with the smallest lastUse makes room: with eight cached, one goes and the new one
    // makes eight again. An Entry pointer taken before the call may be the one erased; the others
    // stay valid, as the vector holds entries by unique_ptr.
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
    // An equal stamp is not enough: a racy entry is read again, and a partial document serves only
    // while onlySections is set, a whole one only while it is not.
    if (entry && entry->stamp == current.stamp && !entry->racy && entry->doc.isPartial() == onlySections.has_value()) {
        touch(entry);
        return {Status::Loaded, entry};
    }
    if (onlySections)
        return loadSections(path, entry);

    std::optional<FileContent> content = readWholeFile(path);
    if (!content)
        return {Status::Refused, nullptr};
    // The path may have come to name another file between the stat and the read, so the entry is
    // looked up again by the inode that was really read.
    if (content->stamp.device != current.stamp.device || content->stamp.inode != current.stamp.inode)
        entry = find(content->stamp.device, content->stamp.inode);
    // A file with a new stamp but the same bytes, such as one merely touched, keeps its parse and
    // only gets the new stamp.
    const bool reparsed = !entry || entry->doc.fileBytes() != content->bytes;
    if (reparsed) {
        if (!entry)
            entry = add();
        entry->doc = IniDocument(std::move(content->bytes));
    }
    entry->stamp = content->stamp;
    entry->racy = content->racy;
    touch(entry);
    // Only new content that looks whole becomes the path's settled record here; loadBase() also
    // records content that does not, once it has held still.
    if (reparsed && looksWhole(path, *entry))
        settle(path, *entry);
    return {Status::Loaded, entry};
}

Loaded Cache::loadBase(const QByteArray &path)
{
    Loaded loaded = load(path);
    SettlingWait wait;
    while (loaded.status == Status::Loaded && !loaded.entry->doc.isPartial() && !looksWhole(path, *loaded.entry)
           && !wait.heldStill(loaded.entry->stamp)) {
        if (!wait.pause()) {
            noteWriteFoundFileChanging(true);
            return {Status::Refused, nullptr};
        }
        loaded = load(path);
    }
    if (loaded.status == Status::Loaded && !loaded.entry->doc.isPartial())
        settle(path, *loaded.entry);
    return loaded;
}

bool Cache::looksWhole(const QByteArray &path, const Entry &entry) const
{
    const auto last = m_settled.constFind(path);
    return ::looksWhole(entry.doc, entry.stamp, last == m_settled.constEnd() ? nullptr : &*last);
}

void Cache::settle(const QByteArray &path, const Entry &entry)
{
    m_settled.insert(path, settledRead(entry.doc, entry.stamp));
}

Loaded Cache::loadSections(const QByteArray &path, Entry *entry)
{
    std::optional<SectionsOfFile> read = readSectionsOfFile(path, *onlySections);
    if (!read)
        return {Status::Refused, nullptr};
    if (!entry || entry->stamp.device != read->stamp.device || entry->stamp.inode != read->stamp.inode)
        entry = find(read->stamp.device, read->stamp.inode);
    if (!entry)
        entry = add();
    entry->doc = std::move(read->doc);
    entry->stamp = read->stamp;
    entry->racy = read->racy;
    touch(entry);
    return {Status::Loaded, entry};
}

void Cache::dropPartialDocuments()
{
    std::erase_if(m_entries, [](const auto &entry) { return entry->doc.isPartial(); });
}

// Keeps the parse of a file just written, under the new file's stamp.
Entry &Cache::keep(IniDocument &&doc, const FileContent &written, const FileStamp *old)
{
    // The replacement has its own inode, so the entry is found by the old stamp. In modify() old
    // points into that very entry, which is why the lookup comes before the stamp is overwritten.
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
    return *entry;
}

const IniDocument *Cache::current(const QString &file)
{
    const QByteArray &path = m_fileName.of(file);
    if (path.isEmpty())
        return nullptr;
    if (!m_groups.empty()) {
        // A group answers before the cache, so reads see writes not yet on disk. A file that was
        // missing counts as none until a grouped write sets dirty.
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
    if (onlySections)
        return false;
    if (Group *pending = group(path))
        return modifyGroup(*pending, missingIsDone, plan, replay);
    noteWriteFoundFileChanging(false);
    const IniFileLock lock(path);
    for (int attempt = 0; attempt < MaxPlans; ++attempt) {
        pauseBeforePlan(attempt);
        const Loaded loaded = loadBase(path);
        if (loaded.status == Status::Refused)
            return false;
        // Without missingIsDone, a missing file is planned on as an empty document, and old stays
        // null for the replacement.
        if (loaded.status == Status::Missing && missingIsDone)
            return true;

        const bool exists = loaded.status == Status::Loaded;
        IniDocument doc = exists ? loaded.entry->doc : IniDocument();
        IniEdit edit = plan(doc);
        if (edit.kind == IniEdit::Kind::Refused)
            return false;
        if (edit.kind == IniEdit::Kind::Unchanged)
            return true;
        if (!doc.keptBy(edit))
            return false;
        const FileStamp *old = exists ? &loaded.entry->stamp : nullptr;
        if (old && !mayReplace(path, *old))
            return false;

        bool changedMeanwhile = false;
        QByteArray appended;
        const std::optional<FileContent> written = replaceFile(path, edit.fileBytes, old, exists && loaded.entry->racy,
                                                               doc.fileBytes(), &changedMeanwhile, &appended);
        // The plan was made on bytes that are no longer on disk, so the next round loads and plans
        // afresh, up to MaxPlans rounds.
        if (changedMeanwhile)
            continue;
        if (!written)
            return false;
        if (exists)
            doc = std::move(loaded.entry->doc);  // the only copy again: no deep copy on apply
        doc.apply(std::move(edit));
        settle(path, keep(withAppended(std::move(doc), appended), *written, old));
        return true;
    }
    noteWriteFoundFileChanging(true);
    return false;
}

bool Cache::pin(Group &group)
{
    // Only the first use reads the file; later calls keep the document with its grouped writes
    // until commitGroup() resets loaded. A refusal leaves loaded false, so the next call tries
    // again.
    if (group.loaded)
        return true;
    const Loaded loaded = loadBase(group.path);
    if (loaded.status == Status::Refused)
        return false;
    group.existed = loaded.status == Status::Loaded;
    group.doc = group.existed ? loaded.entry->doc : IniDocument();
    group.base = group.existed ? loaded.entry->stamp : FileStamp();
    group.racy = group.existed && loaded.entry->racy;
    // Shared with the cache's document, which keeps the base until the
    // group's write replaces it.
    group.baseBytes = group.doc.fileBytes();
    group.replays.clear();
    group.loaded = true;
    return true;
}

bool Cache::modifyGroup(Group &group, bool missingIsDone, const Planner &plan, const Replay &replay)
{
    if (!pin(group))
        return false;
    // Once a grouped write is pending, the missing file has content in memory, so missingIsDone no
    // longer ends the call and the edit is planned on that content.
    if (!group.existed && !group.dirty && missingIsDone)
        return true;
    IniEdit edit = plan(group.doc);
    if (edit.kind == IniEdit::Kind::Refused)
        return false;
    if (edit.kind == IniEdit::Kind::Unchanged)
        return true;
    if (group.existed && !mayReplace(group.path, group.base))
        return false;
    if (!group.doc.keptBy(edit))
        return false;
    group.doc.apply(std::move(edit));
    group.replays.push_back(replay);
    group.dirty = true;
    return true;
}

void Cache::openGroup(const QByteArray &path)
{
    if (Group *open = group(path)) {
        // Nested groups on one path share one Group: two opens make depth 2, the first close
        // leaves 1, and the second brings it to 0 and writes.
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
        // Nothing to write, but the group lets go of its document, so its next use reads the file
        // anew.
        if (pending)
            pending->loaded = false;
        return GroupCommit::Unchanged;
    }
    GroupCommit result = GroupCommit::Refused;
    bool changedMeanwhileAtEnd = false;
    for (int attempt = 0; attempt < MaxPlans; ++attempt) {
        if (replan)
            pauseBeforePlan(attempt);
        const FileStamp *old = pending->existed ? &pending->base : nullptr;
        bool changedMeanwhile = false;
        QByteArray appended;
        const std::optional<FileContent> written = replaceFile(path, pending->doc.fileBytes(), old, pending->racy,
                                                               pending->baseBytes, &changedMeanwhile, &appended);
        if (written) {
            settle(path, keep(withAppended(std::move(pending->doc), appended), *written, old));
            result = GroupCommit::Written;
            break;
        }
        changedMeanwhileAtEnd = changedMeanwhile;
        if (!changedMeanwhile)
            break;
        if (!replan) {
            result = GroupCommit::ChangedMeanwhile;
            break;
        }
        // pin() clears the replays and does nothing while loaded is set, so the list is taken out
        // and the flag reset first. The edits then run again on the new content, and the list goes
        // back for a further round.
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
    if (result == GroupCommit::Refused && replan && changedMeanwhileAtEnd)
        noteWriteFoundFileChanging(true);
    // Whatever the outcome, the held writes end here, including those of a refused commit. The
    // group stays open with its lock, and its next read or write pins the file again.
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
    // The commit comes before the erase, because the Group owns both the pending writes and its
    // share of the folder's lock.
    commitGroup(path, true);
    std::erase_if(m_groups, [&](const Group &group) { return group.path == path; });
}

QByteArray localPath(const QString &file)
{
    return resolveLink(localFileName(file));
}

} // namespace iniCache
