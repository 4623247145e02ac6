// Numbers and file names. leadingNumber reads back what decimalText wrote, reads the
// longest run of digits that fits and never overflows; isExistingFile and
// locateFile give only files that are there, never for a name holding NUL,
// and read "\" as "/".
//
// Input: a number (four bytes), then texts: a number text and a name.

#include "core/Files.h"
#include "FuzzInput.h"
#include "core/Numbers.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

[[noreturn]] void fail(const char *property, const QString &text)
{
    std::fprintf(stderr, "property broken: %s for \"%s\"\n", property, qPrintable(text));
    std::abort();
}

// The value of the longest leading run of decimal digits that fits.
qint64 longestFittingPrefix(const QString &digits, qint64 limit)
{
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || value * 10 + (c.unicode() - '0') > limit)
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

void checkNumbers(qint32 number, const QString &text)
{
    const QString written = decimalText(number);
    if (written.toStdString() != std::to_string(number))
        fail("NumToStr differs from the decimal text", written);
    for (const QString &form : {written, QStringLiteral(" \t") + written}) {
        if (leadingNumber(form) != number)
            fail("StrToNum does not read back what NumToStr wrote", form);
    }
    if (number >= 0 && leadingNumber(QStringLiteral("$") + QString::number(number, 16)) != number)
        fail("StrToNum does not read hexadecimal", written);

    const qint32 read = leadingNumber(text);
    // Without a sign, blanks or a prefix, a text of digits gives its longest
    // fitting start, and a letter after it changes nothing.
    if (!text.isEmpty() && text.front().isDigit() && !text.startsWith(QLatin1String("0x"))
        && !text.startsWith(QLatin1String("0X"))) {
        if (read != longestFittingPrefix(text, std::numeric_limits<qint32>::max()))
            fail("StrToNum does not read the longest fitting run of digits", text);
    }
    const QChar first = text.isEmpty() ? QChar() : text.front();
    if (first != QLatin1Char('-') && first != QLatin1Char('+') && first != QLatin1Char(' ')
        && first != QLatin1Char('\t') && leadingNumber(text + QLatin1Char('z')) != read)
        fail("a letter after the number changed it", text);
}

void checkName(const QString &name)
{
    const QString located = locateFile(name);
    if (!located.isEmpty() && (!located.startsWith(QLatin1Char('/')) || !isExistingFile(located)))
        fail("LocateFile gave no file", name);
    if (name.contains(QChar(0)) && (isExistingFile(name) || !located.isEmpty()))
        fail("a name holding NUL was a file", name);
    QString slashes = name;
    slashes.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (locateFile(slashes) != located)
        fail("\"\\\" and \"/\" located different files", name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const auto number = qint32(input.number());
    const QString text = input.text();
    const QString name = input.text();
    checkNumbers(number, text);
    checkName(name);
    return 0;
}
