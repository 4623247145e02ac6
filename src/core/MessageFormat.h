#pragma once

// Formatting of the numbered message texts of the language file. A message
// text is a template for two text arguments: each "%s" takes the next
// argument in turn and "%%" stands for one "%". Language files are written by
// translators, so a text is never handed to a printf-style formatter: any
// other "%" sequence, or a third "%s", is refused with a MessageFormatError.

#include <QString>
#include <QtGlobal>

#include <stdexcept>

// A message text that does not fit two text arguments. what() names the
// message number, the language file and the problem, ready for the error box.
class MessageFormatError : public std::runtime_error {
public:
    MessageFormatError(qint32 number, const QString &lngFile, const QString &problem);

    qint32 number() const { return m_number; }
    QString languageFile() const { return m_lngFile; }
    QString problem() const { return m_problem; }

private:
    qint32 m_number;
    QString m_lngFile;
    QString m_problem;
};

// The text with its placeholders filled in. number and lngFile only name the
// message in a MessageFormatError.
QString formatMessage(const QString &text, const QString &arg1, const QString &arg2, qint32 number,
                      const QString &lngFile);
