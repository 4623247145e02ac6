#pragma once

#include <QIcon>
#include <QPixmap>

// The program's emblem, drawn in code so that it is there even when no icon
// file ships: a template sheet with a folded corner and the letter Q.
QPixmap quorvelPicture(int size);

// The emblem at the sizes a window manager asks for.
QIcon quorvelBuiltInIcon();
