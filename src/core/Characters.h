#pragma once

#include <QString>
#include <QStringView>

// The first count characters of text. Limits count characters: one outside
// the Basic Multilingual Plane counts as one and is never cut in two.
QString firstCharacters(QStringView text, qsizetype count);

// The order of the catalogue's lists: letter case ignored first, then code
// points decide, whatever the locale.
bool listOrderLess(const QString &a, const QString &b);
