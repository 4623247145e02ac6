#pragma once

#include "catalogue/CatalogueEntries.h"
#include "picker/PickerIndex.h"

#include <QByteArrayMatcher>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The picker's search: an entry matches when every typed word occurs, in any
// letter case, in its development type, its type or its file name. Fast
// enough for a keystroke on a catalogue of 100,000 entries: the index holds
// each entry's fields folded, a word found in a development type's name is
// not looked for in its entries, and a query that only adds to the one
// before searches the entries that matched before.
class PickerFilter {
public:
    void setIndex(std::shared_ptr<const PickerIndex> index);
    // An index of these entries; for tests and benchmarks.
    void setEntries(const QList<CatalogueEntry> &entries);
    const PickerIndex &index() const { return *m_index; }

    // Filters for the query (words separated by blanks); an empty query
    // matches everything.
    void setQuery(const QString &query);

    // The words of the query filtered for, folded.
    const QStringList &words() const { return m_words; }

    // Positions in the index of the matches, in the index's order.
    const std::vector<qsizetype> &matches() const { return m_matches; }

    // The words of a query, folded the way the fields are.
    static QStringList foldedWords(const QString &query);

private:
    // Every entry that matches newWords also matches oldWords.
    static bool narrows(const QStringList &newWords, const QStringList &oldWords);
    void matchAll();

    std::shared_ptr<const PickerIndex> m_index = std::make_shared<const PickerIndex>();
    QStringList m_words;
    std::vector<qsizetype> m_matches;
};
