/*
 * Turns a message number or a table entry into text, a message box or a yes/no question. The
 * functions declared for boxes and questions first test for the language file, then fetch the
 * text, fill it in through formatMessage and hand it to dialogs(). The forms that take a bare
 * number show nothing when the text is empty; those that take a table entry go through
 * languageMessageText, where the English text steps in.
 */
#include "language/Messages.h"
#include "core/Files.h"
#include "core/ini/IniAccess.h"
#include "core/Numbers.h"

#include "core/MessageFormat.h"
#include "platform/Services.h"

// The numbered messages of section Messages of the language file. Every call
// tests for the file and reads its one key anew, so a language file changed
// while the program runs counts at the next message.

namespace {

// False, after the error box, when the language file is missing.
bool languageFileThere(const QString &lngFile)
{
    if (isExistingFile(lngFile))
        return true;
    // The wording is fixed in English, because the file that could translate it is the one that is
    // missing.
    dialogs().showMessage(MessageKind::Error, QStringLiteral("Languagefile '") + lngFile + QStringLiteral("' not found!"));
    return false;
}

// The empty default makes a missing key and a key without a value look alike to the callers: both
// count as no message.
QString messageText(const QString &lngFile, qint32 number)
{
    return readIniString(lngFile, QStringLiteral("Messages"), decimalText(number), QString());
}

QString messageText(const QString &lngFile, const NumberedMessage &message)
{
    const QString text = messageText(lngFile, message.number);
    return text.isEmpty() ? QString::fromUtf8(message.english) : text;
}

} // namespace

QString languageMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2)
{
    if (!languageFileThere(lngFile))
        return {};
    // An empty text is not caught here, as it is in the show and ask forms below, but goes on to
    // formatMessage.
    return formatMessage(messageText(lngFile, number), arg1, arg2, number, lngFile);
}

void showLanguageMessage(const QString &lngFile, MessageKind kind, qint32 number, const QString &arg1, const QString &arg2)
{
    if (!languageFileThere(lngFile))
        return;
    const QString text = messageText(lngFile, number);
    if (text.isEmpty())
        return;
    dialogs().showMessage(kind, formatMessage(text, arg1, arg2, number, lngFile));
}

// Answer::None means that no question was put, either because the file is missing or because it
// has no such message, so callers have to handle it apart from a real answer.
int askLanguageMessage(const QString &lngFile, qint32 number, const QString &arg1, const QString &arg2)
{
    if (!languageFileThere(lngFile))
        return Answer::None;
    const QString text = messageText(lngFile, number);
    if (text.isEmpty())
        return Answer::None;
    return dialogs().askYesNo(formatMessage(text, arg1, arg2, number, lngFile));
}

QString languageMessage(const QString &lngFile, const NumberedMessage &message, const QString &arg1, const QString &arg2)
{
    if (!languageFileThere(lngFile))
        return {};
    return languageMessageText(lngFile, message, arg1, arg2);
}

void showLanguageMessage(const QString &lngFile, MessageKind kind, const NumberedMessage &message, const QString &arg1,
                     const QString &arg2)
{
    if (languageFileThere(lngFile))
        dialogs().showMessage(kind, languageMessageText(lngFile, message, arg1, arg2));
}

int askLanguageMessage(const QString &lngFile, const NumberedMessage &message, const QString &arg1, const QString &arg2)
{
    if (!languageFileThere(lngFile))
        return Answer::None;
    return dialogs().askYesNo(languageMessageText(lngFile, message, arg1, arg2));
}

QString languageMessageText(const QString &lngFile, const NumberedMessage &message, const QString &arg1, const QString &arg2)
{
    return formatMessage(messageText(lngFile, message), arg1, arg2, message.number, lngFile);
}
