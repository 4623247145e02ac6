/*
 * Lists the windows of other programs over an X11 connection of its own, reads their titles and
 * states, brings them to the front and sends them faked key events through XTEST. Session::open()
 * checks the display and the extension, looks up the atoms once and hands the filled Impl to the
 * Session. The public methods that touch a window hold an ErrorTrap while they call the Impl,
 * which traps nothing itself. Window state comes from WM_STATE and the _NET properties, with the
 * bare window tree as fallback. restore() and activate() send a request and then poll through the
 * caller's pause until the effect shows or the time is up.
 */
#include "X11Session.h"

#include "Utf8.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace x11 {

namespace {

// WM_STATE of a window that has none.
constexpr long NoWmState = -1;

// How often a wait asks the server again.
constexpr auto PollInterval = std::chrono::milliseconds(2);
// A window manager that ignores the activation request gets the focus set
// directly after this long.
constexpr auto DirectFocusAfter = std::chrono::milliseconds(250);

// Xlib ignores the value returned here. A failed request shows only in the zero status or empty
// result that its caller gets.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

// While it lives, X errors are ignored: a window can vanish between two
// requests, and Xlib's default handler would end the process. The handler
// that was there before is back once the server has answered everything.
class ErrorTrap {
public:
    // The error handler belongs to the whole process, not to one display, so traps have to end in
    // the reverse order of their start; otherwise an outdated handler would be put back.
    explicit ErrorTrap(Display *display) : m_display(display), m_previous(XSetErrorHandler(ignoreError)) {}
    ~ErrorTrap()
    {
        // Requests are buffered and their errors arrive later. Without this round trip an error
        // from XMapWindow or XSendEvent would reach the previous handler. It also pushes buffered
        // requests out, so a faked key is on its way when sendKey() returns.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

private:
    Display *m_display;
    XErrorHandler m_previous;
};

} // namespace

// Owns the connection. The atoms mean something on this display only and stay 0 until open() has
// filled them.
struct Session::Impl {
    Display *display = nullptr;
    ::Window root = 0;
    Atom clientListStacking = 0;
    Atom netWmName = 0;
    Atom utf8String = 0;
    Atom wmState = 0;
    Atom netWmState = 0;
    Atom netWmStateHidden = 0;
    Atom netActiveWindow = 0;
    Atom supportingWmCheck = 0;
    Atom netSupported = 0;
    Atom wmSelection = 0;

    // This also closes the connection when open() gives up after connecting, as it does for a
    // missing XTEST extension. The display is null when connecting itself failed.
    ~Impl()
    {
        if (display)
            XCloseDisplay(display);
    }

    // The property's items as longs (format 32) or bytes (format 8); empty
    // when the window has no such property of that type.
    std::vector<unsigned char> property(::Window window, Atom name, Atom type, int &format, unsigned long &items) const
    {
        Atom actualType = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        format = 0;
        items = 0;
        // The length counts 32-bit units, so at most 0x10000 * 4 bytes, 256 KiB, are read;
        // anything beyond that is cut off. If the property has another type, the server reports
        // that type and no items.
        const int status = XGetWindowProperty(display, window, name, 0, 0x10000, False, type, &actualType, &format,
                                              &items, &after, &data);
        std::vector<unsigned char> result;
        if (status == Success && data && actualType == type && items > 0) {
            // Xlib hands over format 32 items as C longs, whatever their size: where a long has 8
            // bytes, three window ids fill 24 bytes, not 12.
            const std::size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
            result.assign(data, data + items * unit);
        }
        if (data)
            XFree(data);
        // Keeps the count in step with the bytes, so that callers may form a range from data() and
        // items without reading past an empty vector. The format can still be 32 here, which is
        // why it alone proves no content.
        if (result.empty())
            items = 0;
        return result;
    }

    std::vector<::Window> windowList(::Window window, Atom name) const
    {
        int format = 0;
        unsigned long items = 0;
        const std::vector<unsigned char> bytes = property(window, name, XA_WINDOW, format, items);
        std::vector<::Window> result;
        if (format != 32)
            return result;
        // A window id is an unsigned long in Xlib too, so the items can be taken over unchanged.
        const auto *longs = reinterpret_cast<const unsigned long *>(bytes.data());
        result.assign(longs, longs + items);
        return result;
    }

    // The first item of WM_STATE is the state: 0 withdrawn, 1 normal, 3 iconic. NoWmState is -1 to
    // keep a window without the property apart from a withdrawn one.
    long wmStateOf(::Window window) const
    {
        int format = 0;
        unsigned long items = 0;
        const std::vector<unsigned char> bytes = property(window, wmState, wmState, format, items);
        if (format != 32 || items < 1)
            return NoWmState;
        return *reinterpret_cast<const long *>(bytes.data());
    }

    // The window's atom-list property holds the atom.
    bool atomListHolds(::Window window, Atom list, Atom atom) const
    {
        int format = 0;
        unsigned long items = 0;
        const std::vector<unsigned char> bytes = property(window, list, XA_ATOM, format, items);
        if (format != 32)
            return false;
        const auto *atoms = reinterpret_cast<const unsigned long *>(bytes.data());
        return std::find(atoms, atoms + items, atom) != atoms + items;
    }

    bool hasHiddenState(::Window window) const
    {
        return atomListHolds(window, netWmState, netWmStateHidden);
    }

    // A window manager runs when it owns the WM_Sn selection or keeps a live
    // _NET_SUPPORTING_WM_CHECK window.
    bool windowManagerRuns() const
    {
        if (XGetSelectionOwner(display, wmSelection) != 0)
            return true;
        const std::vector<::Window> check = windowList(root, supportingWmCheck);
        if (check.empty())
            return false;
        // The property on the root outlives a window manager that crashed. Only a window that
        // still exists and names itself in the same property proves a running one; for a vanished
        // window the read fails and the list is empty.
        const std::vector<::Window> own = windowList(check.front(), supportingWmCheck);
        return !own.empty() && own.front() == check.front();
    }

    // The window manager takes _NET_ACTIVE_WINDOW requests (twm, for one, does not).
    bool windowManagerActivates() const
    {
        return atomListHolds(root, netSupported, netActiveWindow);
    }

    // Lists the children from the bottom of the stack to the top. When the window is gone, the
    // list is empty and the parent is 0, which ends the upward loops in focusIsOnOrInside() and
    // clientOf().
    std::vector<::Window> children(::Window window, ::Window *parent = nullptr) const
    {
        ::Window rootReturn = 0;
        ::Window parentReturn = 0;
        ::Window *list = nullptr;
        unsigned int count = 0;
        std::vector<::Window> result;
        if (XQueryTree(display, window, &rootReturn, &parentReturn, &list, &count))
            result.assign(list, list + count);
        if (list)
            XFree(list);
        if (parent)
            *parent = parentReturn;
        return result;
    }

    // The client window inside a window manager's frame: the first window
    // below it, breadth first, that carries WM_STATE.
    ::Window clientInside(::Window frame) const
    {
        std::vector<::Window> level{frame};
        // Looks at the frame itself and at three levels below it. A client without a frame is
        // therefore found at once, and 0 means that no window in reach carries WM_STATE.
        for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
            std::vector<::Window> next;
            for (::Window window : level) {
                if (wmStateOf(window) != NoWmState)
                    return window;
                const std::vector<::Window> below = children(window);
                next.insert(next.end(), below.begin(), below.end());
            }
            level = std::move(next);
        }
        return 0;
    }

    // The result runs from the topmost window down. The window manager's own list is preferred;
    // the tree below the root serves when no manager runs or its list is empty.
    std::vector<WindowId> topLevelWindows() const
    {
        std::vector<WindowId> result;
        const bool managed = windowManagerRuns();
        if (managed) {
            // Bottom of the stack first, as the window manager lists it.
            const std::vector<::Window> stacking = windowList(root, clientListStacking);
            if (!stacking.empty()) {
                // Reversed: a stack listed as A, B, C with C on top becomes C, B, A.
                result.assign(stacking.rbegin(), stacking.rend());
                return result;
            }
        }
        const std::vector<::Window> stack = children(root);
        // XQueryTree also reports the bottom window first, so this walks backwards to match the
        // order above.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            // Windows with override_redirect, such as menus and tooltips, bypass the window
            // manager, and InputOnly windows draw nothing. Neither is a program's main window.
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, *it, &attributes) || attributes.override_redirect
                || attributes.c_class != InputOutput)
                continue;
            if (const ::Window client = clientInside(*it)) {
                // A minimized client is iconic, not withdrawn, and so stays in the list.
                if (wmStateOf(client) != WithdrawnState)
                    result.push_back(client);
            } else if (!managed) {
                // Without a window manager nobody sets WM_STATE, so the window below the root
                // counts as the client. With one running, a window without a client inside is left
                // out.
                result.push_back(*it);
            }
        }
        return result;
    }

    // Prefers _NET_WM_NAME, which is UTF-8 by definition, and falls back to WM_NAME, whose
    // encoding has to be worked out. Empty when the window has neither.
    std::string title(::Window window) const
    {
        int format = 0;
        unsigned long items = 0;
        std::vector<unsigned char> bytes = property(window, netWmName, utf8String, format, items);
        if (format == 8 && !bytes.empty())
            return std::string(bytes.begin(), bytes.end());

        XTextProperty text{};
        if (!XGetWMName(display, window, &text) || !text.value)
            return {};
        std::string result;
        // Tk writes UTF-8 bytes into WM_NAME under the type STRING (Latin-1).
        if ((text.encoding == XA_STRING || text.encoding == utf8String) && text.format == 8
            && isValidUtf8(text.value, text.nitems)) {
            result.assign(reinterpret_cast<const char *>(text.value), text.nitems);
        } else {
            char **list = nullptr;
            int count = 0;
            // Errors are negative. A positive result counts characters that could not be
            // converted, and the list is still usable then, hence the comparison with >=.
            if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && list) {
                for (int i = 0; i < count; ++i)
                    result += list[i];
                XFreeStringList(list);
            } else if (text.encoding == XA_STRING && text.format == 8) {
                // Last resort for STRING: each Latin-1 byte is its own code point. 0xE9 becomes
                // 0xC0 | 3 = 0xC3 followed by 0x80 | 0x29 = 0xA9, the UTF-8 form of é.
                for (unsigned long i = 0; i < text.nitems; ++i) {
                    const unsigned char c = text.value[i];
                    if (c < 0x80) {
                        result += static_cast<char>(c);
                    } else {
                        result += static_cast<char>(0xC0 | (c >> 6));
                        result += static_cast<char>(0x80 | (c & 0x3F));
                    }
                }
            }
        }
        XFree(text.value);
        // A text property may hold several strings parted by null bytes; the title ends at the
        // first of them.
        const std::size_t end = result.find('\0');
        if (end != std::string::npos)
            result.resize(end);
        return result;
    }

    // Viewable means that the window and all its ancestors are mapped. activate() depends on that,
    // because the server refuses to focus any other window.
    bool isViewable(::Window window) const
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    }

    // WM_STATE decides where it exists; the map state is asked only for windows without it.
    bool isShown(::Window window) const
    {
        const long state = wmStateOf(window);
        if (state != NoWmState)
            return state == NormalState;
        return isViewable(window);
    }

    // Either sign is enough, so a window whose WM_STATE is normal still counts as minimized when
    // _NET_WM_STATE lists it as hidden.
    bool isMinimized(::Window window) const
    {
        return wmStateOf(window) == IconicState || hasHiddenState(window);
    }

    // Climbs from the focused window towards the root, since toolkits often focus a child rather
    // than the top-level window. The depth limit bounds the number of round trips.
    bool focusIsOnOrInside(::Window window) const
    {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        // PointerRoot and None name no window.
        for (int depth = 0; focus > PointerRoot && focus != root && depth < 32; ++depth) {
            if (focus == window)
                return true;
            ::Window parent = 0;
            children(focus, &parent);
            focus = parent;
        }
        return false;
    }

    // The message names the window but goes to the root, where the window manager listens through
    // the substructure masks. No reply comes back, so callers have to watch the focus or the
    // state.
    void requestActivation(::Window window) const
    {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = window;
        event.xclient.message_type = netActiveWindow;
        event.xclient.format = 32;
        // Source 2, a pager: the user asked for it, so the window manager's
        // focus-stealing prevention lets it through.
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = 0;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }

    // The top-level client that holds the window (the window itself for a
    // client, an ancestor for a child window).
    ::Window clientOf(::Window window) const
    {
        ::Window current = window;
        // In a tree of frame, client and button, the button leads to the client, the first window
        // upwards with WM_STATE. Without WM_STATE anywhere, the climb ends at the window just
        // below the root.
        for (int depth = 0; depth < 32; ++depth) {
            if (wmStateOf(current) != NoWmState)
                return current;
            ::Window parent = 0;
            children(current, &parent);
            if (!parent || parent == root)
                return current;
            current = parent;
        }
        return window;
    }
};

Session::Session(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Session::~Session() = default;

// Returns null with the reason filled in on failure; on success the reason is left as it was.
std::unique_ptr<Session> Session::open(std::string &reason)
{
    const char *name = std::getenv("DISPLAY");
    if (!name || !*name) {
        const char *wayland = std::getenv("WAYLAND_DISPLAY");
        reason = wayland && *wayland
            ? "This Wayland session offers no X11 display (XWayland), so windows of other programs can neither "
              "be listed nor receive a template."
            : "No X11 display is set (DISPLAY is empty), so windows of other programs can neither be listed nor "
              "receive a template.";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Given null, Xlib reads DISPLAY itself; the name fetched above serves only the messages.
    impl->display = XOpenDisplay(nullptr);
    if (!impl->display) {
        reason = "The X11 display \"" + std::string(name)
            + "\" cannot be opened, so windows of other programs can neither be listed nor receive a template.";
        return nullptr;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(impl->display, &eventBase, &errorBase, &major, &minor)) {
        reason = "The X11 display \"" + std::string(name)
            + "\" has no XTEST extension, so no keys can be sent to other programs.";
        return nullptr;
    }
    Display *display = impl->display;
    impl->root = DefaultRootWindow(display);
    // Each screen has its own manager selection: screen 0 gives WM_S0.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    // The order has to match the indexes read from atoms below; a new name needs its assignment
    // there.
    const char *names[] = {"_NET_CLIENT_LIST_STACKING", "_NET_WM_NAME", "UTF8_STRING", "WM_STATE",
                           "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_ACTIVE_WINDOW",
                           "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", selection.c_str()};
    Atom atoms[std::size(names)] = {};
    // Fetches all names in one call. False makes the server create names it does not know yet, so
    // an atom no program has used is still valid and simply matches nothing.
    XInternAtoms(display, const_cast<char **>(names), std::size(names), False, atoms);
    impl->clientListStacking = atoms[0];
    impl->netWmName = atoms[1];
    impl->utf8String = atoms[2];
    impl->wmState = atoms[3];
    impl->netWmState = atoms[4];
    impl->netWmStateHidden = atoms[5];
    impl->netActiveWindow = atoms[6];
    impl->supportingWmCheck = atoms[7];
    impl->netSupported = atoms[8];
    impl->wmSelection = atoms[9];
    return std::unique_ptr<Session>(new Session(std::move(impl)));
}

std::vector<WindowId> Session::topLevelWindows()
{
    ErrorTrap trap(d->display);
    return d->topLevelWindows();
}

std::string Session::title(WindowId window)
{
    ErrorTrap trap(d->display);
    return d->title(window);
}

bool Session::isShown(WindowId window)
{
    ErrorTrap trap(d->display);
    return d->isShown(window);
}

bool Session::isMinimized(WindowId window)
{
    ErrorTrap trap(d->display);
    return d->isMinimized(window);
}

// The point is relative to the window's own upper left corner, not to the screen. A window 100
// wide contains x from 0 to 99, and a vanished one contains no point.
bool Session::containsPoint(WindowId window, int x, int y)
{
    ErrorTrap trap(d->display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d->display, window, &attributes))
        return false;
    return x >= 0 && y >= 0 && x < attributes.width && y < attributes.height;
}

// Reports no result: the wait may end by timeout, so a caller that needs the window shown has to
// ask isShown() afterwards.
void Session::restore(WindowId window, int timeoutMs, const Pause &pause)
{
    ::Window client = 0;
    {
        // The trap ends with this block. Its sync sends the requests before the wait starts, and
        // isShown() sets a trap of its own at each turn.
        ErrorTrap trap(d->display);
        client = d->clientOf(window);
        // Mapping an iconic client asks for its normal state (ICCCM); the
        // activation request de-iconifies under EWMH window managers.
        XMapWindow(d->display, client);
        if (d->windowManagerRuns() && d->windowManagerActivates())
            d->requestActivation(client);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The state is asked before the first pause, so a window already shown costs no waiting.
    while (!isShown(client) && std::chrono::steady_clock::now() < deadline)
        pause(PollInterval);
}

// True as soon as the focus is on the window, its client or anything inside them; false once the
// time is up. Keys go to the focus, so they should be sent only after true.
bool Session::activate(WindowId window, int timeoutMs, const Pause &pause)
{
    ::Window client = 0;
    bool activates = false;
    {
        ErrorTrap trap(d->display);
        client = d->clientOf(window);
        activates = d->windowManagerRuns() && d->windowManagerActivates();
        if (activates) {
            d->requestActivation(client);
            XRaiseWindow(d->display, client);
        } else {
            // Where no window manager takes activation requests, mapping and raising is asked for
            // directly, and the loop below sets the focus once the window is viewable.
            XMapRaised(d->display, client);
        }
    }

    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    bool focusSetDirectly = false;
    for (;;) {
        {
            // Errors are trapped only while this connection talks to the
            // server, never while the caller's pause runs other code.
            ErrorTrap trap(d->display);
            // The focus is what counts: openbox moves it before it updates
            // _NET_ACTIVE_WINDOW.
            if (d->focusIsOnOrInside(window) || (window != client && d->focusIsOnOrInside(client)))
                return true;
            // The deadline comes after the focus check, so even a timeout of 0 finds a window that
            // already has the focus.
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return false;
            // Without a window manager that activates windows, and as a last
            // resort where one ignores the request, the focus is set directly.
            if (!focusSetDirectly && (!activates || now - start >= DirectFocusAfter) && d->isViewable(client)) {
                // With a manager that ignores the request and a timeout of 1000 ms, this happens
                // after 250 ms and leaves 750 ms to take effect. With 200 ms it is never reached.
                // Waiting for a viewable client keeps the single attempt from being wasted on a
                // BadMatch error.
                XSetInputFocus(d->display, client, RevertToParent, CurrentTime);
                focusSetDirectly = true;
                // Checks the focus again without a pause; leaving the block syncs, so the server
                // has handled the request by then.
                continue;
            }
        }
        pause(PollInterval);
    }
}

// Returns 0 for keysym 0 and for a symbol that no key of the current layout bears. The key code
// does not tell which modifiers the symbol needs.
KeyCode Session::keyCodeFor(std::uint32_t keysym)
{
    // This connection reads no other events, but a layout switched since the
    // last key (setxkbmap) is announced by one, and Xlib's cached keyboard
    // map is renewed only when that event is read.
    while (XPending(d->display)) {
        // Other events are read and dropped, since leaving them queued would hide a MappingNotify
        // behind them.
        XEvent event;
        XNextEvent(d->display, &event);
        if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
    }
    return keysym ? XKeysymToKeycode(d->display, keysym) : 0;
}

void Session::sendKey(KeyCode key, bool down)
{
    // Lets the 0 of a failed keyCodeFor() pass without effect.
    if (!key)
        return;
    ErrorTrap trap(d->display);
    // The server treats this like a real key, so it reaches whichever window has the focus. The
    // last argument is a delay in milliseconds, and CurrentTime is 0: no delay.
    XTestFakeKeyEvent(d->display, key, down ? True : False, CurrentTime);
}

// Finds the modifier keys physically down at this moment by matching the pressed keys against the
// modifier table. Keys that lock are left out.
std::vector<KeyCode> Session::heldModifierKeys()
{
    ErrorTrap trap(d->display);
    // One bit for each of the 256 possible key codes.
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
            // The table has eight rows of max_keypermod entries, unused ones being 0. With four
            // per row, Control, row 2, starts at entry 8.
            const KeyCode key = map->modifiermap[modifier * map->max_keypermod + k];
            // Key code 50 is bit 2 of byte 6.
            if (!key || !(keys[key / 8] & (1 << (key % 8))))
                continue;
            // Skipping the Lock row is not enough, because Num Lock usually sits in one of the Mod
            // rows.
            const KeySym symbol = XkbKeycodeToKeysym(d->display, key, 0, 0);
            if (symbol == XK_Num_Lock || symbol == XK_Caps_Lock || symbol == XK_Shift_Lock || symbol == XK_Scroll_Lock)
                continue;
            // One key may serve several modifiers, such as Alt and Meta, but is reported once.
            if (std::find(result.begin(), result.end(), key) == result.end())
                result.push_back(key);
        }
    }
    XFreeModifiermap(map);
    return result;
}

} // namespace x11
