#pragma once

#include <QIcon>
#include <QString>

// The icon file looked for in the current folder at start.
inline const QString ProgramIconFileName = QStringLiteral("quorvel.png");

// The picture of the icon file; the built-in emblem when the file is missing,
// cannot be read or holds no picture.
QIcon loadProgramIcon(const QString &path);
