#include "UMisc.h"

// Stand-ins until the language-file messages land.
QString GetLangMessage(const QString &, qint32, const QString &, const QString &) { return {}; }
void ShowLangMessage(const QString &, MessageKind, qint32, const QString &, const QString &) {}
int AskLangMessage(const QString &, qint32, const QString &, const QString &) { return Answer::None; }
