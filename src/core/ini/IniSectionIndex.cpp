#include "core/ini/IniDocument.h"

#include "core/ini/IniLine.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

// The index of a document: where its sections are, found at load by their
// header lines, and their key lines, read on a section's first use and
// kept up to date by the edits.

namespace {

// The first line break of the file sets the style of the lines written.
QByteArray lineBreakStyle(const char *data, qsizetype size)
{
    LineScanner lines(data, size, 0);
    qsizetype begin = 0;
    qsizetype end = 0;
    if (!lines.next(begin, end) || end == size)
        return QByteArrayLiteral("\r\n");
    return QByteArray(data + end, lines.position() - end);
}

// Calls visit with each key line from the line at from to end: the line's
// parts and where it begins and ends.
template <typename Visit>
void visitKeyLines(const char *data, qsizetype from, qsizetype end, Visit visit)
{
    LineScanner lines(data, end, from);
    qsizetype lineBegin = 0;
    qsizetype lineEnd = 0;
    while (lines.next(lineBegin, lineEnd)) {
        const IniLine line = classifyIniLine(data, lineBegin, lineEnd);
        if (line.kind == LineKind::Key)
            visit(line, lineBegin, lineEnd);
    }
}

} // namespace

void IniDocument::indexSections()
{
    m_sections.clear();
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    m_lineBreak = lineBreakStyle(data, size);
    m_textStart = !m_utf16 && startsWithUtf8Bom(m_bytes) ? 3 : 0;

    Section *current = nullptr;  // the section whose lines the scan is in
    forEachIniHeader(data, m_textStart, size, [&](qsizetype begin, qsizetype end, const IniLine &line) {
        if (current)
            current->end = begin;
        const QString name = foldedName(line.nameBegin, line.nameEnd);
        // A later duplicate is never read; its lines end the section before it.
        current = m_sections.contains(name) ? nullptr : &m_sections.insert(name, Section{begin, end, size, {}}).value();
    });
}

const IniDocument::KeyLine *IniDocument::Keys::find(const QString &name) const
{
    const auto found = index.constFind(name);
    return found == index.constEnd() ? nullptr : &lines[*found];
}

void IniDocument::Keys::add(const QString &name, KeyLine line)
{
    index.insert(name, lines.size());
    lines.append(line);
}

const IniDocument::Keys &IniDocument::keysOf(const Section &section) const
{
    if (section.keys)
        return *section.keys;
    Keys keys;
    keys.lastKeyEnd = section.headerEnd;
    visitKeyLines(m_bytes.constData(), nextLineStart(section.headerEnd), section.end,
                  [&](const IniLine &line, qsizetype begin, qsizetype end) {
                      QString name = foldedName(line.nameBegin, line.nameEnd);
                      if (keys.index.contains(name))
                          keys.duplicated.insert(std::move(name));
                      else
                          keys.add(name, KeyLine{begin, end});
                      keys.lastKeyEnd = end;
                  });
    section.keys = std::move(keys);
    return *section.keys;
}

void IniDocument::shiftOffsets(qsizetype from, qsizetype delta)
{
    if (delta == 0)
        return;
    const auto shift = [from, delta](qsizetype &offset) {
        if (offset >= from)
            offset += delta;
    };
    for (Section &section : m_sections) {
        shift(section.headerBegin);
        shift(section.headerEnd);
        shift(section.end);
        if (!section.keys)
            continue;
        shift(section.keys->lastKeyEnd);
        // Key lines are kept in the order of the file (a new key goes after
        // the last key line): only the last of them move.
        KeyLine *lines = section.keys->lines.data();
        for (qsizetype i = section.keys->lines.size() - 1; i >= 0; --i) {
            KeyLine &line = lines[i];
            if (line.begin < 0)
                continue;  // a removed key
            if (line.end < from)
                break;
            shift(line.begin);
            shift(line.end);
        }
    }
}

// Takes a removed key line out of its section's keys, when they were read.
void IniDocument::removeKeyLine(const IniEdit &edit)
{
    Section &section = m_sections[edit.section];
    if (!section.keys)
        return;
    // With duplicate lines, a later line of the key may now count, or be the
    // last key line: the section is read again on its next use.
    if (!section.keys->duplicated.isEmpty()) {
        section.keys.reset();
        return;
    }
    Keys &keys = *section.keys;
    keys.lines[keys.index.take(edit.key)] = KeyLine{-1, -1};
    if (keys.lastKeyEnd != edit.lineEnd)
        return;
    keys.lastKeyEnd = section.headerEnd;
    for (const KeyLine &line : std::as_const(keys.lines))
        keys.lastKeyEnd = std::max(keys.lastKeyEnd, line.end);
}

void IniDocument::checkRead(const QString &foldedSection) const
{
    if (m_partial && m_fileSections.contains(foldedSection) && !m_sections.contains(foldedSection))
        throw std::logic_error("the section \"" + foldedSection.toStdString() + "\" was not read");
}

std::optional<QByteArrayView> IniDocument::sectionBytes(const QString &foldedSection) const
{
    checkRead(foldedSection);
    const auto section = m_sections.constFind(foldedSection);
    if (section == m_sections.constEnd())
        return std::nullopt;
    return QByteArrayView(m_bytes.constData() + section->headerBegin, section->end - section->headerBegin);
}

std::vector<IniDocument::KeyLineView> IniDocument::keyLines(const QString &foldedSection) const
{
    checkRead(foldedSection);
    std::vector<KeyLineView> keys;
    const auto section = m_sections.constFind(foldedSection);
    if (section == m_sections.constEnd())
        return keys;
    const char *data = m_bytes.constData();
    visitKeyLines(data, nextLineStart(section->headerEnd), section->end, [&](const IniLine &line, qsizetype, qsizetype) {
        qsizetype valueBegin = line.valueBegin;
        qsizetype valueEnd = line.valueEnd;
        unquoteIniValue(data, valueBegin, valueEnd);
        keys.push_back({QByteArrayView(data + line.nameBegin, line.nameEnd - line.nameBegin),
                        QByteArrayView(data + valueBegin, valueEnd - valueBegin)});
    });
    return keys;
}

QString IniDocument::foldedName(qsizetype begin, qsizetype end) const
{
    // Names in ASCII, nearly all of them, read the same in either encoding
    // and fold by their capital letters alone, straight from the bytes.
    QString folded(end - begin, Qt::Uninitialized);
    QChar *out = folded.data();
    for (const char *at = m_bytes.constData() + begin, *last = m_bytes.constData() + end; at != last; ++at) {
        const char c = *at;
        if (static_cast<unsigned char>(c) >= 0x80)
            return foldIniCase(decode(begin, end));
        *out++ = QLatin1Char(c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c);
    }
    return folded;
}

QString IniDocument::text(QByteArrayView bytes) const
{
    return m_encoding == TextEncoding::Utf8 ? decodeUtf8(bytes) : decodeWindows1252(bytes);
}

QMap<QString, QMap<QString, QString>> IniDocument::contents() const
{
    QMap<QString, QMap<QString, QString>> all;
    for (auto section = m_sections.constBegin(); section != m_sections.constEnd(); ++section) {
        QMap<QString, QString> &values = all[section.key()];
        const QHash<QString, qsizetype> &index = keysOf(*section).index;
        for (auto key = index.constBegin(); key != index.constEnd(); ++key)
            values.insert(key.key(), value(section.key(), key.key()).value_or(QString()));
    }
    return all;
}
