/*
 * Holds the picker's catalogue as a list of development types, each pointing to a section of
 * packed UTF-8 rows. A section keeps its text twice, as written for entry and folded for the
 * search, with offsets into each. The index lays the sections end to end, so that one position
 * stands for one row of one type: m_first tells where each type begins, and entry turns a position
 * back into type and row.
 */
#include "picker/PickerIndex.h"

#include <algorithm>
#include <set>

QByteArray pickerFolded(QStringView text)
{
    // PickerFilter::foldedWords must fold the same way, else typed words would not match these
    // bytes.
    return text.toString().toCaseFolded().toUtf8();
}

PickerSection::PickerSection(const QList<TemplateEntry> &entries, quint64 bytesHash) : m_bytesHash(bytesHash)
{
    m_starts.reserve(std::size_t(entries.size()) + 1);
    m_foldedStarts.reserve(std::size_t(entries.size()) + 1);
    for (const TemplateEntry &entry : entries) {
        // Rows "A", "b.txt" and "CC", "d" take 7 and 4 bytes with their line breaks, so the starts
        // become 0 and 7, closed by 11 after the loop. Folding can change a text's length, hence
        // the separate offsets for the folded rows.
        m_starts.push_back(quint32(m_text.size()));
        m_text += entry.type.toUtf8() + '\n' + entry.file.toUtf8();
        m_foldedStarts.push_back(quint32(m_folded.size()));
        m_folded += pickerFolded(entry.type) + '\n' + pickerFolded(entry.file);
    }
    // The closing offset gives the last row an end, so that readers can use row + 1 without a
    // special case.
    m_starts.push_back(quint32(m_text.size()));
    m_foldedStarts.push_back(quint32(m_folded.size()));
    m_text.squeeze();
    m_folded.squeeze();
}

TemplateEntry PickerSection::entry(qsizetype row) const
{
    const QByteArrayView text = QByteArrayView(m_text).sliced(m_starts[std::size_t(row)],
                                                              m_starts[std::size_t(row) + 1] - m_starts[std::size_t(row)]);
    // The first line break ends the type, so a type must not contain one itself.
    const qsizetype parting = text.indexOf('\n');
    return {QString::fromUtf8(text.first(parting)), QString::fromUtf8(text.sliced(parting + 1))};
}

// The view points into m_folded and copies nothing, so it must not outlive the section.
QByteArrayView PickerSection::folded(qsizetype row) const
{
    const quint32 begin = m_foldedStarts[std::size_t(row)];
    return QByteArrayView(m_folded).sliced(begin, m_foldedStarts[std::size_t(row) + 1] - begin);
}

qsizetype PickerSection::bytesUsed() const
{
    return qsizetype(sizeof(*this)) + m_text.capacity() + m_folded.capacity()
        + qsizetype((m_starts.capacity() + m_foldedStarts.capacity()) * sizeof(quint32));
}

PickerIndex::PickerIndex(std::vector<PickerListed> listed) : m_listed(std::move(listed))
{
    m_first.reserve(m_listed.size() + 1);
    // Sections of 3, 0 and 2 rows give 0, 3, 3, 5: an empty type shares its start with the next,
    // and the last number is the total.
    for (const PickerListed &type : m_listed)
        m_first.push_back(m_first.back() + type.section->size());
}

PickerIndex PickerIndex::fromEntries(const QList<CatalogueEntry> &entries)
{
    std::vector<PickerListed> listed;
    // Only neighbours with the same development type form a run; the same name further on becomes
    // a type of its own. The inner loop takes at least entry i, so i moves on each time.
    for (qsizetype i = 0; i < entries.size();) {
        QList<TemplateEntry> run;
        qsizetype next = i;
        for (; next < entries.size() && entries[next].devType == entries[i].devType; ++next)
            run.append({entries[next].type, entries[next].file});
        listed.push_back({entries[i].devType, pickerFolded(entries[i].devType),
                          std::make_shared<const PickerSection>(run, 0)});
        i = next;
    }
    return PickerIndex(std::move(listed));
}

CatalogueEntry PickerIndex::entry(qsizetype position) const
{
    // The last development type whose first entry is at or before position.
    const auto after = std::upper_bound(m_first.begin(), m_first.end() - 1, position);
    // With starts 0, 3, 3 and position 3, upper_bound reaches the end and one step back is type 2,
    // past the empty type 1. The row is 0 there and is reported as 1, since rows given out count
    // from 1.
    const std::size_t type = std::size_t(after - m_first.begin()) - 1;
    const qsizetype row = position - m_first[type];
    const TemplateEntry entry = m_listed[type].section->entry(row);
    return {m_listed[type].devType, qint32(row + 1), entry.type, entry.file};
}

QList<CatalogueEntry> PickerIndex::entries() const
{
    QList<CatalogueEntry> all;
    all.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        all.append(entry(i));
    return all;
}

qsizetype PickerIndex::bytesUsed() const
{
    qsizetype bytes = qsizetype(sizeof(*this) + m_first.capacity() * sizeof(qsizetype)
                                + m_listed.capacity() * sizeof(PickerListed));
    // Two development types of one section share it.
    std::set<const PickerSection *> counted;
    for (const PickerListed &type : m_listed) {
        // A QString's capacity counts UTF-16 units of two bytes, a QByteArray's counts bytes.
        bytes += type.devType.capacity() * 2 + type.foldedDevType.capacity();
        if (counted.insert(type.section.get()).second)
            bytes += type.section->bytesUsed();
    }
    return bytes;
}
