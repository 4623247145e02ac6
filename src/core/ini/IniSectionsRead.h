#pragma once

// Reads only some sections of a settings file, for a command that needs a
// few sections of a large file and writes nothing: the file passes through
// in pieces and only the sections asked for are kept, so that it never lies
// whole in memory.

#include "core/ini/IniDisk.h"
#include "core/ini/IniDocument.h"

#include <QSet>
#include <QString>

#include <optional>

struct SectionsOfFile {
    IniDocument doc;
    FileStamp stamp;
    bool racy = true;
};

// The sections with these folded names, as the document of the whole file
// finds and reads them (its encoding, the first of duplicate sections), in
// a document of those sections alone (IniDocument::ofSections). A file in
// UTF-16 or holding NUL bytes is read whole. Nothing for a file that
// readWholeFile would not read.
std::optional<SectionsOfFile> readSectionsOfFile(const QByteArray &path, const QSet<QString> &wanted,
                                                 qsizetype pieceSize = 64 * 1024);
