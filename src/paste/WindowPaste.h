#pragma once

#include "platform/Desktop.h"
#include "paste/PasteKey.h"
#include "paste/PasteOutcome.h"

#include <QString>

// The paste of a text into another program's window: on the clipboard and
// the primary selection, the window brought back and to the front, and the
// paste key once it holds the focus.

// What the clipboard and the primary selection hold once the target has
// fetched the text.
enum class SelectionsAfterPaste {
    GivenBack,   // what they held before the paste
    KeepTemplate,
};

// Offers the text on the clipboard and the primary selection (terminals
// paste that one), restores the window when it is minimized, activates it
// and, once it holds the input focus, sends the paste key while no other
// program can take the focus from it. Then it waits, bounded, until the
// window has fetched the text; the selections are given back after that
// when asked to, and at once when no keys were sent. A window that never
// fetched it leaves the text on them, so that a late paste never finds the
// text held before. An empty text sends no keys and leaves both as they are.
// Modifier keys the user still holds are released around the stroke.
PasteOutcome pasteIntoWindow(const DesktopWindow &window, const QString &text, const PasteKeyStroke &key,
                             SelectionsAfterPaste after = SelectionsAfterPaste::GivenBack);
