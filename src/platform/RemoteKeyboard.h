#pragma once

#include <Qt>

// Keys typed into whichever window holds the focus, where the desktop lends
// a keyboard but shows no other program's windows (the remote-desktop
// portal of GNOME and KDE Plasma). The desktop asks the user before it lends
// the keyboard.
class RemoteKeyboard {
public:
    enum class Readiness {
        Ready,
        // The user said no, or the desktop did not lend a keyboard.
        Refused,
        // The desktop gave no answer in time, or the connection failed.
        NoAnswer,
    };

    virtual ~RemoteKeyboard() = default;

    // Whether the desktop offers a keyboard and the user has not refused it
    // while the program runs.
    virtual bool isOffered() = 0;
    // Makes the keyboard ready, asking the user where the desktop must;
    // the program's events go on while it waits.
    virtual Readiness prepare() = 0;
    // Presses or releases the key; false when the desktop refused it.
    virtual bool sendKey(Qt::Key key, bool pressed) = 0;
};
