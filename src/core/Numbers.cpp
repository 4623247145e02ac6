#include "core/Numbers.h"

#include <limits>

QString decimalText(qint32 value)
{
    return QString::number(value);
}

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    return value < base ? value : -1;
}

} // namespace

// Reads the number at the start of a text and never fails: leading blanks,
// an optional sign, decimal digits or hexadecimal ones after "$", "x" or "0x".
// Reading stops at the first character that does not belong and before a
// digit that would overflow. The sign counts only when the digits run to the
// end of the text.
qint32 leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < size && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < size && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < size && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }

    // A negative value may reach one beyond the largest positive one.
    const qint64 limit = negative ? qint64(std::numeric_limits<qint32>::max()) + 1 : std::numeric_limits<qint32>::max();
    qint64 value = 0;
    qsizetype digits = 0;
    for (; i < size; ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0 || value * base + digit > limit)
            break;
        value = value * base + digit;
        ++digits;
    }
    if (digits == 0)
        return 0;
    if (i == size && negative)
        return qint32(-value);
    // Without its sign the value must fit as it stands: the digit that only
    // the sign made room for is not read.
    if (value > std::numeric_limits<qint32>::max())
        value /= base;
    return qint32(value);
}
