#pragma once

// The lines of a settings file as the Windows profile functions read them.

#include <QtGlobal>

#include <cstring>

inline bool isIniBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

enum class LineKind { Other, Header, Key };

// One line: a section header ends at its first "]", a key is the text before
// the first "=", a line starting with ";" is a comment; names and values are
// trimmed. Offsets are into the file's bytes.
struct IniLine {
    LineKind kind = LineKind::Other;
    qsizetype nameBegin = 0;
    qsizetype nameEnd = 0;
    qsizetype valueBegin = 0;
    qsizetype valueEnd = 0;
};

// The line from begin to end, without its line break.
IniLine classifyIniLine(const char *data, qsizetype begin, qsizetype end);

// One pair of matching quotes around a value is not part of it.
void unquoteIniValue(const char *data, qsizetype &begin, qsizetype &end);

// Walks the lines of a file. A line ends at CR LF, at LF or at a lone CR (as
// files saved with the old Macintosh convention have it).
class LineScanner {
public:
    LineScanner(const char *data, qsizetype size, qsizetype from);

    // The next line without its line break; false after the last one.
    bool next(qsizetype &begin, qsizetype &end);
    // Where the line after the last one returned starts.
    qsizetype position() const { return m_pos; }

private:
    qsizetype nextOf(char c, qsizetype &cached) const;

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos;
    qsizetype m_nextCr = -1;
    qsizetype m_nextLf = -1;
};

// Where the line after a line ending at end starts.
qsizetype afterLineBreak(const char *data, qsizetype size, qsizetype end);

// Where the line holding the character at pos starts, when only blanks come
// before it on its line; -1 otherwise. The first line starts at textStart.
qsizetype startOfLineBefore(const char *data, qsizetype textStart, qsizetype pos);
// Where the line holding the character at pos ends, before its line break.
qsizetype endOfLine(const char *data, qsizetype size, qsizetype pos);

// Calls found(begin, end, line) for each header line of the text from
// textStart (after a byte order mark) to size: a line whose first non-blank
// character is "[" and that holds a "]". Only lines that hold a "[" are
// looked at, so the scan costs little more than a search for that character.
template <typename Found>
void forEachIniHeader(const char *data, qsizetype textStart, qsizetype size, Found found)
{
    qsizetype from = textStart;
    while (const void *hit = std::memchr(data + from, '[', size_t(size - from))) {
        const qsizetype bracket = static_cast<const char *>(hit) - data;
        const qsizetype begin = startOfLineBefore(data, textStart, bracket);
        if (begin < 0) {
            from = bracket + 1;
            continue;
        }
        const qsizetype end = endOfLine(data, size, bracket);
        from = end;
        const IniLine line = classifyIniLine(data, begin, end);
        if (line.kind == LineKind::Header)
            found(begin, end, line);
    }
}
