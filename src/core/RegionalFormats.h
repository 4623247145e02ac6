#pragma once

#include <QString>

// Today's date in the user's short date format and the current time in the
// long time format (hours, minutes, seconds, AM/PM where the locale uses it).
QString regionalShortDate();
QString regionalLongTime();
