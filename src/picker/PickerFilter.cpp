#include "PickerFilter.h"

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
    m_folded.reserve(std::size_t(m_entries.size()));
    for (const CatalogueEntry &entry : m_entries) {
        m_folded.push_back(folded(entry.devType) + QLatin1Char('\n') + folded(entry.type) + QLatin1Char('\n')
                           + folded(entry.file));
    }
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

bool PickerFilter::matches(qsizetype entry, const QStringList &words) const
{
    const QString &haystack = m_folded[std::size_t(entry)];
    return std::ranges::all_of(words, [&](const QString &word) { return haystack.contains(word); });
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
    std::erase_if(m_matches, [&](qsizetype entry) { return !matches(entry, words); });
    m_words = words;
}
