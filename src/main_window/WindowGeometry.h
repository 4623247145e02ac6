#pragma once

#include <QString>

class QWidget;

// The main window's size and place, remembered per machine in the user's
// configuration folder ($XDG_CONFIG_HOME/quorvel/window.conf), never in the
// settings file, which users share between machines with other screens.

// The file the geometry is kept in, as the environment names it now.
QString windowGeometryFile();
// Stores the window's size and place; a file that cannot be written keeps
// nothing, silently (the window then opens at its design size next time).
void saveWindowGeometry(const QWidget &window);
// Gives the window its stored size and place when there are any and they fit
// on one of the available screens; returns whether it did.
bool restoreWindowGeometry(QWidget &window);
