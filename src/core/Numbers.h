#pragma once

#include <QString>
#include <QtGlobal>

// Decimal text of a number, and the number at the start of a text.
QString NumToStr(qint32 value);
qint32 StrToNum(const QString &text);
