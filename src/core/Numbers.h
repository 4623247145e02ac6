#pragma once

#include <QString>
#include <QtGlobal>

// Decimal text of a number, and the number at the start of a text.
QString decimalText(qint32 value);
qint32 leadingNumber(const QString &text);
