#pragma once

#include <QString>

// The program's copyright notice, shown by the about box and the status bar.
inline QString programCopyright()
{
    return QStringLiteral("\u00A9 2026 the Quorvel developers");
}
