#pragma once

// The picker's index of every template entry, kept small for a catalogue of
// 100,000 entries: each section's entries as one block of UTF-8 text, with
// the same text folded beside it for the search. Sections are shared between
// an index and the next one read after a change of the file, so that only
// the sections whose bytes changed are read again.

#include "catalogue/CatalogueEntries.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// Text folded the way the picker's search compares it: without regard to
// letter case, as UTF-8.
QByteArray pickerFolded(QStringView text);

// The entries of one section. Each entry's text is its type and its file
// parted by a line break, which no stored value holds.
class PickerSection {
public:
    // bytesHash: what the section's bytes in the file hash to.
    PickerSection(const QList<TemplateEntry> &entries, quint64 bytesHash);

    qsizetype size() const { return qsizetype(m_starts.size()) - 1; }
    // The entry of the row, counted from 0.
    TemplateEntry entry(qsizetype row) const;
    // The entry's type and file folded, parted by a line break.
    QByteArrayView folded(qsizetype row) const;
    quint64 bytesHash() const { return m_bytesHash; }
    // The memory the section holds.
    qsizetype bytesUsed() const;

private:
    QByteArray m_text;
    std::vector<quint32> m_starts;  // entry i from m_starts[i] to m_starts[i + 1]
    QByteArray m_folded;
    std::vector<quint32> m_foldedStarts;
    quint64 m_bytesHash = 0;
};

// A development type of the list with the entries of its section.
struct PickerListed {
    QString devType;
    QByteArray foldedDevType;
    std::shared_ptr<const PickerSection> section;
};

class PickerIndex {
public:
    PickerIndex() = default;
    // The development types in the order the list shows them.
    explicit PickerIndex(std::vector<PickerListed> listed);
    // An index of the entries given, each run of entries of one development
    // type taken as its section.
    static PickerIndex fromEntries(const QList<CatalogueEntry> &entries);

    qsizetype size() const { return m_first.back(); }
    // The entry at a position of the whole list, from 0.
    CatalogueEntry entry(qsizetype position) const;
    QList<CatalogueEntry> entries() const;

    const std::vector<PickerListed> &listed() const { return m_listed; }
    // The position of the first entry of listed()[i]; of the end for i = listed().size().
    qsizetype firstOf(std::size_t i) const { return m_first[i]; }
    // The memory the index holds, its sections included.
    qsizetype bytesUsed() const;

private:
    std::vector<PickerListed> m_listed;
    std::vector<qsizetype> m_first{0};
};
