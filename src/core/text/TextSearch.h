#pragma once

#include <QString>

// Searching a text for whole characters: an occurrence never starts or ends
// between the two UTF-16 units of a character outside the Basic
// Multilingual Plane.

// True when length units from at neither start nor end inside a character.
bool wholeCharacters(const QString &text, qsizetype at, qsizetype length);

enum class SearchDirection { Forward, Backward };

// The nearest occurrence of needle: Forward, the first one starting at from
// or later; Backward, the last one starting before from. -1 when there is
// none; needle must not be empty.
qsizetype nearestOccurrence(const QString &text, const QString &needle, qsizetype from, SearchDirection direction,
                            Qt::CaseSensitivity letterCase);
