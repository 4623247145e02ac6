#pragma once

// The one reader of the catalogue in a parsed settings file: the list of
// development types ("Number", "Standard", "DevType1"..) and each
// development type's section ("Comment", "Number", "Template1"..). The
// Templates page reads through CatalogueStore, which calls these on the
// settings engine's document; the picker and the command line call them on
// documents of their own. A run of numbered keys is read in one pass over
// the section's lines, so that a large section costs one look at each line.
// Key names match as the settings engine matches them (trimmed, without
// regard to case) and the first of duplicate keys counts. Nothing shared is
// touched: a worker thread may read a document of its own.

#include "catalogue/CatalogueStore.h"
#include "core/ini/IniDocument.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The value of a key as readIniString gives it: empty when missing, cut to
// MaxIniValueLength characters.
QString storedValue(const IniDocument &doc, const QString &section, const QString &key);

// The development type list's "Number", at most MaxCatalogueCount, and no
// further than the last "DevType" key within it.
qint32 storedDevTypeCount(const IniDocument &doc);
// The list's "Standard": a list position + 1; 0 when missing.
qint32 storedStandard(const IniDocument &doc);
// "DevType1" to "DevType<Number>", in stored order; a missing key is an
// empty name.
QStringList storedDevTypes(const IniDocument &doc);
// The same names with the list's "Number" and "Standard", from one pass over
// the section. The names are in stored order, not sorted.
CatalogueStore::DevTypeList storedDevTypeList(const IniDocument &doc);

QString storedComment(const IniDocument &doc, const QString &devType);
// The development type's "Number", at most MaxCatalogueCount, and no
// further than the last "Template" key within it.
qint32 storedEntryCount(const IniDocument &doc, const QString &devType);
// "Template1" to "Template<Number>" as stored ("type#file"); a missing key
// is an empty value.
QStringList storedEntryValues(const IniDocument &doc, const QString &devType);
// The same values split into entries.
QList<TemplateEntry> sectionEntries(const IniDocument &doc, const QString &devType);
// The same values as the document's bytes, neither decoded nor cut (empty
// where missing): for a reader that decodes only what it must.
std::vector<QByteArrayView> storedEntryBytes(const IniDocument &doc, const QString &devType);

// An entry's type and file as bytes of the document.
struct EntryBytes {
    QByteArrayView type;
    QByteArrayView file;
};
// The type and file of a value from storedEntryBytes as the UTF-8 bytes of
// what sectionEntries reads, where they stand so in the document; nothing
// where reading would decode or cut them.
std::optional<EntryBytes> entryBytesAsStored(const IniDocument &doc, QByteArrayView value);
// The entry that sectionEntries reads from such a value.
TemplateEntry entryOfBytes(const IniDocument &doc, QByteArrayView value);
