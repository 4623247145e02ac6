#include "paste/KeyboardPaste.h"

#include "platform/EventPause.h"
#include "paste/PasteSelections.h"
#include "paste/KeyStroke.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>

namespace {

// How long the desktop may take to hand the focus on once the window closed.
constexpr int FocusTimeoutMs = 1000;

// Whether one of this program's shown windows holds the focus. A closed
// window may still be named as the focus until the desktop's word that it
// lost it arrives; it takes no keys.
bool holdsTheFocus()
{
    const QWindow *focus = QGuiApplication::focusWindow();
    return focus && focus->isVisible();
}

// Lets the closed window's requests reach the desktop, then waits, bounded,
// while one of the program's windows holds the focus.
bool waitUntilFocusLeft()
{
    const QDeadlineTimer deadline(FocusTimeoutMs);
    QGuiApplication::sync();
    while (holdsTheFocus() && !deadline.hasExpired())
        handleEventsDuring(std::chrono::milliseconds(deadline.remainingTime()));
    return !holdsTheFocus();
}

// Sends the stroke; after a key the desktop refuses, only the releases go
// out, so that no key stays down.
bool typeStroke(RemoteKeyboard &keyboard, const PasteKeyStroke &key)
{
    bool sent = true;
    for (const StrokeKey &stroke : keysOfStroke(key.virtualKey, key.shift, key.extended)) {
        if (!sent && !stroke.up)
            continue;
        if (!keyboard.keyEvent(stroke.virtualKey, stroke.extended, !stroke.up))
            sent = false;
    }
    return sent;
}

} // namespace

KeyboardPasteOutcome pasteThroughKeyboard(RemoteKeyboard &keyboard, const QString &text, const PasteKeyStroke &key,
                                          SelectionsAfterPaste after, const std::function<void()> &leave)
{
    PasteSelections selections(text, after == SelectionsAfterPaste::GivenBack);
    switch (keyboard.prepare()) {
    case RemoteKeyboard::Readiness::Ready:
        break;
    case RemoteKeyboard::Readiness::Refused:
        return KeyboardPasteOutcome::Refused;
    case RemoteKeyboard::Readiness::NoAnswer:
        return KeyboardPasteOutcome::NoAnswer;
    }
    leave();
    // Keys sent while this program holds the focus would land in its own
    // window.
    if (!waitUntilFocusLeft())
        return KeyboardPasteOutcome::FocusNotBack;
    if (!typeStroke(keyboard, key))
        return KeyboardPasteOutcome::NoAnswer;
    if (!selections.waitForFetch())
        return KeyboardPasteOutcome::NotFetched;
    selections.giveBackSoon();
    return KeyboardPasteOutcome::Pasted;
}
