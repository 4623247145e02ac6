#pragma once

#include <QString>

// The program's copyright line, shown by the about box and the status bar.
inline QString programCopyright()
{
    return QStringLiteral("Copyright \u00A9 2026 the Quorvel developers");
}
