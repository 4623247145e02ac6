/*
 * Turns the line breaks of incoming text into LF, leaving text without any CR as it came.
 */
#include "core/text/LineBreaks.h"

#include <QStringView>

#include <algorithm>

QString toLfLineBreaks(QString text)
{
    qsizetype read = text.indexOf(QLatin1Char('\r'));
    if (read < 0)
        return text;
    // Copies the runs between line breaks into a new text in one pass.
    const QStringView source(text);
    // The result never grows, as each break becomes one unit. "a\r\nb\rc" has 6 units and fills 5,
    // and truncate drops the spare one.
    QString result(source.size(), Qt::Uninitialized);
    QChar *out = std::copy(source.begin(), source.begin() + read, result.data());
    while (read < source.size()) {
        *out++ = QLatin1Char('\n');
        ++read;
        // The LF of a CR LF pair is skipped, as its CR has already been written as LF.
        if (read < source.size() && source[read] == QLatin1Char('\n'))
            ++read;
        qsizetype next = source.indexOf(QLatin1Char('\r'), read);
        if (next < 0)
            next = source.size();
        out = std::copy(source.begin() + read, source.begin() + next, out);
        read = next;
    }
    result.truncate(out - result.constData());
    return result;
}

QString paragraphsAsLineBreaks(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
