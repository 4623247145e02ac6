#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class CatalogueWrites;

// A "Number" written by hand can be absurd. No catalogue holds more than
// this many development types or entries of one, and a larger count would
// freeze the program filling the list or grid, so the count stops there.
constexpr qint32 MaxCatalogueCount = 100000;

// What a write of the catalogue did: nothing (the file already held it), a
// replacement of the file, or nothing because the settings file refused it.
enum class WriteResult { Unchanged, Written, Refused };

// One template entry of a development type: stored as "type#file".
struct TemplateEntry {
    QString type;
    QString file;
    bool operator==(const TemplateEntry &) const = default;
};

constexpr qsizetype MaxTemplateFileNameLength = 255;

// An entry is split at its first "#": the type before it, the file name (at
// most MaxTemplateFileNameLength characters) after it. Without "#" the whole
// value is the file.
TemplateEntry splitEntry(const QString &value);

// One development type as the file held it at one moment: whether the list
// held it, whether it had a section, and that section's "Number",
// "Comment" and "Template1".."Template<Number>", as stored.
struct DevTypeState {
    QString name;
    bool listed = false;
    bool hasSection = false;
    qint32 entryKeys = 0; // how many "Template" keys were looked at
    QMap<QString, QString> keys; // a key the section lacks is not here
    bool operator==(const DevTypeState &) const = default;
};

// What a catalogue command may change, as the file held it at one moment:
// the development types it touches and the one that "Standard" names.
struct CatalogueState {
    QString standard;
    QList<DevTypeState> devTypes;
    bool operator==(const CatalogueState &) const = default;
};

// The catalogue in the settings file: section "DevTypes" lists the
// development types ("Number", "DevType1".., "Standard"); each development
// type's section holds its "Comment", "Number" and "Template1"... entries.
// Every call reads or writes the file as it is on disk now. A command that
// writes several keys replaces the file once.
class CatalogueStore {
public:
    explicit CatalogueStore(QString fileName) : m_fileName(std::move(fileName)) {}

    // --- Reading ------------------------------------------------------------
    qint32 devTypeCount() const;
    // "DevType1" to "DevType<Number>", in stored order.
    QStringList devTypes() const;
    // The stored "Standard": a list position + 1; 0 when missing.
    qint32 standard() const;
    QString comment(const QString &devType) const;
    qint32 entryCount(const QString &devType) const;
    // Entries 1 to "Number"; a missing key is an empty entry.
    QList<TemplateEntry> entries(const QString &devType) const;
    // The number k of the first "DevType" + k that holds name; 0 if none.
    qint32 devTypeNumber(const QString &name) const;
    // The list as it is filled from the file: stored names sorted the way
    // the list sorts them.
    QStringList listOrder() const;
    // What the list is filled with, read in one pass over the section.
    struct DevTypeList {
        qint32 count = 0;      // as devTypeCount()
        qint32 standard = 0;   // as standard()
        QStringList names;     // as listOrder()
    };
    DevTypeList devTypeList() const;

    // --- Writing ------------------------------------------------------------
    // Every command makes its change by name on the file as it is when it
    // runs, under the settings file's lock, so that what another window or
    // program wrote meanwhile stays.

    // Stores what the user changed in the grid: rows is compared with
    // loaded, the entries as the grid was filled, and only the rows that
    // differ are written, on top of the section as it is now; rows added
    // below the loaded ones go after the entries the section holds now. A
    // row without a type is a counted gap (its key is deleted), except that
    // a row showing an entry stored without "#" keeps that entry as stored;
    // a grid of one row without a type holds no entries.
    WriteResult storeEntries(const QString &devType, const QList<TemplateEntry> &loaded,
                             const QList<TemplateEntry> &rows);

    // Appends name as "DevType<count + 1>" and counts it, unless it is
    // listed already (in any letter case).
    WriteResult addDevType(const QString &name);
    // Gives oldName's "DevType" number to newName, moves its stored entries
    // to the section newName and stores the comment there. The old section
    // is erased unless the new name or another listed development type
    // still uses it. Nothing when oldName is no longer listed or another
    // development type took newName meanwhile.
    WriteResult renameDevType(const QString &oldName, const QString &newName, const QString &comment);
    // Stores the comment of a listed development type.
    WriteResult storeComment(const QString &devType, const QString &comment);
    // Stores rows and comment under name, added to the list first unless it
    // is listed.
    WriteResult copyDevType(const QString &name, const QList<TemplateEntry> &rows, const QString &comment);
    // Removes name: its "DevType" key and its section (unless one of the
    // remaining development types uses it), then numbers the remaining ones
    // anew in list order.
    WriteResult deleteDevType(const QString &name);
    // Points "Standard" at devType's position in the list as it will be
    // filled from the file.
    WriteResult setStandardDevType(const QString &devType);
    // The development type that "Standard" names when the list is filled
    // from the file; empty when it names none. Adding, renaming and deleting
    // keep "Standard" on it (deleting it deletes "Standard").
    QString standardDevType() const;

    // --- Undoing ------------------------------------------------------------
    // The development types named, in that order, and the standard one, as
    // the file holds them now.
    CatalogueState state(const QStringList &devTypes) const;
    // Changes back what a command changed from before to after (both taken
    // with state() for the same names), on top of the file as it is now:
    // names it listed leave the list, names it took out come back, keys it
    // changed get their old values, and "Standard" goes back to the type it
    // named, unless another writer moved it meanwhile. What other writers
    // changed elsewhere stays.
    WriteResult undo(const CatalogueState &before, const CatalogueState &after);

    const QString &fileName() const { return m_fileName; }

private:
    // Runs command under the file's lock on its present content, again when
    // another program changed the file before it was replaced, and makes its
    // writes in one replacement.
    WriteResult change(const std::function<void(CatalogueWrites &)> &command);
    void storeChangedRows(CatalogueWrites &writes, const QString &section, const QList<TemplateEntry> &loaded,
                          QList<TemplateEntry> rows) const;
    bool sectionListed(const QString &name) const;
    // Entries 1 to "Number" as stored ("type#file").
    QStringList entryValues(const QString &devType) const;
    QString read(const QString &section, const QString &key) const;
    void writeSection(CatalogueWrites &writes, const QString &section, const QList<TemplateEntry> &rows,
                      const QString &comment) const;
    void appendDevType(CatalogueWrites &writes, const QString &name) const;
    // Keeps "Standard" on devType in the list that storedNames will fill;
    // with devType empty, keeps it naming no development type.
    void pointStandardAt(CatalogueWrites &writes, const QString &devType, QStringList storedNames) const;

    QString m_fileName;
};

// The rule for development type names that a name breaks, the first one
// that it breaks.
enum class DevTypeNameRule {
    None,
    BlankOrEmpty,      // empty, or a blank at either end
    SectionCharacter,  // "[", "]", a line break or a NUL
    ReservedSection,   // "Options" or "DevTypes" in any letter case
    LetterCaseTwin,    // another listed type differs only in letter case
};

// Which rule name breaks as a development type's name next to the listed
// ones (renaming: the name it replaces, whose letter cases it may take); the
// listed name it would share a section with goes to twin.
DevTypeNameRule devTypeNameRuleBroken(const QString &name, const QStringList &listed, const QString &renaming = {},
                                      QString *twin = nullptr);
inline bool devTypeNameAllowed(const QString &name, const QStringList &listed, const QString &renaming = {})
{
    return devTypeNameRuleBroken(name, listed, renaming) == DevTypeNameRule::None;
}
