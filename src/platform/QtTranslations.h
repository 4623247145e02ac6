#pragma once

#include <QString>

// Qt's own texts (the buttons of message boxes, the file and print dialogs,
// the names of keys) in the language of the locale named, such as "de",
// where Qt ships a translation for it; in English for an empty name or a
// language Qt has no translation for. True when a translation is in use.
bool useQtTranslations(const QString &localeName);
