#pragma once

#include <QString>
#include <QtGlobal>

// Numbered messages that the program shows in its own controls (the status
// bar, a view's placeholder) rather than in a box, each with the English text
// it falls back to when the language file lacks it.
struct DefaultedMessage {
    qint32 number;
    const char *fallback;
};

namespace TemplateMessages {
inline constexpr DefaultedMessage FileNotFound{20, "The template file '%s' was not found."};
inline constexpr DefaultedMessage FileNotShown{21, "The template file '%s' could not be shown."};
inline constexpr DefaultedMessage CopiedToClipboard{22, "The template was copied to the clipboard."};
inline constexpr DefaultedMessage PastedIntoWindow{23, "The template was pasted into the window '%s'."};
} // namespace TemplateMessages

// How long a status bar message stays, in milliseconds.
inline constexpr int StatusMessageTimeout = 5000;

// The message's text from the language file, or its fallback, with "%s"
// filled in as for every numbered message (a text that does not fit throws
// MessageFormatError).
QString defaultedMessage(const QString &lngFile, const DefaultedMessage &message, const QString &arg1 = {},
                         const QString &arg2 = {});
