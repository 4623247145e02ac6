#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The first count characters of text. Limits count characters: one outside
// the Basic Multilingual Plane counts as one and is never cut in two.
QString firstCharacters(QStringView text, qsizetype count);

// The order of the catalogue's lists, the same on every machine whatever its
// locale settings: a Unicode collation of one fixed locale that compares the
// letters first, with neither case nor accents ("Écrits" sorts among the
// names with "E") and digit runs by their number ("Type2" before "Type10");
// then accents, then case; names that still compare equal by code points.
// Only equal strings are equal in this order.
bool listOrderLess(const QString &a, const QString &b);

// Sorts names by listOrderLess, keeping equal names in their order; faster
// than sorting with listOrderLess for long lists, as each name's collation
// key is made once.
void sortInListOrder(QStringList &names);
