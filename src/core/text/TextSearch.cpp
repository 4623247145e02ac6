/*
 * Finds text without cutting a surrogate pair in two. Qt's search works on single UTF-16 units, so
 * each hit is checked at both ends, and one that splits a character is passed over for the next.
 */
#include "core/text/TextSearch.h"

namespace {

// An offset at the very start or end of the text splits nothing, and these tests also keep both
// at() calls in range.
bool splitsCharacter(const QString &text, qsizetype offset)
{
    return offset > 0 && offset < text.size() && text.at(offset - 1).isHighSurrogate()
        && text.at(offset).isLowSurrogate();
}

} // namespace

bool wholeCharacters(const QString &text, qsizetype at, qsizetype length)
{
    return !splitsCharacter(text, at) && !splitsCharacter(text, at + length);
}

qsizetype nearestOccurrence(const QString &text, const QString &needle, qsizetype from, SearchDirection direction,
                            Qt::CaseSensitivity letterCase)
{
    if (direction == SearchDirection::Forward) {
        for (qsizetype at = text.indexOf(needle, from, letterCase); at >= 0;
             at = text.indexOf(needle, at + 1, letterCase)) {
            if (wholeCharacters(text, at, needle.size()))
                return at;
        }
        return -1;
    }
    // lastIndexOf takes a negative start as counted from the end.
    for (qsizetype start = from - 1; start >= 0;) {
        const qsizetype at = text.lastIndexOf(needle, start, letterCase);
        if (at < 0 || wholeCharacters(text, at, needle.size()))
            return at;
        // A rejected hit at 0 makes start -1, which ends the loop instead of searching again from
        // the end.
        start = at - 1;
    }
    return -1;
}
