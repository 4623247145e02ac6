#pragma once

#include <QString>
#include <QtGlobal>

// A top-level window of the desktop; 0 names no window.
using WindowHandle = quint64;

// The desktop's windows and keyboard, in the terms the window list and the
// paste into another program are written in. The program uses the X11
// implementation; unit tests use a recording fake.
class Desktop {
public:
    virtual ~Desktop() = default;

    // False where no window list is available (no X11 display); the reason
    // says why, for the user.
    virtual bool isAvailable() const = 0;
    virtual QString unavailableReason() const = 0;

    // The top-level window at the top of the Z order when title is empty and
    // anyTitle is true; otherwise the uppermost window bearing exactly title.
    virtual WindowHandle findWindow(const QString &title, bool anyTitle) = 0;
    virtual WindowHandle nextWindow(WindowHandle window) = 0;
    virtual QString windowText(WindowHandle window) = 0;
    virtual bool isVisible(WindowHandle window) = 0;
    virtual bool isIconic(WindowHandle window) = 0;
    virtual void restore(WindowHandle window) = 0;
    virtual WindowHandle childFromPoint(WindowHandle window, int x, int y) = 0;
    virtual bool isEnabled(WindowHandle window) = 0;
    // Brings the window to the front and waits, bounded, for it to hold the
    // input focus; false when it never did.
    virtual bool setForeground(WindowHandle window) = 0;

    // One synthesized key event: a virtual-key code, its scan code and the
    // KEYEVENTF_ flags (1 extended, 2 key up).
    virtual void keyEvent(quint8 virtualKey, quint8 scanCode, quint32 flags) = 0;
    virtual quint8 mapVirtualKey(quint8 virtualKey) = 0;
};
