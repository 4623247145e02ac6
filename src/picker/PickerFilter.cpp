#include "picker/PickerFilter.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace {

QString folded(const QString &text)
{
    return text.toCaseFolded();
}

} // namespace

void PickerFilter::setEntries(QList<CatalogueEntry> entries)
{
    m_entries = std::move(entries);
    m_folded.clear();
    m_starts.clear();
    m_starts.reserve(std::size_t(m_entries.size()) + 1);
    for (const CatalogueEntry &entry : m_entries) {
        m_starts.push_back(m_folded.size());
        m_folded += folded(entry.devType) + QLatin1Char('\n') + folded(entry.type) + QLatin1Char('\n')
            + folded(entry.file);
    }
    m_starts.push_back(m_folded.size());
    m_words.clear();
    m_matches.resize(std::size_t(m_entries.size()));
    std::iota(m_matches.begin(), m_matches.end(), 0);
}

QStringList PickerFilter::foldedWords(const QString &query)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return folded(query).split(blanks, Qt::SkipEmptyParts);
}

bool PickerFilter::narrows(const QStringList &newWords, const QStringList &oldWords)
{
    return std::ranges::all_of(oldWords, [&](const QString &oldWord) {
        return std::ranges::any_of(newWords, [&](const QString &newWord) { return newWord.contains(oldWord); });
    });
}

bool PickerFilter::matches(qsizetype entry, const std::vector<QStringMatcher> &words) const
{
    const qsizetype start = m_starts[std::size_t(entry)];
    const QStringView haystack = QStringView(m_folded).sliced(start, m_starts[std::size_t(entry) + 1] - start);
    return std::ranges::all_of(words, [&](const QStringMatcher &word) { return word.indexIn(haystack) >= 0; });
}

void PickerFilter::setQuery(const QString &query)
{
    const QStringList words = foldedWords(query);
    if (words == m_words)
        return;
    if (!narrows(words, m_words)) {
        m_matches.resize(std::size_t(m_entries.size()));
        std::iota(m_matches.begin(), m_matches.end(), 0);
    }
    // Each word's search table is built once for all entries.
    std::vector<QStringMatcher> matchers;
    for (const QString &word : words)
        matchers.emplace_back(word);
    std::erase_if(m_matches, [&](qsizetype entry) { return !matches(entry, matchers); });
    m_words = words;
}
