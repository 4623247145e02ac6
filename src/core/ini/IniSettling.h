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

// How long a file must have held still before content that looks cut short
// is taken as what its writer meant.
constexpr int QuietMilliseconds = 40;
// The longest wait for a file to look whole or hold still; a write on a file
// that did neither is refused.
constexpr int MaxSettleMilliseconds = 500;

// A write plans again when the file changed before its replacement; after a
// short pause, so that a program appending to the file can finish a line.
// The pauses of all attempts add up to a quarter of a second.
constexpr int MaxPlans = 12;
void pauseBeforePlan(int attempt);

// What the engine last read of a file while it held still.
struct SettledRead {
    off_t size = 0;
    QSet<QString> sections;  // folded names
};

SettledRead settledRead(const IniDocument &doc, const FileStamp &stamp);

// Whether the file was changed within the last QuietMilliseconds.
bool changedRecently(const FileStamp &stamp);

// Whether doc, read with stamp, may be taken as the whole file: not when it
// was changed a moment ago and is empty, ends in the middle of a line, is
// shorter than the last settled read or lacks one of its sections.
bool looksWhole(const IniDocument &doc, const FileStamp &stamp, const SettledRead *last);

// The pauses of a wait for a file that another program is writing to look
// whole again, which ends after MaxSettleMilliseconds.
class SettlingWait {
public:
    SettlingWait();
    // Pauses a moment; false, at once, when the wait is over.
    bool pause();

private:
    qint64 m_deadline;
};
