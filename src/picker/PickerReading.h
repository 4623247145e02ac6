#pragma once

// Reading the catalogue for the picker's index. The read touches nothing
// shared (not the settings engine's cache of parsed files, no widget), so it
// may run on a worker thread; sections whose bytes are those of a section
// read before are taken over instead of read again.

#include "core/ini/IniDisk.h"
#include "picker/PickerIndex.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

// Sections by their folded names.
using PickerSections = QHash<QString, std::shared_ptr<const PickerSection>>;

struct PickerRead {
    QString file;
    // What the file was when it was read; empty after a problem.
    FileStamp stamp;
    bool racy = true;
    // Why the file could not be read, in words for the user; empty when it was read.
    QString problem;
    // The stored development type names, in stored order.
    QStringList devTypes;
    PickerSections sections;
    // How many sections were read anew rather than taken over.
    int sectionsRead = 0;
};

// Reads the file's catalogue, taking over the sections of known whose bytes
// are the same.
PickerRead readPickerCatalogue(const QString &file, const PickerSections &known);

// The index of what was read, its development types in list order. Sorting
// uses the shared collator: on the GUI thread only.
PickerIndex indexInListOrder(const PickerRead &read);
