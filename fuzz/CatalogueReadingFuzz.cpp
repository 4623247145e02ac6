// The catalogue reader on a settings file from the fuzzer: the list of
// development types and every listed section read in one pass hold what the
// document gives key by key, each count reaches as far as the last numbered
// key within "Number", and an entry copied as its bytes is the entry read by
// decoding them.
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

// Cut short: a count of a hundred thousand keys would slow the fuzzer down.
constexpr qint32 MaxKeysChecked = 200;

bool hasKey(const IniDocument &doc, const QString &section, const QString &key)
{
    return doc.value(foldIniName(section), foldIniName(key)).has_value();
}

// The count read in one pass is "Number" (at most MaxCatalogueCount), but
// no further than the last numbered key there is.
void checkCount(const IniDocument &doc, const QString &section, qint32 count, QString (*key)(qint32))
{
    const qint32 stated = std::max(std::min(leadingNumber(storedValue(doc, section, NumberKey)), MaxCatalogueCount), 0);
    if (count < 0 || count > stated)
        fail("the count is not within Number", section);
    if (count > 0 && !hasKey(doc, section, key(count)))
        fail("the count ends where no key is", section);
    for (qint32 k = count + 1; k <= std::min(stated, count + MaxKeysChecked); ++k) {
        if (hasKey(doc, section, key(k)))
            fail("a numbered key lies beyond the count", section);
    }
}

void checkSection(const IniDocument &doc, const QString &devType)
{
    const std::vector<QByteArrayView> bytes = storedEntryBytes(doc, devType);
    checkCount(doc, devType, qint32(bytes.size()), templateKey);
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
    checkCount(doc, DevTypesSection, list.count, devTypeKey);
    if (list.count != storedDevTypeCount(doc) || list.standard != storedStandard(doc))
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
