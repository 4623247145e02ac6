#pragma once

#include <QString>

// The main window's caption: the program's name and what the page shows.
inline QString windowCaption(const QString &shown)
{
    return QStringLiteral("Quorvel - ") + shown;
}
