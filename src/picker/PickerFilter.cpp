/*
 * Keeps the positions of the index entries that hold all words of the query. setIndex starts with
 * every entry matching; setQuery then filters the matches it has when the new words imply the old
 * ones, and otherwise starts again from all. m_matches stays in ascending order and belongs to the
 * current m_words and m_index, so a change to one of them must bring the others along.
 */
#include "picker/PickerFilter.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

void PickerFilter::setIndex(std::shared_ptr<const PickerIndex> index)
{
    m_index = std::move(index);
    m_words.clear();
    matchAll();
}

void PickerFilter::setEntries(const QList<CatalogueEntry> &entries)
{
    setIndex(std::make_shared<const PickerIndex>(PickerIndex::fromEntries(entries)));
}

void PickerFilter::matchAll()
{
    m_matches.resize(std::size_t(m_index->size()));
    std::iota(m_matches.begin(), m_matches.end(), 0);
}

QStringList PickerFilter::foldedWords(const QString &query)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return query.toCaseFolded().split(blanks, Qt::SkipEmptyParts);
}

// Each old word must lie inside some new one: "ab" to "abc" narrows, "abc" to "ab" does not. With
// no old words the answer is true, which fits, as all entries match then.
bool PickerFilter::narrows(const QStringList &newWords, const QStringList &oldWords)
{
    return std::ranges::all_of(oldWords, [&](const QString &oldWord) {
        return std::ranges::any_of(newWords, [&](const QString &newWord) { return newWord.contains(oldWord); });
    });
}

void PickerFilter::setQuery(const QString &query)
{
    const QStringList words = foldedWords(query);
    if (words == m_words)
        return;
    if (!narrows(words, m_words))
        matchAll();
    // Each word's search table is built once for all entries; the fields
    // are searched as UTF-8, where a word's bytes occur just where the word does.
    std::vector<QByteArray> wordBytes;
    std::vector<QByteArrayMatcher> matchers;
    for (const QString &word : words) {
        wordBytes.push_back(word.toUtf8());
        matchers.emplace_back(wordBytes.back());
    }
    const PickerIndex &index = *m_index;
    std::size_t type = 0;
    // The words not in the name of the development type at hand.
    std::vector<const QByteArrayMatcher *> left;
    // When left ends up empty, every entry of the type matches. Its pointers stay valid because
    // matchers no longer grows.
    const auto enterType = [&](std::size_t listed) {
        type = listed;
        left.clear();
        for (std::size_t w = 0; w < matchers.size(); ++w) {
            if (!index.listed()[type].foldedDevType.contains(wordBytes[w]))
                left.push_back(&matchers[w]);
        }
    };
    if (!index.listed().empty())
        enterType(0);
    std::size_t kept = 0;
    for (const qsizetype position : m_matches) {
        if (position >= index.firstOf(type + 1) || position < index.firstOf(type)) {
            // Positions ascend, so the search goes on from the type at hand. With first positions
            // 0, 3, 3, 5, position 3 passes type 0 and the empty type 1 and stops at type 2.
            std::size_t listed = type;
            while (position >= index.firstOf(listed + 1))
                ++listed;
            enterType(listed);
        }
        const QByteArrayView fields = index.listed()[type].section->folded(position - index.firstOf(type));
        const bool holdsAll = std::ranges::all_of(
            left, [&](const QByteArrayMatcher *word) { return word->indexIn(fields.data(), fields.size()) >= 0; });
        // kept never runs ahead of the entry being read, so writing in place loses nothing and
        // keeps the order.
        if (holdsAll)
            m_matches[kept++] = position;
    }
    m_matches.resize(kept);
    m_words = words;
}
