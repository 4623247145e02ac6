#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CatalogueWrites;

// What a write of the catalogue did: nothing (the file already held it), a
// replacement of the file, or nothing because the settings file refused it.
enum class WriteResult { Unchanged, Written, Refused };

// One template entry of a development type: stored as "type#file".
struct TemplateEntry {
    QString type;
    QString file;
    bool operator==(const TemplateEntry &) const = default;
};

// An entry is split at its first "#": the type before it, the file name (at
// most 255 characters) after it. Without "#" the whole value is the file.
TemplateEntry splitEntry(const QString &value);

// The catalogue in the settings file: section "DevTypes" lists the
// development types ("Number", "DevType1".., "Standard"); each development
// type's section holds its "Comment", "Number" and "Template1"... entries.
// Every call reads or writes the file as it is on disk now. A command that
// writes several keys replaces the file once.
class CatalogueStore {
public:
    explicit CatalogueStore(QString iniFileName) : m_ini(std::move(iniFileName)) {}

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

    // --- Writing ------------------------------------------------------------
    // Stores the grid's rows under devType. What is stored reads back as
    // after deleting Template1 to Template<old Number>, writing Number and
    // then Template<r> for every row with a type, except that a row still as
    // it was read leaves its key alone (also one stored without "#"), and a
    // row without a type that shows such an entry after rows above it moved
    // keeps it as it was stored: an unchanged grid writes nothing.
    WriteResult storeEntries(const QString &devType, const QList<TemplateEntry> &rows);

    // Appends name as "DevType<count + 1>" and counts it.
    WriteResult addDevType(const QString &name);
    // Stores the entries shown (rows) and the comment under newName, which
    // takes over the number k of oldName. The old section is erased unless
    // the new name or another listed development type still uses it.
    WriteResult renameDevType(qint32 k, const QString &oldName, const QString &newName,
                              const QList<TemplateEntry> &rows, const QString &comment);
    // Stores rows and comment under name, added to the list first when
    // addToList is set.
    WriteResult copyDevType(const QString &name, bool addToList, const QList<TemplateEntry> &rows,
                            const QString &comment);
    // Removes name: its "DevType" key and its section (unless one of the
    // remaining development types uses it), then numbers the remaining ones
    // anew in the order given.
    WriteResult deleteDevType(const QString &name, const QStringList &remaining);
    // Points "Standard" at devType's position in the list as it will be
    // filled from the file.
    WriteResult setStandardDevType(const QString &devType);
    // The development type that "Standard" names when the list is filled
    // from the file; empty when it names none. Adding, renaming and deleting
    // keep "Standard" on it (deleting it deletes "Standard").
    QString standardDevType() const;

    const QString &fileName() const { return m_ini; }

private:
    QString read(const QString &section, const QString &key) const;
    void writeSection(CatalogueWrites &writes, const QString &section, const QList<TemplateEntry> &rows,
                      const QString &comment) const;
    void appendDevType(CatalogueWrites &writes, const QString &name) const;
    // Keeps "Standard" on devType in the list that storedNames will fill.
    void pointStandardAt(CatalogueWrites &writes, const QString &devType, QStringList storedNames) const;

    QString m_ini;
};

// Whether name can be a development type's name next to the listed ones
// (renaming: the name it replaces, whose letter cases it may take).
bool devTypeNameAllowed(const QString &name, const QStringList &listed, const QString &renaming = {});

// The number k of the first "DevType" + k of the settings file that holds name; 0 if none.
qint32 GetDevTypeNumber(const QString &iniFileName, const QString &name);
