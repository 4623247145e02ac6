#pragma once

// The lines of a settings file as the Windows profile functions read them.

#include <QtGlobal>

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
