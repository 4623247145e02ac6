#include "platform/x11/X11SessionImpl.h"

// The keyboard side of the X11 connection: key codes of the layout, the
// synthesized key events, the grab that keeps the focus where they go, and
// the modifier keys held down now.

namespace x11 {

KeyCode Session::keyCodeFor(std::uint32_t keysym)
{
    // This connection reads no other events, but a layout switched since the
    // last key (setxkbmap) is announced by one, and Xlib's cached keyboard
    // map is renewed only when that event is read.
    while (XPending(d->display)) {
        XEvent event;
        XNextEvent(d->display, &event);
        if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
    }
    return keysym ? XKeysymToKeycode(d->display, keysym) : 0;
}

KeyCode Session::lendSpareKeyCode(std::uint32_t keysym)
{
    ErrorTrap trap(d->display);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(d->display, &first, &last);
    int perCode = 0;
    KeySym *map = XGetKeyboardMapping(d->display, KeyCode(first), last - first + 1, &perCode);
    if (!map)
        return 0;
    // From the top down: the highest key codes are the ones no keyboard has.
    KeyCode spare = 0;
    for (int code = last; code >= first && !spare; --code) {
        const KeySym *symbols = map + (code - first) * perCode;
        if (std::all_of(symbols, symbols + perCode, [](KeySym symbol) { return symbol == NoSymbol; }))
            spare = KeyCode(code);
    }
    XFree(map);
    if (!spare)
        return 0;

    KeySym cases[2] = {NoSymbol, NoSymbol};
    XConvertCase(keysym, &cases[0], &cases[1]);
    XChangeKeyboardMapping(d->display, int(spare), 2, cases, 1);
    XSync(d->display, False);
    return keyCodeFor(keysym) ? spare : 0;
}

void Session::returnKeyCode(KeyCode key)
{
    ErrorTrap trap(d->display);
    KeySym nothing = NoSymbol;
    XChangeKeyboardMapping(d->display, int(key), 1, &nothing, 1);
    XSync(d->display, False);
}

void Session::sendKey(KeyCode key, bool down)
{
    if (!key)
        return;
    ErrorTrap trap(d->display);
    XTestFakeKeyEvent(d->display, key, down ? True : False, CurrentTime);
}

bool Session::grabWithFocusOn(WindowId window)
{
    XGrabServer(d->display);
    bool focused = false;
    {
        ErrorTrap trap(d->display);
        const ::Window client = d->clientOf(window);
        focused = d->focusIsOnOrInside(window) || (client != window && d->focusIsOnOrInside(client));
    }
    if (!focused) {
        XUngrabServer(d->display);
        XFlush(d->display);
    }
    return focused;
}

void Session::releaseGrab()
{
    // XTEST's key events are delivered while the server handles the request,
    // so once the server has answered, each one is in the target's queue.
    XSync(d->display, False);
    XUngrabServer(d->display);
    XFlush(d->display);
}

std::vector<KeyCode> Session::heldModifierKeys()
{
    ErrorTrap trap(d->display);
    char keys[32] = {};
    XQueryKeymap(d->display, keys);
    std::vector<KeyCode> result;
    XModifierKeymap *map = XGetModifierMapping(d->display);
    if (!map)
        return result;
    for (int modifier = 0; modifier < 8; ++modifier) {
        if (modifier == LockMapIndex)
            continue;
        for (int k = 0; k < map->max_keypermod; ++k) {
            const KeyCode key = map->modifiermap[modifier * map->max_keypermod + k];
            if (!key || !(keys[key / 8] & (1 << (key % 8))))
                continue;
            const KeySym symbol = XkbKeycodeToKeysym(d->display, key, 0, 0);
            if (symbol == XK_Num_Lock || symbol == XK_Caps_Lock || symbol == XK_Shift_Lock || symbol == XK_Scroll_Lock)
                continue;
            if (std::find(result.begin(), result.end(), key) == result.end())
                result.push_back(key);
        }
    }
    XFreeModifiermap(map);
    return result;
}

} // namespace x11
