#pragma once

#include <QString>
#include <QStringView>

// The first count characters of text. Limits count characters: one outside
// the Basic Multilingual Plane counts as one and is never cut in two.
QString firstCharacters(QStringView text, qsizetype count);
