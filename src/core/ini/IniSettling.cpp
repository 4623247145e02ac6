/*
 * Judges from a file's stamp, section names and last bytes whether what was read of it is
 * complete, and paces repeated attempts. settledRead condenses a good read, and looksWhole
 * compares a later one with it; a SettlingWait is asked in turns through heldStill and pause until
 * the stamp holds or the deadline passes. File ages are taken from the wall clock and waits from
 * the monotonic one, so their milliseconds must not be mixed.
 */
#include "core/ini/IniSettling.h"

#include <algorithm>
#include <time.h>

namespace {

constexpr long NanosecondsPerMillisecond = 1000000L;

void pauseFor(int milliseconds)
{
    // Must stay below 1000 milliseconds: nanosleep refuses a nanosecond part of a full second or
    // more.
    const timespec delay{0, milliseconds * NanosecondsPerMillisecond};
    ::nanosleep(&delay, nullptr);
}

qint64 milliseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / NanosecondsPerMillisecond;
}

// File times come from the kernel's coarse clock; so does this.
qint64 coarseNowMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return milliseconds(now);
}

qint64 monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return milliseconds(now);
}

thread_local bool t_fileKeptChanging = false;

} // namespace

bool writeFoundFileChanging()
{
    return t_fileKeptChanging;
}

void noteWriteFoundFileChanging(bool changing)
{
    t_fileKeptChanging = changing;
}

void pauseBeforePlan(int attempt)
{
    // Doubles from 1 ms at attempt 1 to 32 ms at attempt 6 and stays there; attempt 0 does not
    // wait.
    if (attempt > 0)
        pauseFor(std::min(1 << (attempt - 1), 32));
}

SettledRead settledRead(const IniDocument &doc, const FileStamp &stamp)
{
    const QStringList names = doc.sectionNames();
    return SettledRead{stamp.device, stamp.inode, stamp.size, QSet<QString>(names.begin(), names.end())};
}

bool changedRecently(const FileStamp &stamp)
{
    const qint64 lastChange = std::max(milliseconds(stamp.modified), milliseconds(stamp.changed));
    const qint64 age = coarseNowMilliseconds() - lastChange;
    // A time in the future is a clock set wrong, not a writer at work.
    return age >= 0 && age < QuietMilliseconds;
}

bool looksWhole(const IniDocument &doc, const FileStamp &stamp, const SettledRead *last)
{
    if (!last || stamp.device != last->device || stamp.inode != last->inode)
        return true;
    if (stamp.size < last->size)
        return false;
    const QByteArray &bytes = doc.bytes();
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r') && changedRecently(stamp))
        return false;
    const QStringList names = doc.sectionNames();
    const QSet<QString> now(names.begin(), names.end());
    return now.contains(last->sections);
}

SettlingWait::SettlingWait() : m_deadline(monotonicMilliseconds() + MaxSettleMilliseconds) {}

bool SettlingWait::heldStill(const FileStamp &stamp)
{
    const qint64 now = monotonicMilliseconds();
    // The first call and each new stamp start the count again, so neither can return true at once.
    if (!m_still || !(*m_still == stamp)) {
        m_still = stamp;
        m_stillSince = now;
    }
    return now - m_stillSince >= HoldStillMilliseconds;
}

bool SettlingWait::pause()
{
    if (monotonicMilliseconds() >= m_deadline)
        return false;
    pauseFor(5);
    return true;
}
