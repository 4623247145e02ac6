#include "paste/WindowPaste.h"

#include "platform/Services.h"
#include "paste/PasteSelections.h"
#include "paste/KeyStroke.h"

namespace {

// The point of the target's client area whose window takes the keys.
constexpr int TargetX = 50;
constexpr int TargetY = 50;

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

// Restores the window when it is minimized and brings its control at point
// (50, 50) of the client area to the front: that control in target and
// Pasted, or why the paste cannot go on.
PasteOutcome bringForward(Desktop &screen, WindowHandle window, WindowHandle &target)
{
    const bool iconic = screen.isIconic(window);
    if (!iconic && !screen.isVisible(window))
        return PasteOutcome::WindowGone;
    if (iconic)
        screen.restore(window);
    target = screen.childFromPoint(window, TargetX, TargetY);
    if (!target || !screen.isEnabled(target) || !screen.isVisible(target))
        return PasteOutcome::NotReached;
    // Keys sent before the target holds the focus would land in the window
    // that had it before.
    if (!screen.setForeground(target))
        return PasteOutcome::NotReached;
    return PasteOutcome::Pasted;
}

} // namespace

PasteOutcome pasteIntoWindow(WindowHandle window, const QString &text, const PasteKeyStroke &key,
                             SelectionsAfterPaste after)
{
    Desktop &screen = desktop();
    WindowHandle target = 0;
    // The keys would paste what the clipboard held before, a password, say.
    if (text.isEmpty())
        return bringForward(screen, window, target);
    // Offered while the window comes forward, which takes the window manager
    // a moment, and before the server is held: the selections are served
    // over the program's own connection, which waits while another one
    // holds it.
    PasteSelections selections(text, after == SelectionsAfterPaste::GivenBack);
    PasteOutcome forward = bringForward(screen, window, target);
    // A layout without the key (a "V" in a Cyrillic one) gets one lent;
    // without even that, nothing could paste.
    if (forward == PasteOutcome::Pasted && !screen.prepareKey(key.virtualKey))
        forward = PasteOutcome::NotReached;
    if (forward != PasteOutcome::Pasted) {
        selections.giveBackNow();
        return forward;
    }
    {
        const FocusHold hold(screen, target);
        if (!hold) {
            selections.giveBackNow();
            return PasteOutcome::NotReached;
        }
        sendKeyStroke(key.virtualKey, key.shift, key.extended);
    }
    // The target asks this program for the text once it has read the keys.
    if (!selections.waitForFetch())
        return PasteOutcome::NotFetched;
    selections.giveBackSoon();
    return PasteOutcome::Pasted;
}
