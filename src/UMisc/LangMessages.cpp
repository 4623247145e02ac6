/*
 * Finds a numbered message, puts in its arguments and returns it, shows it or asks it as a yes/no
 * question. The calls with a bare number have no other text to fall back on, while those with a
 * LangMessage use its English text when the file has none. In both kinds a missing language file
 * ends the call after an error box. A MessageFormatError from formatMessage is not caught here and
 * reaches the caller.
 */
#include "UMisc/UMisc.h"

#include "core/MessageFormat.h"
#include "platform/Services.h"

// The numbered messages of section Messages of the language file. Every call
// tests for the file and reads its one key anew, so a language file changed
// while the program runs counts at the next message.

namespace {

// False, after the error box, when the language file is missing.
bool languageFileThere(const QString &lngFile)
{
    if (FileThere(lngFile))
        return true;
    dialogs().showMessage(MessageKind::Error, QStringLiteral("Languagefile '") + lngFile + QStringLiteral("' not found!"));
    return false;
}

// The key is the number in decimal: 12 reads the key "12". Empty when there is no such text.
QString messageText(const QString &lngFile, qint32 number)
{
    return ReadIniStr(lngFile, QStringLiteral("Messages"), NumToStr(number), QString());
}

QString messageText(const QString &lngFile, const LangMessage &message)
{
    const QString text = messageText(lngFile, message.number);
    return text.isEmpty() ? QString::fromUtf8(message.english) : text;
}

} // namespace

QString GetLangMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2)
{
    if (!languageFileThere(lngFile))
        return {};
    return formatMessage(messageText(lngFile, number), arg1, arg2, number, lngFile);
}

void ShowLangMessage(const QString &lngFile, MessageKind kind, qint32 number, const QString &arg1, const QString &arg2)
{
    if (!languageFileThere(lngFile))
        return;
    const QString text = messageText(lngFile, number);
    // No text means no box at all. The bare-number GetLangMessage has no such test and formats the
    // empty text.
    if (text.isEmpty())
        return;
    dialogs().showMessage(kind, formatMessage(text, arg1, arg2, number, lngFile));
}

int AskLangMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2)
{
    // None says that no question was asked, so callers must not take it for a yes or a no.
    if (!languageFileThere(lngFile))
        return Answer::None;
    const QString text = messageText(lngFile, number);
    if (text.isEmpty())
        return Answer::None;
    return dialogs().askYesNo(formatMessage(text, arg1, arg2, number, lngFile));
}

QString GetLangMessage(const QString &lngFile, const LangMessage &message, const QString &arg1, const QString &arg2)
{
    // The English text is not used when the whole file is missing; the result is then empty.
    if (!languageFileThere(lngFile))
        return {};
    return langMessageText(lngFile, message, arg1, arg2);
}

void ShowLangMessage(const QString &lngFile, MessageKind kind, const LangMessage &message, const QString &arg1,
                     const QString &arg2)
{
    if (languageFileThere(lngFile))
        dialogs().showMessage(kind, langMessageText(lngFile, message, arg1, arg2));
}

int AskLangMessage(const QString &lngFile, const LangMessage &message, const QString &arg1, const QString &arg2)
{
    if (!languageFileThere(lngFile))
        return Answer::None;
    return dialogs().askYesNo(langMessageText(lngFile, message, arg1, arg2));
}

// Does not test for the file and so shows no error box; the calls above do that first. Number and
// file name go along so that a MessageFormatError can name the message it refused.
QString langMessageText(const QString &lngFile, const LangMessage &message, const QString &arg1, const QString &arg2)
{
    return formatMessage(messageText(lngFile, message), arg1, arg2, message.number, lngFile);
}
