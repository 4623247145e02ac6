#pragma once

// Another program that rewrites the settings file the ordinary way (open
// with truncation, then write) leaves it empty or partial for a moment, and
// one that appends to it changes it under every write of ours. These tell a
// file that is still being written from one that holds still, and set the
// pace of a write's attempts.

#include "core/ini/IniDisk.h"
#include "core/ini/IniDocument.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

// A file that was changed within this time and ends in the middle of a
// line may still be in the making.
constexpr int QuietMilliseconds = 40;
// How long a file that looks cut short must keep its stamp, as we watch it,
// before it is taken as what its writer meant: long enough that a writer
// between two pieces of a rewrite is not taken for one that is done.
constexpr int HoldStillMilliseconds = 150;
// The longest wait for a file to look whole or hold still; a write on a file
// that did neither is refused.
constexpr int MaxSettleMilliseconds = 600;

// A write plans again when the file changed before its replacement; after a
// short pause, so that a program appending to the file can finish a line.
// The pauses of all attempts add up to a quarter of a second.
constexpr int MaxPlans = 12;
void pauseBeforePlan(int attempt);

// What the engine last read of a file while it held still.
struct SettledRead {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    QSet<QString> sections;  // folded names
};

SettledRead settledRead(const IniDocument &doc, const FileStamp &stamp);

// Whether the file was changed within the last QuietMilliseconds.
bool changedRecently(const FileStamp &stamp);

// Whether doc, read with stamp, may be taken as the whole file without
// watching it: not when it is shorter than the last settled read or lacks
// one of its sections, nor when it was changed a moment ago and ends in the
// middle of a line. Only a file written in place can be caught half
// written: one without a settled read, or renamed into place since, is
// taken as it is.
bool looksWhole(const IniDocument &doc, const FileStamp &stamp, const SettledRead *last);

// The wait for a file that another program may be writing to look whole or
// to hold still, which ends after MaxSettleMilliseconds.
class SettlingWait {
public:
    SettlingWait();
    // True once the file has kept this stamp for HoldStillMilliseconds of
    // the wait.
    bool heldStill(const FileStamp &stamp);
    // Pauses a moment; false, at once, when the wait is over.
    bool pause();

private:
    qint64 m_deadline;
    std::optional<FileStamp> m_still;
    qint64 m_stillSince = 0;
};

// Whether the last write of this thread was refused because the file kept
// changing under it, rather than for a reason of the file or the folder.
bool writeFoundFileChanging();
void noteWriteFoundFileChanging(bool changing);
