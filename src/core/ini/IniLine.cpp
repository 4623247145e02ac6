/*
 * Splits a settings file into lines and tells what each line is, working on offsets into the
 * caller's bytes and copying nothing. LineScanner::next() gives the line ranges, classifyIniLine()
 * finds the name and value in such a range, and unquoteIniValue() can then narrow the value. The
 * remaining helpers find line bounds around a given position.
 */
#include "core/ini/IniLine.h"

#include <cstring>

namespace {

void trimRange(const char *data, qsizetype &begin, qsizetype &end)
{
    while (begin < end && isIniBlank(static_cast<unsigned char>(data[begin])))
        ++begin;
    while (end > begin && isIniBlank(static_cast<unsigned char>(data[end - 1])))
        --end;
}

} // namespace

IniLine classifyIniLine(const char *data, qsizetype begin, qsizetype end)
{
    IniLine line;
    qsizetype p = begin;
    while (p < end && isIniBlank(static_cast<unsigned char>(data[p])))
        ++p;
    if (p == end || data[p] == ';')
        return line;
    // A line that opens with "[" but has no "]" stays Other even with a "=", so "[a=1" is no key.
    // In " [ Main ]" the name range 2 to 8 is trimmed to 3 to 7.
    if (data[p] == '[') {
        const void *close = std::memchr(data + p + 1, ']', size_t(end - p - 1));
        if (!close)
            return line;
        line.kind = LineKind::Header;
        line.nameBegin = p + 1;
        line.nameEnd = static_cast<const char *>(close) - data;
        trimRange(data, line.nameBegin, line.nameEnd);
        return line;
    }
    const void *equals = std::memchr(data + p, '=', size_t(end - p));
    if (!equals)
        return line;
    line.kind = LineKind::Key;
    line.nameBegin = p;
    line.nameEnd = static_cast<const char *>(equals) - data;
    line.valueBegin = line.nameEnd + 1;
    line.valueEnd = end;
    trimRange(data, line.nameBegin, line.nameEnd);
    trimRange(data, line.valueBegin, line.valueEnd);
    return line;
}

void unquoteIniValue(const char *data, qsizetype &begin, qsizetype &end)
{
    // A lone quote is its own first and last character, so the length check leaves it alone; two
    // quotes give an empty value.
    if (end - begin >= 2 && (data[begin] == '"' || data[begin] == '\'') && data[end - 1] == data[begin]) {
        ++begin;
        --end;
    }
}

LineScanner::LineScanner(const char *data, qsizetype size, qsizetype from) : m_data(data), m_size(size), m_pos(from)
{
}

// The next c at or after the current position; the search result is kept
// until the position passes it, so each byte is searched once per character.
qsizetype LineScanner::nextOf(char c, qsizetype &cached) const
{
    // Storing m_size for a character not found also ends the searching: a file without CR is
    // searched for it just once.
    if (cached < m_pos) {
        const void *found = std::memchr(m_data + m_pos, c, size_t(m_size - m_pos));
        cached = found ? static_cast<const char *>(found) - m_data : m_size;
    }
    return cached;
}

bool LineScanner::next(qsizetype &begin, qsizetype &end)
{
    if (m_pos >= m_size)
        return false;
    begin = m_pos;
    end = qMin(nextOf('\r', m_nextCr), nextOf('\n', m_nextLf));
    m_pos = afterLineBreak(m_data, m_size, end);
    return true;
}

qsizetype afterLineBreak(const char *data, qsizetype size, qsizetype end)
{
    if (end < size && data[end] == '\r') {
        ++end;
        if (end < size && data[end] == '\n')
            ++end;
    } else if (end < size && data[end] == '\n') {
        ++end;
    }
    return end;
}

qsizetype startOfLineBefore(const char *data, qsizetype textStart, qsizetype pos)
{
    qsizetype p = pos;
    // isIniBlank() would not do here: it also accepts CR and LF and would walk back into earlier
    // lines.
    while (p > textStart && (data[p - 1] == ' ' || data[p - 1] == '\t' || data[p - 1] == '\v' || data[p - 1] == '\f'))
        --p;
    if (p == textStart || data[p - 1] == '\r' || data[p - 1] == '\n')
        return p;
    return -1;
}

qsizetype endOfLine(const char *data, qsizetype size, qsizetype pos)
{
    while (pos < size && data[pos] != '\r' && data[pos] != '\n')
        ++pos;
    return pos;
}
