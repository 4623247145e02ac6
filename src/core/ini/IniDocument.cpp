#include "core/ini/IniDocument.h"

#include "core/ini/IniLine.h"

#include <cstring>
#include <initializer_list>

namespace {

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
    if (value.isEmpty())
        return value;
    const char16_t first = value.front().unicode();
    const char16_t last = value.back().unicode();
    const bool quoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
    if (quoted || isIniBlank(first) || isIniBlank(last))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

// What would break the line structure cannot be stored, nor can a surrogate
// without its partner (no encoding holds it).
bool storable(const QString &section, const QString &key, const QString &value)
{
    const QStringView keyName = trimBlanks(key);
    return !breaksLine(section, ']') && !breaksLine(key, '=') && !breaksLine(value, '\n')
        && !keyName.startsWith(QLatin1Char(';')) && !keyName.startsWith(QLatin1Char('['))
        && isWellFormedUtf16(section) && isWellFormedUtf16(key) && isWellFormedUtf16(value);
}

// The bytes with the range from..to replaced by the pieces, copied once.
QByteArray spliced(const QByteArray &bytes, qsizetype from, qsizetype to, std::initializer_list<QByteArrayView> pieces)
{
    qsizetype size = bytes.size() - (to - from);
    for (const QByteArrayView piece : pieces)
        size += piece.size();
    QByteArray result;
    result.reserve(size);
    result.append(bytes.constData(), from);
    for (const QByteArrayView piece : pieces)
        result.append(piece);
    result.append(bytes.constData() + to, bytes.size() - to);
    return result;
}

bool endsWithLineBreak(const QByteArray &bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

// A file that starts with a UTF-16 byte order mark and is well-formed UTF-16
// without NUL characters is read as UTF-16: its text as UTF-8.
std::optional<QByteArray> utf16Text(const QByteArray &fileBytes)
{
    const std::optional<ByteOrder> order = utf16BomOrder(fileBytes);
    if (!order)
        return std::nullopt;
    std::optional<QByteArray> utf8 = utf16ToUtf8(QByteArrayView(fileBytes).sliced(2), *order);
    if (!utf8 || utf8->contains('\0'))
        return std::nullopt;
    return utf8;
}

// Where the first NUL of the file is: of a file with a UTF-16 byte order
// mark, its first NUL character when it has one; else its first NUL byte.
qsizetype firstNul(const QByteArray &fileBytes)
{
    if (utf16BomOrder(fileBytes)) {
        for (qsizetype at = 2; at + 1 < fileBytes.size(); at += 2) {
            if (fileBytes[at] == '\0' && fileBytes[at + 1] == '\0')
                return at;
        }
    }
    return fileBytes.indexOf('\0');
}

QByteArray transcodeToUtf8(const QByteArray &windows1252)
{
    const qsizetype bom = startsWithUtf8Bom(windows1252) ? 3 : 0;
    return windows1252.left(bom) + decodeWindows1252(QByteArrayView(windows1252).sliced(bom)).toUtf8();
}

} // namespace

QString foldIniCase(QStringView name)
{
    // Names in ASCII, nearly all of them, fold by their capital letters alone.
    QString folded(name.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            return name.toString().toCaseFolded();
        *out++ = QChar(unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit);
    }
    return folded;
}

QString foldIniName(QStringView name)
{
    return foldIniCase(trimBlanks(name));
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
    const bool ascii = isAsciiWithoutNul(m_bytes);
    if (!ascii)
        m_nulAt = firstNul(m_bytes);
    if (m_nulAt >= 0)
        return;
    m_encoding = ascii || isValidUtf8(m_bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    indexSections();
}

std::optional<qsizetype> IniDocument::nulByteOffset() const
{
    if (m_nulAt < 0)
        return std::nullopt;
    return m_nulAt;
}

IniDocument IniDocument::ofSections(QByteArray sectionBytes, TextEncoding encoding, QSet<QString> fileSections)
{
    IniDocument doc;
    doc.m_bytes = std::move(sectionBytes);
    doc.m_encoding = encoding;
    doc.m_partial = true;
    doc.m_fileSections = std::move(fileSections);
    doc.indexSections();
    return doc;
}

QByteArray IniDocument::fileBytes() const
{
    return m_utf16 ? utf8ToUtf16WithBom(m_bytes, *m_utf16) : m_bytes;
}

QString IniDocument::decode(qsizetype begin, qsizetype end) const
{
    return text(QByteArrayView(m_bytes.constData() + begin, end - begin));
}

qsizetype IniDocument::nextLineStart(qsizetype end) const
{
    return afterLineBreak(m_bytes.constData(), m_bytes.size(), end);
}

std::optional<QString> IniDocument::value(const QString &foldedSection, const QString &foldedKey) const
{
    checkRead(foldedSection);
    const auto section = m_sections.constFind(foldedSection);
    if (section == m_sections.constEnd())
        return std::nullopt;
    const KeyLine *key = keysOf(*section).find(foldedKey);
    if (!key)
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
    if (!writable() || !storable(section, key, value))
        return edit;

    edit.section = foldIniName(section);
    edit.key = foldIniName(key);
    const auto found = m_sections.constFind(edit.section);
    const KeyLine *existing = nullptr;
    if (found != m_sections.constEnd())
        existing = keysOf(*found).find(edit.key);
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
        edit.bytes = spliced(m_bytes, existing->begin, existing->end, {line});
        edit.shiftFrom = existing->end;
        edit.delta = line.size() - (existing->end - existing->begin);
    } else if (found != m_sections.constEnd()) {
        // A new key goes right after the last key line of its section.
        edit.kind = IniEdit::Kind::InsertKey;
        const qsizetype after = keysOf(*found).lastKeyEnd;
        if (after < size) {
            const qsizetype at = nextLineStart(after);
            edit.bytes = spliced(m_bytes, at, at, {line, br});
            edit.shiftFrom = at;
            edit.delta = line.size() + br.size();
            edit.lineBegin = at;
        } else {
            edit.bytes = spliced(m_bytes, size, size, {br, line, br});
            edit.shiftFrom = size + 1;  // nothing follows
            edit.lineBegin = size + br.size();
        }
        edit.lineEnd = edit.lineBegin + line.size();
    } else {
        // A new section goes at the end, after a line break the file may lack.
        edit.kind = IniEdit::Kind::AppendSection;
        edit.bytes = m_bytes;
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
    if (!writable())
        return edit;
    edit.kind = IniEdit::Kind::Unchanged;
    const auto found = m_sections.constFind(foldIniName(section));
    if (found == m_sections.constEnd())
        return edit;
    edit.key = foldIniName(key);
    const KeyLine *keyLine = keysOf(*found).find(edit.key);
    if (!keyLine)
        return edit;
    edit.kind = IniEdit::Kind::RemoveLine;
    edit.section = found.key();
    edit.lineBegin = keyLine->begin;
    edit.lineEnd = keyLine->end;
    edit.shiftFrom = nextLineStart(keyLine->end);
    edit.delta = keyLine->begin - edit.shiftFrom;
    edit.bytes = spliced(m_bytes, keyLine->begin, edit.shiftFrom, {});
    if (!finishEdit(edit))
        return planOnUtf8Copy(section, key, nullptr, false);
    return edit;
}

IniEdit IniDocument::planEraseSection(const QString &section) const
{
    IniEdit edit;
    if (!writable())
        return edit;
    edit.kind = IniEdit::Kind::Unchanged;
    const auto found = m_sections.constFind(foldIniName(section));
    if (found == m_sections.constEnd())
        return edit;

    // The header and the key lines go; comments and other lines stay.
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    edit.kind = IniEdit::Kind::Reindex;
    edit.section = found.key();
    edit.bytes.reserve(size);
    edit.bytes.append(data, found->headerBegin);
    LineScanner lines(data, size, nextLineStart(found->headerEnd));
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
        edit.encoding = TextEncoding::Utf8;
    }
    edit.fileBytes = m_utf16 ? utf8ToUtf16WithBom(edit.bytes, *m_utf16) : edit.bytes;
    return true;
}

std::optional<QByteArray> IniDocument::utf8KeyLine(const QString &section, const QString &key, const QString &value,
                                                   const KeyLine &existing) const
{
    if (!writable() || !storable(section, key, value))
        return std::nullopt;
    return (keySpelling(existing) + QLatin1Char('=') + storedValue(value)).toUtf8();
}

QString IniDocument::keySpelling(const KeyLine &line) const
{
    const IniLine key = classifyIniLine(m_bytes.constData(), line.begin, line.end);
    return decode(key.nameBegin, key.nameEnd);
}

IniEdit IniDocument::planOnUtf8Copy(const QString &section, const QString &key, const QString *value, bool erase) const
{
    const IniDocument copy(transcodeToUtf8(m_bytes));
    IniEdit edit = erase ? copy.planEraseSection(section)
                         : value ? copy.planWrite(section, key, *value) : copy.planDeleteKey(section, key);
    if (edit.kind != IniEdit::Kind::Refused && edit.kind != IniEdit::Kind::Unchanged)
        edit.kind = IniEdit::Kind::Reindex;
    return edit;
}

bool IniDocument::keptBy(const IniEdit &edit) const
{
    const auto edited = m_sections.constFind(edit.section);
    const qsizetype editable = edited == m_sections.constEnd() ? 0 : edited->end - edited->headerBegin;
    return edit.bytes.size() >= m_bytes.size() - editable;
}

QStringList IniDocument::sectionNames() const
{
    return m_partial ? QStringList(m_fileSections.begin(), m_fileSections.end()) : m_sections.keys();
}

void IniDocument::apply(IniEdit &&edit)
{
    if (edit.kind == IniEdit::Kind::Refused || edit.kind == IniEdit::Kind::Unchanged)
        return;
    // Copies of this document keep the index as it is: theirs stays right
    // for their bytes.
    m_sections.detach();
    const qsizetype oldSize = m_bytes.size();
    m_bytes = std::move(edit.bytes);
    m_encoding = edit.encoding;
    switch (edit.kind) {
    case IniEdit::Kind::Refused:
    case IniEdit::Kind::Unchanged:
        break;
    case IniEdit::Kind::Reindex:
        indexSections();
        break;
    case IniEdit::Kind::ReplaceLine:
        shiftOffsets(edit.shiftFrom, edit.delta);
        break;
    case IniEdit::Kind::RemoveLine:
        removeKeyLine(edit);
        shiftOffsets(edit.shiftFrom, edit.delta);
        break;
    case IniEdit::Kind::InsertKey: {
        shiftOffsets(edit.shiftFrom, edit.delta);
        Section &section = m_sections[edit.section];
        if (section.end < edit.lineEnd)
            section.end = m_bytes.size();  // the key went at the very end
        if (section.keys) {
            section.keys->add(edit.key, KeyLine{edit.lineBegin, edit.lineEnd});
            section.keys->lastKeyEnd = edit.lineEnd;
        }
        break;
    }
    case IniEdit::Kind::AppendSection: {
        for (Section &section : m_sections) {
            if (section.end == oldSize)
                section.end = edit.headerBegin;
        }
        Keys keys;
        keys.add(edit.key, KeyLine{edit.lineBegin, edit.lineEnd});
        keys.lastKeyEnd = edit.lineEnd;
        m_sections.insert(edit.section, Section{edit.headerBegin, edit.headerEnd, m_bytes.size(), std::move(keys)});
        break;
    }
    }
}
