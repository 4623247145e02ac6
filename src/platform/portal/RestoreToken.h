#pragma once

#include <QString>

// The remote-desktop portal's restore token lets this program type into
// other windows without the user being asked again, so it is a capability:
// it lives in a file of the user's alone, written whole or not at all, never
// in the settings file (users share that between machines) and never in a
// log.

// $XDG_STATE_HOME/quorvel/remote-desktop-token, else under ~/.local/state.
QString restoreTokenPath();
// The token kept in the file; empty when there is none.
QString readRestoreToken(const QString &path);
// Keeps the token in the file (mode 0600; its folder, when made, 0700), or
// removes the file for an empty token. False when that failed.
bool keepRestoreToken(const QString &path, const QString &token);
