/*
 * Carries reads and edits of settings files to one shared cache, whose mutex is held around each
 * use. An edit travels as two functions: a plan that works out an IniEdit from a document, and a
 * replay that makes the same change on a document handed to it. A write group stays open in the
 * cache between calls, so later reads and writes of that file meet it there. An update opens such
 * a group around its callback and starts over when the file changed before the commit.
 */
#include "core/ini/IniFile.h"

#include "core/ini/IniFileCache.h"
#include "core/ini/IniSettling.h"

#include <functional>
#include <mutex>

using iniCache::Cache;
using iniCache::cache;
using iniCache::localPath;
using iniCache::Planner;
using iniCache::Replay;

namespace IniStore {

std::optional<QString> read(const QString &file, const QString &section, const QString &key)
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    return files.read(file, section, key);
}

// One lock spans the whole list, so no write from another thread falls between two of the keys.
QList<std::optional<QString>> read(const QString &file, const QString &section, const QStringList &keys)
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    return files.read(file, section, keys);
}

void readDocument(const QString &file, const std::function<void(const IniDocument &)> &reader)
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    const IniDocument *doc = files.current(file);
    // Both arms give a temporary, so reader gets a copy that lasts only for this call. The copy
    // shares its index with the cached document, so sections it reads for the first time are read
    // for both.
    reader(doc ? *doc : IniDocument());
}

std::optional<qsizetype> nulByteOffset(const QString &file)
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    const IniDocument *doc = files.current(file);
    return doc ? doc->nulByteOffset() : std::nullopt;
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
    // The replay plans afresh on the document it is given, because an edit's byte offsets fit only
    // the bytes it was planned on.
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
    // Reports through this call's locals, so it may run only while editSection does; the replay
    // below holds copies instead.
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
        // Each edit is planned after the one before is applied, since that one may have moved the
        // offsets.
        for (const IniKeyEdit &edit : edits)
            doc.apply(edit.value ? doc.planWrite(section, edit.key, *edit.value) : doc.planDeleteKey(section, edit.key));
    };
    const bool written = modify(file, false, plan, replay);
    // The flag starts true, so a modify that fails before planning ends here with false and the
    // edits are not tried singly.
    if (inOnePass)
        return written && accepted;
    accepted = true;
    for (const IniKeyEdit &edit : edits) {
        // The call stands left of the && so that a refused edit does not stop the later ones: with
        // the first of two refused, the second is still made and the result is false.
        accepted = (edit.value ? write(file, section, edit.key, *edit.value) : deleteKey(file, section, edit.key))
                   && accepted;
    }
    return accepted;
}

IniUpdate update(const QString &file, const std::function<bool()> &change)
{
    noteWriteFoundFileChanging(false);
    const QByteArray path = localPath(file);
    if (path.isEmpty())
        return IniUpdate::Refused;
    Cache &files = cache();
    bool nested = false;
    {
        // The lock ends with this block, as the reads and writes inside change take it themselves.
        std::lock_guard lock(files.mutex);
        nested = files.grouped(path);
    }
    // Inside a group of the same file, the group's replacement makes the
    // writes, and the group makes them again on a changed file.
    if (nested)
        return change() ? IniUpdate::Written : IniUpdate::Refused;
    for (int attempt = 0; attempt < MaxPlans; ++attempt) {
        pauseBeforePlan(attempt);
        // Lives for one attempt: continue closes this group, and the next attempt opens a new one
        // on the new content.
        const IniWriteGroup group(file);
        const bool accepted = change();
        GroupCommit commit = GroupCommit::Refused;
        {
            std::lock_guard lock(files.mutex);
            commit = files.commitGroup(path, false);
        }
        // Tested before accepted, because an answer change gave on outdated content does not
        // count.
        if (commit == GroupCommit::ChangedMeanwhile) {
            noteWriteFoundFileChanging(attempt + 1 == MaxPlans);
            continue;
        }
        // The commit has already run, so writes that were taken stay in the file even when change
        // reports another as refused.
        if (commit == GroupCommit::Refused || !accepted)
            return IniUpdate::Refused;
        return commit == GroupCommit::Written ? IniUpdate::Written : IniUpdate::Unchanged;
    }
    return IniUpdate::Refused;
}

bool refusedAsChanging()
{
    return writeFoundFileChanging();
}

} // namespace IniStore

IniSectionsOnly::IniSectionsOnly(const QStringList &sections)
{
    QSet<QString> folded;
    for (const QString &section : sections)
        folded.insert(foldIniName(section));
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    files.onlySections = std::move(folded);
}

IniSectionsOnly::~IniSectionsOnly()
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    // The limit goes first, then the documents read under it, which would throw on sections they
    // left out. The cache has a single limit, so keep one such object alive at a time.
    files.onlySections.reset();
    files.dropPartialDocuments();
}

IniWriteGroup::IniWriteGroup(const QString &file) : m_file(file)
{
    Cache &files = cache();
    std::lock_guard lock(files.mutex);
    files.openGroup(localPath(m_file));
}

// A destructor cannot report a failed replacement; a caller who must know calls commit() first.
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
