/*
 * Reads and edits settings files through a small cache of parsed documents. Each operation locks
 * the cache and loads the file, which reuses the cached parse or reads the file again. An edit is
 * planned against that document, written to disk and only then applied to the cached copy. The
 * lock is held from the load to the end, so threads of this process cannot mix their edits.
 */
#include "IniFile.h"

#include "IniDisk.h"
#include "IniDocument.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr size_t MaxCachedFiles = 8;

// A new entry starts racy, so its stamp is not trusted until a load or a write has set both. A
// racy entry is read again even when its stamp matches.
struct Entry {
    FileStamp stamp;
    bool racy = true;
    quint64 lastUse = 0;
    IniDocument doc;
};

enum class Status { Loaded, Missing, Refused };

// The entry is set only with status Loaded. It belongs to the cache and may be used only while the
// mutex is held, since a later add can drop it.
struct Loaded {
    Status status = Status::Refused;
    Entry *entry = nullptr;
};

// The parsed files, keyed by device and inode and trusted only while their
// stamp is the same as on disk.
class Cache {
public:
    // Locked by the callers, not by the methods below; hold it before calling load, add or touch.
    std::mutex mutex;

    Loaded load(const QByteArray &path);
    Entry *add();
    void touch(Entry *entry) { entry->lastUse = ++m_clock; }

private:
    Entry *find(dev_t device, ino_t inode);

    std::vector<std::unique_ptr<Entry>> m_entries;
    quint64 m_clock = 0;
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

// With eight entries present, the one with the smallest lastUse is destroyed first, and pointers
// to it become invalid. The new entry has no stamp or document yet; the caller must fill in both.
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
    // The path may have come to name another file between the stat and the read. The entry must
    // then be the one of the file actually read, or none, so that the first file's entry is not
    // overwritten.
    if (content->stamp.device != current.stamp.device || content->stamp.inode != current.stamp.inode)
        entry = find(content->stamp.device, content->stamp.inode);
    if (entry && entry->doc.bytes() == content->bytes) {
        // The same bytes as parsed before (the stamp only was in doubt).
    } else {
        if (!entry)
            entry = add();
        entry->doc = IniDocument(std::move(content->bytes));
    }
    // Taken from the read, not from the earlier stat, so that stamp and bytes belong together.
    entry->stamp = content->stamp;
    entry->racy = content->racy;
    touch(entry);
    return {Status::Loaded, entry};
}

// Runs one planned edit: loads the file, plans against its bytes, replaces
// the file when the bytes change and brings the cached parse up to date.
bool modify(const QString &file, bool missingIsDone, const std::function<IniEdit(const IniDocument &)> &plan)
{
    const QByteArray path = resolveLink(QFile::encodeName(file));
    if (path.isEmpty())
        return false;
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    const Loaded loaded = files.load(path);
    if (loaded.status == Status::Refused)
        return false;
    // Nothing to delete in a missing file counts as success; a write goes on and plans against an
    // empty document.
    if (loaded.status == Status::Missing && missingIsDone)
        return true;

    const IniDocument newFile;
    const bool exists = loaded.status == Status::Loaded;
    IniEdit edit = plan(exists ? loaded.entry->doc : newFile);
    if (edit.kind == IniEdit::Kind::Refused)
        return false;
    if (edit.kind == IniEdit::Kind::Unchanged)
        return true;
    if (exists && !mayReplace(path, loaded.entry->stamp))
        return false;

    const std::optional<FileContent> written =
        replaceFile(path, edit.bytes, exists ? &loaded.entry->stamp : nullptr);
    if (!written)
        return false;
    Entry *entry = exists ? loaded.entry : files.add();
    // Applied only after the file was replaced, so a failed write leaves the cached document as it
    // was. The move must also come after replaceFile, which still needs the edit's bytes.
    entry->doc.apply(std::move(edit));
    entry->stamp = written->stamp;
    entry->racy = written->racy;
    return true;
}

} // namespace

namespace IniStore {

// No value for an empty path and for a file that is missing or refused, so a caller cannot tell
// these apart.
std::optional<QString> read(const QString &file, const QString &section, const QString &key)
{
    const QByteArray path = QFile::encodeName(file);
    if (path.isEmpty())
        return std::nullopt;
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    const Loaded loaded = files.load(path);
    if (loaded.status != Status::Loaded)
        return std::nullopt;
    return loaded.entry->doc.value(foldIniName(section), foldIniName(key));
}

bool write(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return modify(file, false, [&](const IniDocument &doc) { return doc.planWrite(section, key, value); });
}

bool deleteKey(const QString &file, const QString &section, const QString &key)
{
    return modify(file, true, [&](const IniDocument &doc) { return doc.planDeleteKey(section, key); });
}

bool eraseSection(const QString &file, const QString &section)
{
    return modify(file, true, [&](const IniDocument &doc) { return doc.planEraseSection(section); });
}

} // namespace IniStore
