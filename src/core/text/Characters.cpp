#include "core/text/Characters.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <mutex>
#include <vector>

QString firstCharacters(QStringView text, qsizetype count)
{
    qsizetype units = 0;
    for (qsizetype characters = 0; characters < count && units < text.size(); ++characters) {
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units).toString();
}

namespace {

// Compares by Unicode code point (UTF-16 order differs for characters above
// the surrogate range), so that the order never depends on the locale.
int compareCodePoints(const QString &a, const QString &b)
{
    const auto codePointAt = [](const QString &s, qsizetype &i) -> char32_t {
        const QChar c = s.at(i++);
        if (c.isHighSurrogate() && i < s.size() && s.at(i).isLowSurrogate())
            return QChar::surrogateToUcs4(c, s.at(i++));
        return c.unicode();
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = codePointAt(a, i);
        const char32_t cb = codePointAt(b, j);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

// English uses the root collation of the Unicode Common Locale Data
// Repository unchanged: the language-neutral order, taken from the collation
// data of Qt's ICU library, never from the system's locale settings. Its
// default strength compares the base letters of the whole names first,
// accents second and case third (lower case first).
const QCollator &listCollator()
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::English, QLocale::UnitedStates)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        c.setNumericMode(true);
        c.setIgnorePunctuation(false);
        // The first comparison sets the collator up; later ones only read it.
        c.compare(QStringLiteral("a"), QStringLiteral("b"));
        return c;
    }();
    return collator;
}

} // namespace

bool listOrderLess(const QString &a, const QString &b)
{
    const int collated = listCollator().compare(a, b);
    if (collated != 0)
        return collated < 0;
    return compareCodePoints(a, b) < 0;
}

namespace {

// The collation keys of the names sorted lately: the list is sorted again
// after every command on the catalogue, mostly with the same names, and a
// key costs far more to make than to compare. Cleared rather than let grow
// past a large catalogue's names.
class SortKeys {
public:
    QCollatorSortKey of(const QString &name)
    {
        const auto found = m_keys.constFind(name);
        if (found != m_keys.constEnd())
            return *found;
        if (m_keys.size() >= MaxKept)
            m_keys.clear();
        return *m_keys.insert(name, listCollator().sortKey(name));
    }

private:
    static constexpr qsizetype MaxKept = 20000;
    QHash<QString, QCollatorSortKey> m_keys;
};

} // namespace

void sortInListOrder(QStringList &names)
{
    static SortKeys keys;
    static std::mutex keysInUse;
    const std::lock_guard lock(keysInUse);
    struct Keyed {
        QCollatorSortKey key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keyed.push_back({keys.of(names[i]), i});
    std::stable_sort(keyed.begin(), keyed.end(), [&names](const Keyed &a, const Keyed &b) {
        const int collated = a.key.compare(b.key);
        if (collated != 0)
            return collated < 0;
        return compareCodePoints(names[a.index], names[b.index]) < 0;
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Keyed &k : keyed)
        sorted.append(names[k.index]);
    names = std::move(sorted);
}
