#include "catalogue/CatalogueReading.h"

#include "core/ini/IniAccess.h"
#include "core/Numbers.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether name starts with the lower-case ASCII prefix in any letter case.
// Names outside ASCII fold to no ASCII letter of the names looked for here,
// so comparing bytes matches what folding the names would.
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

QByteArray lowered(QByteArrayView text)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), result.begin(), lowerAscii);
    return result;
}

} // namespace

namespace {

// What a pass over a numbered section's key lines finds: the values of the
// numbered keys, and of the first "Number" and of the first other key
// asked for.
struct NumberedLines {
    std::vector<QByteArrayView> values;
    qint32 count = 0;
    std::optional<QByteArrayView> other;
};

qint32 shownNumber(const IniDocument &doc, std::optional<QByteArrayView> value)
{
    return value ? leadingNumber(shownIniValue(doc.text(*value))) : 0;
}

NumberedLines readNumberedLines(const IniDocument &doc, const QString &section, QByteArrayView prefix,
                                QByteArrayView otherKey = {})
{
    const QString folded = foldIniName(section);
    const QByteArray lowerPrefix = lowered(prefix);
    constexpr QByteArrayView numberKey("number");
    const auto named = [](QByteArrayView name, QByteArrayView key) {
        return name.size() == key.size() && startsWithFolded(name, key);
    };
    NumberedLines found;
    std::optional<QByteArrayView> count;
    // The value of each numbered key, first line first; unset where missing.
    std::vector<std::optional<QByteArrayView>> values;
    const std::vector<IniDocument::KeyLineView> lines = doc.keyLines(folded);
    values.reserve(lines.size());
    for (const auto &[name, value] : lines) {
        if (named(name, numberKey)) {
            if (!count)
                count = value;
            continue;
        }
        if (!otherKey.isEmpty() && named(name, otherKey)) {
            if (!found.other)
                found.other = value;
            continue;
        }
        if (!startsWithFolded(name, lowerPrefix))
            continue;
        const qint32 number = keyNumber(name.sliced(lowerPrefix.size()));
        if (number == 0)
            continue;
        if (std::size_t(number) > values.size())
            values.resize(std::size_t(number));
        if (!values[std::size_t(number - 1)])
            values[std::size_t(number - 1)] = value;
    }
    found.count = std::min(shownNumber(doc, count), MaxCatalogueCount);
    found.values.resize(std::size_t(std::max(found.count, 0)));
    for (std::size_t k = 0; k < found.values.size() && k < values.size(); ++k)
        found.values[k] = values[k].value_or(QByteArrayView());
    return found;
}

QStringList shownValues(const IniDocument &doc, const std::vector<QByteArrayView> &values)
{
    QStringList result;
    result.reserve(qsizetype(values.size()));
    for (const QByteArrayView value : values)
        result.append(shownIniValue(doc.text(value)));
    return result;
}

} // namespace

std::vector<QByteArrayView> numberedValueBytes(const IniDocument &doc, const QString &section, QByteArrayView prefix)
{
    return readNumberedLines(doc, section, prefix).values;
}

QStringList numberedValues(const IniDocument &doc, const QString &section, QByteArrayView prefix)
{
    return shownValues(doc, numberedValueBytes(doc, section, prefix));
}

QStringList storedDevTypes(const IniDocument &doc)
{
    return numberedValues(doc, QStringLiteral("DevTypes"), "DevType");
}

CatalogueStore::DevTypeList storedDevTypeList(const IniDocument &doc)
{
    const NumberedLines lines = readNumberedLines(doc, QStringLiteral("DevTypes"), "DevType", "standard");
    return {lines.count, shownNumber(doc, lines.other), shownValues(doc, lines.values)};
}

QList<TemplateEntry> sectionEntries(const IniDocument &doc, const QString &devType)
{
    QList<TemplateEntry> entries;
    const QStringList values = numberedValues(doc, devType, "Template");
    entries.reserve(values.size());
    for (const QString &value : values)
        entries.append(splitEntry(value));
    return entries;
}
