#pragma once

#include "platform/Desktop.h"
#include "UMisc/PasteKey.h"

#include <QString>

// The paste of a text into another program's window: on the clipboard and
// the primary selection, the window brought back and to the front, and the
// paste key once it holds the focus.

enum class PasteOutcome {
    Pasted,
    // The window is neither shown nor minimized any more: closed, or hidden.
    WindowGone,
    // No control at the window's point (50, 50), or it never took the focus
    // or lost it before the keys, or the keyboard has no key for the stroke.
    NotReached,
};

// Puts the text on the clipboard and into the primary selection (terminals
// paste that one), restores the window when it is minimized, brings its
// control at point (50, 50) of the client area to the front, waits, bounded,
// until that holds the input focus and synthesizes the key stroke while no
// other program can take the focus from it. An empty text leaves both as
// they are and sends no keys.
// Modifier keys the user still holds are released around the stroke. The
// text stays on the clipboard whatever the outcome.
PasteOutcome pasteIntoWindow(WindowHandle window, const QString &text, const PasteKeyStroke &key);
