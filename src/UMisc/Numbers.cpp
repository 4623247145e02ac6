/*
 * Converts 32-bit integers to decimal text and back; unreadable text gives 0.
 */
#include "UMisc.h"

QString NumToStr(qint32 value) { return QString::number(value); }
qint32 StrToNum(const QString &text) { return text.trimmed().toInt(); }
