#pragma once

#include "catalogue/CatalogueEntries.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringMatcher>

#include <vector>

// The picker's search: an entry matches when every typed word occurs, in any
// letter case, in its development type, its type or its file name. Fast
// enough for a keystroke on a catalogue of 100,000 entries: each entry's
// fields are folded once, and a query that only adds to the one before
// searches the entries that matched before.
class PickerFilter {
public:
    void setEntries(QList<CatalogueEntry> entries);
    const QList<CatalogueEntry> &entries() const { return m_entries; }

    // Filters for the query (words separated by blanks); an empty query
    // matches everything.
    void setQuery(const QString &query);

    // The words of the query filtered for, folded.
    const QStringList &words() const { return m_words; }

    // Positions in entries() of the matches, in the entries' order.
    const std::vector<qsizetype> &matches() const { return m_matches; }

    // The words of a query, folded the way the fields are.
    static QStringList foldedWords(const QString &query);

private:
    bool matches(qsizetype entry, const std::vector<QStringMatcher> &words) const;
    // Every entry that matches newWords also matches oldWords.
    static bool narrows(const QStringList &newWords, const QStringList &oldWords);

    QList<CatalogueEntry> m_entries;
    // Every entry's three fields folded, each entry's joined by a line break,
    // which no typed word holds, so a word never spans two fields; all in one
    // text, entry i from m_starts[i] to m_starts[i + 1].
    QString m_folded;
    std::vector<qsizetype> m_starts;
    QStringList m_words;
    std::vector<qsizetype> m_matches;
};
