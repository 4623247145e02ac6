/*
 * Steps over a surrogate pair as one character: count 2 on "a" and a pair gives three UTF-16
 * units.
 */
#include "Characters.h"

QString firstCharacters(QStringView text, qsizetype count)
{
    qsizetype units = 0;
    for (qsizetype characters = 0; characters < count && units < text.size(); ++characters) {
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units).toString();
}
