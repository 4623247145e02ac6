#include "catalogue/CatalogueReading.h"

#include "catalogue/CatalogueKeys.h"
#include "core/ini/IniAccess.h"
#include "core/Numbers.h"
#include "core/text/Encoding.h"

#include <algorithm>

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether name, folded, starts with the lower-case ASCII prefix.
bool startsWithFolded(QByteArrayView name, QByteArrayView prefix)
{
    if (name.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(name[i]) != prefix[i])
            return false;
    }
    return true;
}

bool isAscii(QByteArrayView name)
{
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool isFolded(QByteArrayView name, QByteArrayView key)
{
    return name.size() == key.size() && startsWithFolded(name, key);
}

// The number the digits spell as decimalText writes it (no sign, no leading
// zero), when it is at least 1 and at most MaxCatalogueCount; 0 otherwise.
qint32 keyNumber(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 6 || digits[0] == '0')
        return 0;
    qint32 number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number <= MaxCatalogueCount ? number : 0;
}

// A count as it stands in the file: the leading number, at most
// MaxCatalogueCount.
qint32 countOf(const QString &value)
{
    return std::min(leadingNumber(value), MaxCatalogueCount);
}

// What a pass over a numbered section's key lines finds: the values of
// prefix + "1" to prefix + "<Number>", the count, and the value of the first
// other key asked for.
struct NumberedLines {
    std::vector<QByteArrayView> values;
    qint32 count = 0;
    std::optional<QByteArrayView> other;
};

QString shownText(const IniDocument &doc, QByteArrayView value)
{
    return shownIniValue(doc.text(value));
}

// prefix and otherKey in lower-case ASCII.
NumberedLines readNumberedLines(const IniDocument &doc, const QString &section, QByteArrayView prefix,
                                QByteArrayView otherKey = {})
{
    NumberedLines found;
    std::optional<QByteArrayView> count;
    // The value of each numbered key, first line first; unset where missing.
    std::vector<std::optional<QByteArrayView>> values;
    const std::vector<IniDocument::KeyLineView> lines = doc.keyLines(foldIniName(section));
    values.reserve(lines.size());
    // Takes the value when the folded name is one looked for.
    const auto take = [&](QByteArrayView name, QByteArrayView value) {
        if (isFolded(name, "number")) {
            if (!count)
                count = value;
            return true;
        }
        if (!otherKey.isEmpty() && isFolded(name, otherKey)) {
            if (!found.other)
                found.other = value;
            return true;
        }
        const qint32 number = startsWithFolded(name, prefix) ? keyNumber(name.sliced(prefix.size())) : 0;
        if (number == 0)
            return false;
        if (std::size_t(number) > values.size())
            values.resize(std::size_t(number));
        if (!values[std::size_t(number - 1)])
            values[std::size_t(number - 1)] = value;
        return true;
    };
    for (const auto &[name, value] : lines) {
        // A name outside ASCII folds by Unicode's rules, under which some
        // characters become ASCII letters ("ſ" folds to "s").
        if (!take(name, value) && !isAscii(name))
            take(foldIniCase(doc.text(name)).toUtf8(), value);
    }
    // "Number" counts no further than the last numbered key within it, so
    // that a count of millions makes no rows that hold nothing.
    found.count = count ? std::clamp(countOf(shownText(doc, *count)), 0, qint32(values.size())) : 0;
    while (found.count > 0 && !values[std::size_t(found.count - 1)])
        --found.count;
    found.values.resize(std::size_t(std::max(found.count, 0)));
    // A missing key reads as an empty value that still points at bytes,
    // so that every reader may search it.
    for (std::size_t k = 0; k < found.values.size(); ++k)
        found.values[k] = values[k].value_or(QByteArrayView(""));
    return found;
}

QStringList shownValues(const IniDocument &doc, const std::vector<QByteArrayView> &values)
{
    QStringList result;
    result.reserve(qsizetype(values.size()));
    for (const QByteArrayView value : values)
        result.append(shownText(doc, value));
    return result;
}

} // namespace

QString storedValue(const IniDocument &doc, const QString &section, const QString &key)
{
    return shownIniValue(doc.value(foldIniName(section), foldIniName(key)).value_or(QString()));
}

qint32 storedDevTypeCount(const IniDocument &doc)
{
    return readNumberedLines(doc, DevTypesSection, "devtype").count;
}

qint32 storedStandard(const IniDocument &doc)
{
    return leadingNumber(storedValue(doc, DevTypesSection, StandardKey));
}

QStringList storedDevTypes(const IniDocument &doc)
{
    return shownValues(doc, readNumberedLines(doc, DevTypesSection, "devtype").values);
}

CatalogueStore::DevTypeList storedDevTypeList(const IniDocument &doc)
{
    const NumberedLines lines = readNumberedLines(doc, DevTypesSection, "devtype", "standard");
    const qint32 standard = lines.other ? leadingNumber(shownText(doc, *lines.other)) : 0;
    return {lines.count, standard, shownValues(doc, lines.values)};
}

QString storedComment(const IniDocument &doc, const QString &devType)
{
    return storedValue(doc, devType, CommentKey);
}

qint32 storedEntryCount(const IniDocument &doc, const QString &devType)
{
    return readNumberedLines(doc, devType, "template").count;
}

std::vector<QByteArrayView> storedEntryBytes(const IniDocument &doc, const QString &devType)
{
    return readNumberedLines(doc, devType, "template").values;
}

QStringList storedEntryValues(const IniDocument &doc, const QString &devType)
{
    return shownValues(doc, storedEntryBytes(doc, devType));
}

QList<TemplateEntry> sectionEntries(const IniDocument &doc, const QString &devType)
{
    const std::vector<QByteArrayView> values = storedEntryBytes(doc, devType);
    QList<TemplateEntry> entries;
    entries.reserve(qsizetype(values.size()));
    for (const QByteArrayView value : values)
        entries.append(entryOfBytes(doc, value));
    return entries;
}

TemplateEntry entryOfBytes(const IniDocument &doc, QByteArrayView value)
{
    return splitEntry(shownText(doc, value));
}

std::optional<EntryBytes> entryBytesAsStored(const IniDocument &doc, QByteArrayView value)
{
    const qsizetype hash = value.indexOf('#');
    const QByteArrayView file = hash < 0 ? value : value.sliced(hash + 1);
    // No more characters than bytes: within the limits, nothing is cut.
    // A byte order mark at the start of either part would be dropped by
    // QString::fromUtf8.
    if (doc.encoding() != TextEncoding::Utf8 || value.size() > MaxIniValueLength
        || file.size() > MaxTemplateFileNameLength || startsWithUtf8Bom(value) || startsWithUtf8Bom(file))
        return std::nullopt;
    return EntryBytes{hash < 0 ? QByteArrayView() : value.first(hash), file};
}
