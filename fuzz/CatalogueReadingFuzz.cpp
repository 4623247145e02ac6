// The catalogue reader on a settings file from the fuzzer: the list of
// development types and every listed section read in one pass hold what the
// document gives key by key, and an entry copied as its bytes is the entry
// read by decoding them.
//
// Input: the file's bytes, whole.

#include "catalogue/CatalogueKeys.h"
#include "catalogue/CatalogueReading.h"
#include "core/Numbers.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *property, const QString &section)
{
    std::fprintf(stderr, "property broken: %s in [%s]\n", property, qPrintable(section));
    std::abort();
}

qint32 countOf(const IniDocument &doc, const QString &section)
{
    return std::min(leadingNumber(storedValue(doc, section, NumberKey)), MaxCatalogueCount);
}

// Cut short: a count of a hundred thousand keys would slow the fuzzer down.
constexpr qint32 MaxKeysChecked = 200;

void checkSection(const IniDocument &doc, const QString &devType)
{
    const std::vector<QByteArrayView> bytes = storedEntryBytes(doc, devType);
    if (qint32(bytes.size()) != std::max(countOf(doc, devType), 0))
        fail("the entries are not as many as Number counts", devType);
    const QList<TemplateEntry> entries = sectionEntries(doc, devType);
    for (qint32 r = 1; r <= std::min(qint32(bytes.size()), MaxKeysChecked); ++r) {
        const TemplateEntry entry = splitEntry(storedValue(doc, devType, templateKey(r)));
        if (entries[r - 1] != entry)
            fail("an entry read in one pass differs from the key read alone", devType);
        const std::optional<EntryBytes> asStored = entryBytesAsStored(doc, bytes[std::size_t(r - 1)]);
        if (asStored && (QString::fromUtf8(asStored->type) != entry.type || QString::fromUtf8(asStored->file) != entry.file))
            fail("an entry copied as its bytes differs from the entry read", devType);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const IniDocument doc(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const CatalogueStore::DevTypeList list = storedDevTypeList(doc);
    if (list.count != countOf(doc, DevTypesSection) || list.standard != storedStandard(doc))
        fail("the list's Number or Standard differs from the key read alone", DevTypesSection);
    if (list.names != storedDevTypes(doc) || qint32(list.names.size()) != std::max(list.count, 0))
        fail("the list's names are not those counted", DevTypesSection);
    for (qint32 k = 1; k <= std::min(qint32(list.names.size()), MaxKeysChecked); ++k) {
        if (list.names[k - 1] != storedValue(doc, DevTypesSection, devTypeKey(k)))
            fail("a name read in one pass differs from the key read alone", DevTypesSection);
        checkSection(doc, list.names[k - 1]);
    }
    return 0;
}
