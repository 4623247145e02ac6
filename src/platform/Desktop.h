#pragma once

#include <QString>
#include <QtGlobal>

class QWindow;
class RemoteKeyboard;
class Selections;

// A top-level window of the desktop; 0 names no window.
using WindowHandle = quint64;

// Flags of a synthesized key event, with the values of KEYEVENTF_EXTENDEDKEY
// and KEYEVENTF_KEYUP.
namespace KeyEventFlag {
constexpr quint32 ExtendedKey = 1;
constexpr quint32 KeyUp = 2;
}

// The desktop's windows and keyboard, in the terms the window list and the
// paste into another program are written in. The program uses the X11
// implementation, or the Wayland one as a native Wayland client; unit tests
// use a recording fake.
class Desktop {
public:
    virtual ~Desktop() = default;

    // False where no window list is available (no X11 display); the reason
    // says why, for the user.
    virtual bool isAvailable() const = 0;
    virtual QString unavailableReason() const = 0;

    // With anyTitle, the top-level window at the top of the Z order;
    // otherwise the uppermost one whose title equals title, letter case
    // included. nextWindow steps down the Z order; 0 past the bottom. The
    // program's own windows are not among them.
    virtual WindowHandle findWindow(const QString &title, bool anyTitle) = 0;
    virtual WindowHandle nextWindow(WindowHandle window) = 0;
    virtual QString windowText(WindowHandle window) = 0;
    // The class name of the window's program (WM_CLASS); empty when unknown.
    virtual QString windowClass(WindowHandle window) = 0;
    virtual bool isVisible(WindowHandle window) = 0;
    virtual bool isIconic(WindowHandle window) = 0;
    // Shows a minimized window again and waits, bounded, until it is shown.
    virtual void restore(WindowHandle window) = 0;
    // The window under the point of the window's client area: a child, the
    // window itself, or 0 where the point lies outside the client area.
    virtual WindowHandle childFromPoint(WindowHandle window, int x, int y) = 0;
    virtual bool isEnabled(WindowHandle window) = 0;
    // Brings the window to the front and waits, bounded, for it to hold the
    // input focus; false when it never did.
    virtual bool setForeground(WindowHandle window) = 0;
    // The top-level window that is active now; 0 when none is.
    virtual WindowHandle activeWindow() = 0;
    // The handle by which the desktop knows one of the program's own shown
    // windows, for setForeground, isIconic and restore; 0 when it cannot
    // tell which of its windows that is.
    virtual WindowHandle ownWindow(const QWindow *window) = 0;

    // Checks that the input focus is on or inside the window and, when it
    // is, holds every other program off the desktop until releaseFocus: none
    // can move the focus or send input in between, so the keys sent
    // meanwhile reach that window. False, with nothing held, when the focus
    // is elsewhere.
    virtual bool holdFocusOn(WindowHandle window) = 0;
    // Lets the other programs go on once the keys sent are delivered.
    virtual void releaseFocus() = 0;

    // One synthesized key event: a virtual-key code, its scan code and
    // KeyEventFlag values. Modifier keys that the user still holds are
    // released while synthesized keys are down and pressed again when the
    // last of them is up.
    virtual void keyEvent(quint8 virtualKey, quint8 scanCode, quint32 flags) = 0;
    // The scan code of a virtual key; 0 when the keyboard has no such key.
    virtual quint8 mapVirtualKey(quint16 virtualKey) = 0;
    // Makes ready a stroke of the virtual key: a layout without such a key
    // (a Cyrillic-only one has no "V") lends it a spare key for a while.
    // False when even that is impossible and the key cannot be sent.
    virtual bool prepareKey(quint16 virtualKey) = 0;

    // The clipboard and the primary selection as a paste offers them while
    // another window holds the focus; nullptr where the toolkit's clipboard
    // does that (X11).
    virtual Selections *selections() { return nullptr; }
    // A keyboard for the window that holds the focus, where the window list
    // is unavailable but the desktop lends one; nullptr where it lends none.
    virtual RemoteKeyboard *remoteKeyboard() { return nullptr; }
};
