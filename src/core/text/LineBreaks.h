#pragma once

#include <QString>

// Line breaks as text arrives with them, made the LF that the program holds.

// Every line break (CR LF, lone CR, lone LF) as one LF.
QString toLfLineBreaks(QString text);

// Each paragraph separator (U+2029, how a text document holds a line break)
// as LF.
QString paragraphsAsLineBreaks(QString text);
