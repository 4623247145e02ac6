#pragma once

#include "platform/KeyChord.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class QWindow;
class RemoteKeyboard;
class Selections;

// A top-level window of the desktop; 0 names no window.
using WindowHandle = quint64;

enum class WindowState {
    Shown,
    Minimized,
    // Neither shown nor minimized: closed, withdrawn or hidden.
    Gone,
};

// A top-level window as the desktop describes it.
struct DesktopWindow {
    WindowHandle handle = 0;
    QString title;
    // The class name of the window's program; empty when unknown.
    QString windowClass;
    WindowState state = WindowState::Gone;
};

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

    // The other programs' top-level windows, top of the Z order first; the
    // program's own windows are not among them. A backend may leave out the
    // window class, which costs a question to the server a window:
    // describeWindow gives it.
    virtual QList<DesktopWindow> listWindows() = 0;
    // What the desktop knows of the window now; handle 0 and state Gone
    // when it knows none of that handle.
    virtual DesktopWindow describeWindow(WindowHandle window) = 0;
    // Shows a minimized window again and waits, bounded, until it is shown.
    virtual void restore(WindowHandle window) = 0;
    // Brings the window to the front and waits, bounded, until it holds the
    // input focus; false when it cannot take keys or never got the focus.
    virtual bool activate(WindowHandle window) = 0;
    // The top-level window that holds the input focus now; 0 when none does.
    virtual WindowHandle focusedWindow() = 0;
    // The handle by which the desktop knows one of the program's own shown
    // windows, for activate, describeWindow and restore; 0 when it cannot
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

    // Makes the keys of the chord ready to be sent: a layout without such a
    // key (a Cyrillic-only one has no "V") lends it a spare key for a while.
    // False when even that is impossible and the chord cannot be sent.
    virtual bool prepareKeyChord(const KeyChord &chord) = 0;
    // Presses and releases the chord in the window that holds the focus.
    // Modifier keys that the user still holds are released meanwhile and
    // pressed again afterwards.
    virtual void sendKeyChord(const KeyChord &chord) = 0;

    // The clipboard and the primary selection as a paste offers them while
    // another window holds the focus; nullptr where the toolkit's clipboard
    // does that (X11).
    virtual Selections *selections() { return nullptr; }
    // A keyboard for the window that holds the focus, where the window list
    // is unavailable but the desktop lends one; nullptr where it lends none.
    virtual RemoteKeyboard *remoteKeyboard() { return nullptr; }
};
