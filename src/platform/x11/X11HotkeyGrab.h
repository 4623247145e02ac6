#pragma once

// A global hotkey on an X11 display: a passive grab of one key combination
// on the root window, on a connection of its own. This header names no X11
// type and no Qt type (Xlib's macros clash with Qt's headers).

#include <cstdint>
#include <memory>
#include <string>

namespace x11 {

namespace HotkeyModifier {
constexpr unsigned Shift = 1;
constexpr unsigned Control = 2;
constexpr unsigned Alt = 4;
constexpr unsigned Super = 8;
} // namespace HotkeyModifier

class HotkeyGrab {
public:
    enum class Result { Grabbed, HeldByAnother, NoSuchKey };

    // Connects to the display that DISPLAY names; nullptr when that is not
    // possible, with reason saying why.
    static std::unique_ptr<HotkeyGrab> open(std::string &reason);
    ~HotkeyGrab();
    HotkeyGrab(const HotkeyGrab &) = delete;
    HotkeyGrab &operator=(const HotkeyGrab &) = delete;

    // The connection's file descriptor, readable when events arrive.
    int fileDescriptor() const;

    // Grabs the key of the keysym with the HotkeyModifier flags, also with
    // Num Lock and Caps Lock on; a grab held before is let go first.
    // HeldByAnother when another program grabs the combination already:
    // nothing is grabbed then.
    Result grab(std::uint32_t keysym, unsigned modifiers);
    void release();

    // Reads the events that have arrived; the number of presses of the
    // grabbed combination among them, each counted when its key comes up (a
    // held key may repeat).
    int takePresses();

private:
    struct Impl;
    explicit HotkeyGrab(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace x11
