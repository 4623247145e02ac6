#include "platform/wayland/WaylandKeymap.h"
#include "platform/wayland/WaylandSessionImpl.h"

#include <sys/mman.h>
#include <unistd.h>

#include <ctime>

namespace wayland {

namespace {

std::uint32_t nowMs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The keymap in a memory file, as the protocol hands it over; -1 on failure.
int keymapFile(std::uint32_t &size)
{
    const std::string &text = keymapText();
    size = static_cast<std::uint32_t>(text.size() + 1);
    const int fd = memfd_create("quorvel-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, text.c_str() + written, size - written);
        if (n <= 0) {
            close(fd);
            return -1;
        }
        written += static_cast<std::size_t>(n);
    }
    return fd;
}

} // namespace

bool Session::Impl::sendKeymap()
{
    std::uint32_t size = 0;
    const int fd = keymapFile(size);
    if (fd < 0)
        return false;
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
    close(fd);
    return true;
}

bool Session::Impl::startKeyboard()
{
    keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboardManager, seat);
    // A compositor that refuses the keyboard ends the connection with an
    // error.
    return sendKeymap() && wl_display_roundtrip(display) >= 0;
}

void Session::sendKey(std::uint32_t key, bool down)
{
    if (!d->keyboard || !key)
        return;
    // sway gives every keyboard, the virtual ones too, the user's layout
    // again when its keyboard settings change: the stroke brings its own.
    if (down && d->keysDown.empty() && !d->sendKeymap())
        return;
    if (down)
        d->keysDown.insert(key);
    else
        d->keysDown.erase(key);
    zwp_virtual_keyboard_v1_key(d->keyboard, nowMs(), key, down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                                : WL_KEYBOARD_KEY_STATE_RELEASED);
    // The modifiers travel apart from the keys: the target learns that Shift
    // is down from this state, not from the Shift key's event.
    if (const std::uint32_t mask = modifierMaskOf(key)) {
        d->modifiersDown = down ? d->modifiersDown | mask : d->modifiersDown & ~mask;
        zwp_virtual_keyboard_v1_modifiers(d->keyboard, d->modifiersDown, 0, 0, 0);
    }
    wl_display_flush(d->display);
}

} // namespace wayland
