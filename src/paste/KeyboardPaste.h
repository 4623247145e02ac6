#pragma once

#include "platform/RemoteKeyboard.h"
#include "paste/PasteKey.h"
#include "paste/WindowPaste.h"

#include <QString>

#include <functional>

// The paste where the desktop shows no other program's windows but lends a
// keyboard: into the window that held the focus before this program's own.

// Offers the text on the clipboard and the primary selection while this
// program's window still holds the focus (a Wayland program offers only
// then), makes the keyboard ready (the desktop may ask the user first),
// calls leave to close that window, waits, bounded, until none of the
// program's windows holds the focus any more and types the paste key. Then
// it waits, bounded, until the text was fetched and gives the selections
// back as asked. Whenever no key was sent, the text stays on the clipboard
// for the user to paste.
PasteOutcome pasteThroughKeyboard(RemoteKeyboard &keyboard, const QString &text, const PasteKeyStroke &key,
                                  SelectionsAfterPaste after, const std::function<void()> &leave);
