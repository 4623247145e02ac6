#pragma once

#include "platform/Desktop.h"
#include "paste/PasteKey.h"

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
    // The keys were sent, but the window never fetched the text.
    NotFetched,
};

// What the clipboard and the primary selection hold once the target has
// fetched the text.
enum class SelectionsAfterPaste {
    GivenBack,   // what they held before the paste
    KeepTemplate,
};

// Offers the text on the clipboard and the primary selection (terminals
// paste that one), restores the window when it is minimized, brings its
// control at point (50, 50) of the client area to the front, waits, bounded,
// until that holds the input focus and synthesizes the key stroke while no
// other program can take the focus from it. Then it waits, bounded, until
// the window has fetched the text; the selections are given back after that
// when asked to, and at once when no keys were sent. A window that never
// fetched it leaves the text on them, so that a late paste never finds the
// text held before. An empty text sends no keys and leaves both as they are.
// Modifier keys the user still holds are released around the stroke.
PasteOutcome pasteIntoWindow(WindowHandle window, const QString &text, const PasteKeyStroke &key,
                             SelectionsAfterPaste after = SelectionsAfterPaste::GivenBack);

// What the option of the settings file asks for.
inline SelectionsAfterPaste selectionsAfterPaste(bool keepTemplateOnClipboard)
{
    return keepTemplateOnClipboard ? SelectionsAfterPaste::KeepTemplate : SelectionsAfterPaste::GivenBack;
}
