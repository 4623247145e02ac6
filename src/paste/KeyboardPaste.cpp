#include "paste/KeyboardPaste.h"

#include "platform/EventPause.h"
#include "paste/PasteSelections.h"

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
    for (const ChordKey &stroke : keysOfChord(key.chord)) {
        if (!sent && stroke.pressed)
            continue;
        if (!keyboard.sendKey(stroke.key, stroke.pressed))
            sent = false;
    }
    return sent;
}

} // namespace

PasteOutcome pasteThroughKeyboard(RemoteKeyboard &keyboard, const QString &text, const PasteKeyStroke &key,
                                  SelectionsAfterPaste after, const std::function<void()> &leave)
{
    PasteSelections selections(text, after == SelectionsAfterPaste::GivenBack);
    switch (keyboard.prepare()) {
    case RemoteKeyboard::Readiness::Ready:
        break;
    case RemoteKeyboard::Readiness::Refused:
        return PasteOutcome::KeyboardRefused;
    case RemoteKeyboard::Readiness::NoAnswer:
        return PasteOutcome::KeyboardNoAnswer;
    }
    leave();
    // Keys sent while this program holds the focus would land in its own
    // window.
    if (!waitUntilFocusLeft())
        return PasteOutcome::FocusNotBack;
    if (!typeStroke(keyboard, key))
        return PasteOutcome::KeyboardNoAnswer;
    if (!selections.waitForFetch())
        return PasteOutcome::NotFetched;
    selections.giveBackSoon();
    return PasteOutcome::Pasted;
}
