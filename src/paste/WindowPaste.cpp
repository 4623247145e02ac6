#include "paste/WindowPaste.h"

#include "platform/Services.h"
#include "paste/PasteSelections.h"

namespace {

// While it lives, no other program can take the focus from the target: a
// window that grabbed it a moment after the target got it would otherwise
// receive the keys.
class FocusHold {
public:
    FocusHold(Desktop &screen, WindowHandle target) : m_screen(screen), m_held(screen.holdFocusOn(target)) {}
    ~FocusHold()
    {
        if (m_held)
            m_screen.releaseFocus();
    }
    FocusHold(const FocusHold &) = delete;
    FocusHold &operator=(const FocusHold &) = delete;

    explicit operator bool() const { return m_held; }

private:
    Desktop &m_screen;
    bool m_held;
};

// Restores the window when it is minimized and activates it: Pasted, or
// why the paste cannot go on.
PasteOutcome bringForward(Desktop &screen, const DesktopWindow &window)
{
    if (window.state == WindowState::Gone)
        return PasteOutcome::WindowGone;
    if (window.state == WindowState::Minimized)
        screen.restore(window.handle);
    // Keys sent before the target holds the focus would land in the window
    // that had it before.
    if (!screen.activate(window.handle))
        return PasteOutcome::NotReached;
    return PasteOutcome::Pasted;
}

} // namespace

PasteOutcome pasteIntoWindow(const DesktopWindow &window, const QString &text, const PasteKeyStroke &key,
                             SelectionsAfterPaste after)
{
    Desktop &screen = desktop();
    if (window.state == WindowState::Gone)
        return PasteOutcome::WindowGone;
    // The keys would paste what the clipboard held before, a password, say.
    if (text.isEmpty()) {
        const PasteOutcome forward = bringForward(screen, window);
        return forward == PasteOutcome::Pasted ? PasteOutcome::NothingToPaste : forward;
    }
    // Offered while the window comes forward, which takes the window manager
    // a moment, and before the server is held: the selections are served
    // over the program's own connection, which waits while another one
    // holds it.
    PasteSelections selections(text, after == SelectionsAfterPaste::GivenBack);
    PasteOutcome forward = bringForward(screen, window);
    // A layout without the key (a "V" in a Cyrillic one) gets one lent;
    // without even that, nothing could paste.
    if (forward == PasteOutcome::Pasted && !screen.prepareKeyChord(key.chord))
        forward = PasteOutcome::NotReached;
    if (forward != PasteOutcome::Pasted) {
        selections.giveBackNow();
        return forward;
    }
    {
        const FocusHold hold(screen, window.handle);
        if (!hold) {
            selections.giveBackNow();
            return PasteOutcome::NotReached;
        }
        screen.sendKeyChord(key.chord);
    }
    // The target asks this program for the text once it has read the keys.
    if (!selections.waitForFetch())
        return PasteOutcome::NotFetched;
    selections.giveBackSoon();
    return PasteOutcome::Pasted;
}
