#pragma once

#include "catalogue/CatalogueStore.h"
#include "core/ini/SettingsFileProblem.h"

#include <QList>
#include <QString>

#include <optional>

// Every template entry of the catalogue at once, and an entry named the way
// the AutoCopy option names one.

struct CatalogueEntry {
    QString devType;
    qint32 row = 0; // 1 for the first entry of its development type
    QString type;
    QString file;
    bool operator==(const CatalogueEntry &) const = default;
};

// Why the settings file's catalogue cannot be read, in words for the user.
QString catalogueReadProblemText(const QString &file, SettingsFileProblem problem);

// The entries of every development type, the development types in the order
// the list shows them, each one's entries by row, as CatalogueStore reads
// them. Throws FileError naming the settings file when it cannot be read.
QList<CatalogueEntry> allEntries(const CatalogueStore &catalogue);

struct EntryName {
    QString devType; // the text before the last "."; empty without one
    QString rowText; // the text after it
    qint32 row = 0;  // rowText as a number
    bool rowIsNumber = false; // rowText is a whole number: decimal digits after an optional sign
};

// "Letters.2": the development type's name, ".", a row number. The name may
// hold dots itself ("Vue.js.3" is row 3 of "Vue.js"), the row cannot.
EntryName parseEntryName(const QString &text);

enum class EntryLookupProblem { None, UnknownDevType, NoEntries };

struct EntryLookup {
    EntryLookupProblem problem = EntryLookupProblem::None;
    CatalogueEntry entry;
};

// The entry as AutoCopy selects it: the development type matched exactly,
// letter case included; a row below 1 selects the first entry, one beyond
// the last selects the last.
EntryLookup lookUpEntry(const CatalogueStore &catalogue, const EntryName &name);
