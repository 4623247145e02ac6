/*
 * Fills a message template in one pass from left to right. The first bad sequence throws, so the
 * caller never gets a partly filled text. The exception composes its message from the same parts
 * that it keeps for its accessors.
 */
#include "core/MessageFormat.h"

namespace {

QString errorText(qint32 number, const QString &lngFile, const QString &problem)
{
    // One arg() call fills all three places at once, so a "%1" inside the file name stays as it
    // is.
    return QStringLiteral("Message %1 of the language file '%2' cannot be shown: %3")
        .arg(QString::number(number), lngFile, problem);
}

} // namespace

MessageFormatError::MessageFormatError(qint32 number, const QString &lngFile, const QString &problem)
    : std::runtime_error(errorText(number, lngFile, problem).toStdString()),
      m_number(number),
      m_lngFile(lngFile),
      m_problem(problem)
{
}

QString formatMessage(const QString &text, const QString &arg1, const QString &arg2, qint32 number,
                      const QString &lngFile)
{
    const QString *const arguments[] = {&arg1, &arg2};
    qsizetype used = 0;
    QString result;
    result.reserve(text.size() + arg1.size() + arg2.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%')) {
            result.append(c);
            continue;
        }
        if (i + 1 == text.size())
            throw MessageFormatError(number, lngFile,
                                     QStringLiteral("the text ends in a single \"%\" (write \"%%\" for a percent sign)."));
        const QChar next = text.at(++i);
        if (next == QLatin1Char('%')) {
            result.append(next);
        } else if (next == QLatin1Char('s')) {
            // Must come before the lookup below, as a third index would run past the array.
            if (used == 2)
                throw MessageFormatError(number, lngFile,
                                         QStringLiteral("the text holds more than two \"%s\" placeholders."));
            // The argument is not scanned itself, so "50%s" comes out unchanged.
            result.append(*arguments[used++]);
        } else {
            QString sequence = QStringLiteral("%") + next;
            // A surrogate pair is quoted whole, so the error shows no half character.
            if (next.isHighSurrogate() && i + 1 < text.size())
                sequence += text.at(i + 1);
            throw MessageFormatError(
                number, lngFile,
                QStringLiteral("\"%1\" is not a placeholder; only \"%s\" (a text) and \"%%\" (a percent sign) are allowed.")
                    .arg(sequence));
        }
    }
    // Arguments without a placeholder are dropped silently: "Done" stays "Done".
    return result;
}
