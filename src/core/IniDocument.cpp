/*
 * Parses the bytes of a settings file into sections and keys held as offsets into m_bytes, so a
 * value is cut out and decoded only when it is asked for. A change takes two steps: a const plan
 * function builds the complete new bytes as an IniEdit, and apply() then adopts them. In between,
 * the caller can put edit.fileBytes on disk and drop the edit if that fails. An edit's offsets
 * count from the state it was planned on, so it must be applied to a document in that same state.
 * A UTF-16 file is held as UTF-8 in memory, and m_utf16 remembers the byte order for the way back.
 */
#include "IniDocument.h"

#include "IniLine.h"

#include <cstring>

namespace {

// The result is a view into the caller's text, which must outlive it. For text of blanks alone the
// first loop runs up to end, so the second does nothing and the view is empty.
QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isIniBlank(text[begin].unicode()))
        ++begin;
    while (end > begin && isIniBlank(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

// Line breaks and NUL characters never go into a line; nor does the
// character that would end the name early.
bool breaksLine(QStringView text, char16_t ender)
{
    // The ender depends on the part being checked: ']' for a section, '=' for a key. A value has
    // no ender of its own, so planWrite passes '\n', which is refused anyway; "a=b" is thus fine
    // as a value but not as a key.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\r' || u == '\n' || u == 0 || u == ender)
            return true;
    }
    return false;
}

// A value that reading would change (blanks at either end are trimmed, a
// pair of quotes is removed) is stored inside quotes, so it reads back as
// written.
QString storedValue(const QString &value)
{
    // front() and back() need at least one character, so the empty value must leave first.
    if (value.isEmpty())
        return value;
    const char16_t first = value.front().unicode();
    const char16_t last = value.back().unicode();
    // The size test keeps a lone quote character, which is both first and last, from counting as a
    // pair.
    const bool quoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
    if (quoted || isIniBlank(first) || isIniBlank(last))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

bool endsWithLineBreak(const QByteArray &bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

// The first line break of the file sets the style of the lines written.
QByteArray lineBreakStyle(const char *data, qsizetype size)
{
    LineScanner lines(data, size, 0);
    qsizetype begin = 0;
    qsizetype end = 0;
    // When the first line runs to the end of the file there is no break to copy, and CR LF is
    // used.
    if (!lines.next(begin, end) || end == size)
        return QByteArrayLiteral("\r\n");
    return QByteArray(data + end, lines.position() - end);
}

// A file that starts with a UTF-16 byte order mark and is well-formed UTF-16
// without NUL characters is read as UTF-16: its text as UTF-8.
std::optional<QByteArray> utf16Text(const QByteArray &fileBytes)
{
    const std::optional<ByteOrder> order = utf16BomOrder(fileBytes);
    if (!order)
        return std::nullopt;
    std::optional<QByteArray> utf8 = utf16ToUtf8(QByteArrayView(fileBytes).sliced(2), *order);
    // On nullopt the constructor keeps the raw bytes. A U+0000 in UTF-16 is two zero bytes there,
    // so such a file ends up as not text.
    if (!utf8 || utf8->contains('\0'))
        return std::nullopt;
    return utf8;
}

QByteArray transcodeToUtf8(const QByteArray &windows1252)
{
    // A file can start with the UTF-8 mark and still hold invalid UTF-8 further on, and so count
    // as Windows-1252. The mark is copied as it is, as decoding it would turn it into three
    // visible characters.
    const qsizetype bom = startsWithUtf8Bom(windows1252) ? 3 : 0;
    return windows1252.left(bom) + decodeWindows1252(QByteArrayView(windows1252).sliced(bom)).toUtf8();
}

} // namespace

QString foldIniName(QStringView name)
{
    // The section and key maps hold case-folded names, so a name must pass through here before a
    // lookup: " Main" and "MAIN" both become "main".
    return trimBlanks(name).toString().toCaseFolded();
}

IniDocument::IniDocument() = default;

IniDocument::IniDocument(QByteArray fileBytes)
{
    if (std::optional<QByteArray> utf8 = utf16Text(fileBytes)) {
        m_utf16 = utf16BomOrder(fileBytes);
        m_bytes = std::move(*utf8);
    } else {
        m_bytes = std::move(fileBytes);
    }
    // A document with a NUL character is not parsed: it has no sections, value() finds nothing in
    // it, and the plan functions return before they build any bytes.
    m_isText = !m_bytes.contains('\0');
    if (m_isText)
        parse();
}

QByteArray IniDocument::fileBytes() const
{
    return m_utf16 ? utf8ToUtf16WithBom(m_bytes, *m_utf16) : m_bytes;
}

// Rebuilds all that is derived from m_bytes. m_utf16 is not derived here and must be set before,
// since it decides whether a leading UTF-8 mark is skipped.
void IniDocument::parse()
{
    m_sections.clear();
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    m_encoding = isValidUtf8(m_bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    m_lineBreak = lineBreakStyle(data, size);
    m_textStart = !m_utf16 && startsWithUtf8Bom(m_bytes) ? 3 : 0;

    Section *current = nullptr;  // lines before the first section are never read
    LineScanner lines(data, size, m_textStart);
    qsizetype begin = 0;
    qsizetype end = 0;
    while (lines.next(begin, end)) {
        const IniLine line = classifyIniLine(data, begin, end);
        if (line.kind == LineKind::Header) {
            const QString name = decode(line.nameBegin, line.nameEnd).toCaseFolded();
            if (m_sections.contains(name)) {
                current = nullptr;  // a later duplicate is never read
            } else {
                // lastKeyEnd starts as the end of the header, so the first key of an empty section
                // is inserted right below it. The pointer is replaced at each header, the only
                // place where m_sections grows here, so it is not used after a later insertion.
                current = &m_sections.insert(name, Section{begin, end, end, {}}).value();
            }
        } else if (line.kind == LineKind::Key && current) {
            QString name = decode(line.nameBegin, line.nameEnd).toCaseFolded();
            // The first of several lines with the same key is the one read. lastKeyEnd still moves
            // past the later ones, so that a new key goes below them all.
            if (!current->keys.contains(name))
                current->keys.insert(std::move(name), KeyLine{begin, end});
            current->lastKeyEnd = end;
        }
    }
}

QString IniDocument::decode(qsizetype begin, qsizetype end) const
{
    const QByteArrayView bytes(m_bytes.constData() + begin, end - begin);
    return m_encoding == TextEncoding::Utf8 ? decodeUtf8(bytes) : decodeWindows1252(bytes);
}

qsizetype IniDocument::nextLineStart(qsizetype end) const
{
    return afterLineBreak(m_bytes.constData(), m_bytes.size(), end);
}

// Both names must already be folded. A key without a value gives an empty string, while a missing
// key or section gives nullopt.
std::optional<QString> IniDocument::value(const QString &foldedSection, const QString &foldedKey) const
{
    const auto section = m_sections.constFind(foldedSection);
    if (section == m_sections.constEnd())
        return std::nullopt;
    const auto key = section->keys.constFind(foldedKey);
    if (key == section->keys.constEnd())
        return std::nullopt;
    const IniLine line = classifyIniLine(m_bytes.constData(), key->begin, key->end);
    qsizetype begin = line.valueBegin;
    qsizetype end = line.valueEnd;
    unquoteIniValue(m_bytes.constData(), begin, end);
    return decode(begin, end);
}

IniEdit IniDocument::planWrite(const QString &section, const QString &key, const QString &value) const
{
    IniEdit edit;
    const QStringView keyName = trimBlanks(key);
    const QStringView sectionName = trimBlanks(section);
    // What would break the line structure cannot be stored, nor can a
    // surrogate without its partner (no encoding holds it).
    if (!m_isText || breaksLine(section, ']') || breaksLine(key, '=') || breaksLine(value, '\n')
        || keyName.startsWith(QLatin1Char(';')) || keyName.startsWith(QLatin1Char('['))
        || !isWellFormedUtf16(section) || !isWellFormedUtf16(key) || !isWellFormedUtf16(value))
        return edit;

    edit.section = foldIniName(section);
    edit.key = foldIniName(key);
    const auto found = m_sections.constFind(edit.section);
    const KeyLine *existing = nullptr;
    if (found != m_sections.constEnd()) {
        const auto keyLine = found->keys.constFind(edit.key);
        if (keyLine != found->keys.constEnd())
            existing = &keyLine.value();
    }
    // The comparison is with the value as read, after unquoting: writing abc over key="abc"
    // changes nothing and leaves the quotes in the file.
    if (existing && this->value(edit.section, edit.key) == value) {
        edit.kind = IniEdit::Kind::Unchanged;
        return edit;
    }

    // An existing key keeps the file's own spelling of its name.
    QString lineText = existing ? keySpelling(*existing) : keyName.toString();
    lineText += QLatin1Char('=') + storedValue(value);
    const QString headerText = QLatin1Char('[') + sectionName.toString() + QLatin1Char(']');
    QByteArray line;
    QByteArray header;
    if (m_encoding == TextEncoding::Utf8) {
        line = lineText.toUtf8();
        header = headerText.toUtf8();
    } else if (!encodeWindows1252(lineText, &line) || !encodeWindows1252(headerText, &header)) {
        // The file's encoding cannot hold the text: the file becomes UTF-8.
        return planOnUtf8Copy(section, key, &value, false);
    }

    const QByteArray &br = m_lineBreak;
    const qsizetype size = m_bytes.size();
    if (existing) {
        edit.kind = IniEdit::Kind::ReplaceLine;
        edit.bytes = m_bytes.left(existing->begin) + line + m_bytes.mid(existing->end);
        edit.shiftFrom = existing->end;
        // The old line's end leaves out its break, which therefore stays. If "a=one" at 10 to 15
        // becomes "a=three", delta is 2 and offsets from 15 on move: the line's own end becomes 17
        // and its begin stays 10.
        edit.delta = line.size() - (existing->end - existing->begin);
    } else if (found != m_sections.constEnd()) {
        // A new key goes right after the last key line of its section.
        edit.kind = IniEdit::Kind::InsertKey;
        const qsizetype after = found->lastKeyEnd;
        if (after < size) {
            // In "[s]\na=1\n\n[t]\n" the last key ends at 7 and the new line goes in at 8, before
            // the empty line. Adding "b=2\n" moves the header of [t] from 9 to 13.
            const qsizetype at = nextLineStart(after);
            edit.bytes = m_bytes.left(at) + line + br + m_bytes.mid(at);
            edit.shiftFrom = at;
            edit.delta = line.size() + br.size();
            edit.lineBegin = at;
        } else {
            edit.bytes = m_bytes + br + line + br;
            // The end of the last line can equal size, so the shift has to start one beyond it to
            // leave every stored offset alone.
            edit.shiftFrom = size + 1;  // nothing follows
            edit.lineBegin = size + br.size();
        }
        edit.lineEnd = edit.lineBegin + line.size();
    } else {
        // A new section goes at the end, after a line break the file may lack.
        edit.kind = IniEdit::Kind::AppendSection;
        edit.bytes = m_bytes;
        // A file that is empty or holds only the UTF-8 mark gets no blank line before its first
        // header.
        if (size > m_textStart && !endsWithLineBreak(m_bytes))
            edit.bytes += br;
        edit.headerBegin = edit.bytes.size();
        edit.headerEnd = edit.headerBegin + header.size();
        edit.lineBegin = edit.headerEnd + br.size();
        edit.lineEnd = edit.lineBegin + line.size();
        edit.bytes += header + br + line + br;
    }
    if (!finishEdit(edit))
        return planOnUtf8Copy(section, key, &value, false);
    return edit;
}

IniEdit IniDocument::planDeleteKey(const QString &section, const QString &key) const
{
    IniEdit edit;
    if (!m_isText)
        return edit;
    // Deleting what is not there counts as Unchanged, not as a refusal.
    edit.kind = IniEdit::Kind::Unchanged;
    const auto found = m_sections.constFind(foldIniName(section));
    if (found == m_sections.constEnd())
        return edit;
    const auto keyLine = found->keys.constFind(foldIniName(key));
    if (keyLine == found->keys.constEnd())
        return edit;
    // A full parse is needed because a deletion can uncover a duplicate: once the first a=1 is
    // gone, a later a=2 in the same section is the one read.
    edit.kind = IniEdit::Kind::Reparse;
    edit.bytes = m_bytes.left(keyLine->begin) + m_bytes.mid(nextLineStart(keyLine->end));
    if (!finishEdit(edit))
        return planOnUtf8Copy(section, key, nullptr, false);
    return edit;
}

IniEdit IniDocument::planEraseSection(const QString &section) const
{
    IniEdit edit;
    if (!m_isText)
        return edit;
    edit.kind = IniEdit::Kind::Unchanged;
    const auto found = m_sections.constFind(foldIniName(section));
    if (found == m_sections.constEnd())
        return edit;

    // The header and the key lines go; comments and other lines stay.
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    edit.kind = IniEdit::Kind::Reparse;
    edit.bytes = m_bytes.left(found->headerBegin);
    LineScanner lines(data, size, nextLineStart(found->headerEnd));
    // rest is the first byte not yet dealt with. The loop stops at the next header before moving
    // it, so the final append copies from that header on, or nothing if the section was the last.
    qsizetype rest = lines.position();
    qsizetype begin = 0;
    qsizetype end = 0;
    while (lines.next(begin, end)) {
        const LineKind kind = classifyIniLine(data, begin, end).kind;
        if (kind == LineKind::Header)
            break;
        if (kind != LineKind::Key)
            edit.bytes.append(data + begin, lines.position() - begin);
        rest = lines.position();
    }
    edit.bytes.append(data + rest, size - rest);
    if (!finishEdit(edit))
        return planOnUtf8Copy(section, QString(), nullptr, true);
    return edit;
}

// A Windows-1252 file whose new bytes would read as UTF-8 (its only byte
// that was not UTF-8 is gone), or as UTF-16 (it starts with "ÿþ" and the edit
// made its length even), would read differently: such an edit is made on the
// file converted to UTF-8 instead.
bool IniDocument::finishEdit(IniEdit &edit) const
{
    edit.encoding = m_encoding;
    if (!m_utf16 && utf16Text(edit.bytes))
        return false;
    if (m_encoding == TextEncoding::Windows1252 && isValidUtf8(edit.bytes)) {
        if (hasNonAscii(edit.bytes))
            return false;
        // Pure ASCII bytes are the same in both encodings, and parse() would call them UTF-8 too,
        // so the document goes on as UTF-8.
        edit.encoding = TextEncoding::Utf8;
    }
    edit.fileBytes = m_utf16 ? utf8ToUtf16WithBom(edit.bytes, *m_utf16) : edit.bytes;
    return true;
}

QString IniDocument::keySpelling(const KeyLine &line) const
{
    const IniLine key = classifyIniLine(m_bytes.constData(), line.begin, line.end);
    return decode(key.nameBegin, key.nameEnd);
}

// A null value means deletion, and erase ignores both key and value. The copy is valid UTF-8, so
// its own plan does not come back here.
IniEdit IniDocument::planOnUtf8Copy(const QString &section, const QString &key, const QString *value, bool erase) const
{
    const IniDocument copy(transcodeToUtf8(m_bytes));
    IniEdit edit = erase ? copy.planEraseSection(section)
                         : value ? copy.planWrite(section, key, *value) : copy.planDeleteKey(section, key);
    // The edit's offsets belong to the copy, whose converted characters take more bytes than in
    // this document. Shifting by them would be wrong, so apply() has to parse anew.
    if (edit.kind != IniEdit::Kind::Refused && edit.kind != IniEdit::Kind::Unchanged)
        edit.kind = IniEdit::Kind::Reparse;
    return edit;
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
        shift(section.lastKeyEnd);
        for (KeyLine &line : section.keys) {
            shift(line.begin);
            shift(line.end);
        }
    }
}

void IniDocument::apply(IniEdit &&edit)
{
    switch (edit.kind) {
    case IniEdit::Kind::Refused:
    case IniEdit::Kind::Unchanged:
        return;
    case IniEdit::Kind::Reparse:
        m_bytes = std::move(edit.bytes);
        parse();
        return;
    case IniEdit::Kind::ReplaceLine:
        shiftOffsets(edit.shiftFrom, edit.delta);
        break;
    case IniEdit::Kind::InsertKey: {
        // The shift must come before the new key is inserted: lineBegin already counts in the new
        // bytes and equals shiftFrom when lines follow, so it would otherwise be moved twice.
        shiftOffsets(edit.shiftFrom, edit.delta);
        Section &section = m_sections[edit.section];
        section.keys.insert(edit.key, KeyLine{edit.lineBegin, edit.lineEnd});
        section.lastKeyEnd = edit.lineEnd;
        break;
    }
    case IniEdit::Kind::AppendSection: {
        // The section is added at the end of the file, so no offset stored earlier has to move.
        Section section{edit.headerBegin, edit.headerEnd, edit.lineEnd, {}};
        section.keys.insert(edit.key, KeyLine{edit.lineBegin, edit.lineEnd});
        m_sections.insert(edit.section, std::move(section));
        break;
    }
    }
    m_bytes = std::move(edit.bytes);
    m_encoding = edit.encoding;
}
