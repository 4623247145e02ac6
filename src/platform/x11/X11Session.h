#pragma once

// One connection to the X server for the window list and the synthesized
// keys. This header names no X11 type and no Qt type: Xlib's macros (None,
// Bool, KeyPress, ...) clash with Qt's headers, so Xlib stays inside
// X11Session.cpp.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace x11 {

using WindowId = std::uint64_t;
using KeyCode = unsigned;

class Session {
public:
    // Connects to the display that DISPLAY names. nullptr when that is not
    // possible; reason then says why, in words for the user.
    static std::unique_ptr<Session> open(std::string &reason);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The top-level client windows, top of the Z order first.
    std::vector<WindowId> topLevelWindows();
    // The title in UTF-8; empty when the window has none or is gone.
    std::string title(WindowId window);
    // The class name of WM_CLASS, of the client that holds the window.
    std::string windowClass(WindowId window);
    // Shown on screen: neither minimized nor withdrawn.
    bool isShown(WindowId window);
    bool isMinimized(WindowId window);
    bool containsPoint(WindowId window, int x, int y);

    // Called between two polls of a wait with the longest time it may take,
    // so that the caller's own work (painting, timers) goes on meanwhile.
    using Pause = std::function<void(std::chrono::milliseconds)>;

    // Shows a minimized window again and waits up to timeoutMs until it is shown.
    void restore(WindowId window, int timeoutMs, const Pause &pause);
    // Raises the window, gives it the input focus and waits up to timeoutMs
    // until the focus is on it or inside it; false when it never got there.
    bool activate(WindowId window, int timeoutMs, const Pause &pause);
    // The client window that is active: the one that holds the input focus,
    // else the window manager's _NET_ACTIVE_WINDOW; 0 when there is none.
    WindowId activeWindow();

    // The key that produces the keysym in the current layout; 0 if none does.
    KeyCode keyCodeFor(std::uint32_t keysym);
    // For a layout without a key for the keysym: maps it onto a key code
    // that no key of the layout uses, as auto-type programs do; 0 when no
    // such key code is free or the server refused the change.
    KeyCode lendSpareKeyCode(std::uint32_t keysym);
    // Gives a lent key code back: it produces nothing again.
    void returnKeyCode(KeyCode key);
    void sendKey(KeyCode key, bool down);
    // Grabs the server when the input focus is on or inside the window; false,
    // with no grab, when it is elsewhere. Until releaseGrab no other client
    // is served, so none can move the focus before the keys sent meanwhile.
    bool grabWithFocusOn(WindowId window);
    // Ungrabs once the server has processed everything sent under the grab.
    void releaseGrab();
    // Modifier keys that are down now (Shift, Ctrl, Alt, AltGr, Super ...),
    // without the lock keys, whose press would toggle a lock.
    std::vector<KeyCode> heldModifierKeys();

private:
    struct Impl;
    explicit Session(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// The keysym of a Qt key code (letters, digits, modifiers, editing and
// function keys); 0 for keys without one.
std::uint32_t keysymForKey(int key);
// The keysyms of every key keysymForKey knows, each once.
std::vector<std::uint32_t> keysymsOfKeys();

} // namespace x11
