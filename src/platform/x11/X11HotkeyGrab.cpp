#include "platform/x11/X11HotkeyGrab.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <cstdlib>

namespace x11 {

namespace {

// Set by the error handler while a grab is tried: another client holds the
// combination already.
bool accessRefused = false;

int noteRefusal(Display *, XErrorEvent *error)
{
    if (error->error_code == BadAccess)
        accessRefused = true;
    return 0;
}

// The modifier bit that Num Lock sets in this keyboard's modifier map; 0 when
// no key is Num Lock.
unsigned numLockMask(Display *display)
{
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap *map = XGetModifierMapping(display);
    unsigned mask = 0;
    if (map && numLock) {
        for (int modifier = 0; modifier < 8 && !mask; ++modifier) {
            for (int k = 0; k < map->max_keypermod; ++k) {
                if (map->modifiermap[modifier * map->max_keypermod + k] == numLock) {
                    mask = 1u << modifier;
                    break;
                }
            }
        }
    }
    if (map)
        XFreeModifiermap(map);
    return mask;
}

unsigned x11Modifiers(unsigned modifiers)
{
    unsigned mask = 0;
    if (modifiers & HotkeyModifier::Shift)
        mask |= ShiftMask;
    if (modifiers & HotkeyModifier::Control)
        mask |= ControlMask;
    if (modifiers & HotkeyModifier::Alt)
        mask |= Mod1Mask;
    if (modifiers & HotkeyModifier::Super)
        mask |= Mod4Mask;
    return mask;
}

} // namespace

struct HotkeyGrab::Impl {
    Display *display = nullptr;
    ::Window root = 0;
    KeyCode key = 0;
    unsigned modifiers = 0;
    unsigned lockMask = 0;

    // The combination with every state of Caps Lock and Num Lock.
    std::array<unsigned, 4> variants() const
    {
        return {modifiers, modifiers | LockMask, modifiers | lockMask, modifiers | LockMask | lockMask};
    }

    void ungrab()
    {
        if (!key)
            return;
        for (unsigned variant : variants())
            XUngrabKey(display, key, variant, root);
        XSync(display, False);
        key = 0;
    }

    ~Impl()
    {
        if (display) {
            ungrab();
            XCloseDisplay(display);
        }
    }
};

HotkeyGrab::HotkeyGrab(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
HotkeyGrab::~HotkeyGrab() = default;

std::unique_ptr<HotkeyGrab> HotkeyGrab::open(std::string &reason)
{
    const char *name = std::getenv("DISPLAY");
    auto impl = std::make_unique<Impl>();
    impl->display = name && *name ? XOpenDisplay(nullptr) : nullptr;
    if (!impl->display) {
        reason = name && *name ? "The X11 display \"" + std::string(name) + "\" cannot be opened."
                               : std::string("No X11 display is set (DISPLAY is empty).");
        return nullptr;
    }
    impl->root = DefaultRootWindow(impl->display);
    return std::unique_ptr<HotkeyGrab>(new HotkeyGrab(std::move(impl)));
}

int HotkeyGrab::fileDescriptor() const
{
    return ConnectionNumber(d->display);
}

HotkeyGrab::Result HotkeyGrab::grab(std::uint32_t keysym, unsigned modifiers)
{
    d->ungrab();
    const KeyCode key = XKeysymToKeycode(d->display, keysym);
    if (!key)
        return Result::NoSuchKey;
    d->key = key;
    d->modifiers = x11Modifiers(modifiers);
    d->lockMask = numLockMask(d->display);

    XSync(d->display, False);
    accessRefused = false;
    const XErrorHandler previous = XSetErrorHandler(noteRefusal);
    for (unsigned variant : d->variants())
        XGrabKey(d->display, key, variant, d->root, False, GrabModeAsync, GrabModeAsync);
    XSync(d->display, False);
    XSetErrorHandler(previous);
    if (accessRefused) {
        // Some variants may have been grabbed before the refusal.
        d->ungrab();
        return Result::HeldByAnother;
    }
    return Result::Grabbed;
}

void HotkeyGrab::release()
{
    d->ungrab();
}

int HotkeyGrab::takePresses()
{
    int presses = 0;
    while (XPending(d->display) > 0) {
        XEvent event;
        XNextEvent(d->display, &event);
        // Counted when the key comes up: until then the grab holds the
        // keyboard, and a window that takes the focus meanwhile is told so in
        // a way toolkits ignore (Qt would not know its window is active).
        if (event.type == KeyRelease && d->key && event.xkey.keycode == d->key)
            ++presses;
    }
    return presses;
}

} // namespace x11
