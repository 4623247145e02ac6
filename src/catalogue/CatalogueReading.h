#pragma once

// The whole catalogue read from one parsed settings file, each section in
// one pass over its lines. Reads what CatalogueStore reads key by key, at a
// fraction of the cost for a large catalogue; it touches nothing shared, so a
// worker thread may use it on a document of its own.

#include "catalogue/CatalogueStore.h"
#include "core/ini/IniDocument.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The values of prefix + "1" to prefix + "<Number>" of the section, as
// readIniString gives them (a missing key is empty); the names match without
// regard to case, the first of duplicate keys counts, and the count stops at
// MaxCatalogueCount.
QStringList numberedValues(const IniDocument &doc, const QString &section, QByteArrayView prefix);
// The same values as the document's bytes, neither decoded nor cut (empty
// where missing): for a reader that decodes only what it must.
std::vector<QByteArrayView> numberedValueBytes(const IniDocument &doc, const QString &section, QByteArrayView prefix);

// The stored development type names, "DevType1" to "DevType<Number>".
QStringList storedDevTypes(const IniDocument &doc);
// The same names, in stored order, with the section's "Number" and
// "Standard" as CatalogueStore reads them, from one pass over the section.
CatalogueStore::DevTypeList storedDevTypeList(const IniDocument &doc);
// The development type's entries, as CatalogueStore::entries reads them.
QList<TemplateEntry> sectionEntries(const IniDocument &doc, const QString &devType);
