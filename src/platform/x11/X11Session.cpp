/*
 * Connects to the X server and lists, queries, restores and activates the windows of other
 * programs. Session::open fills an Impl with the display, root window and atoms, and the other
 * methods work through that state, each with an ErrorTrap around its requests. restore and
 * activate first send their requests, then poll the server until the goal is reached or the time
 * is up, running the caller's pause between polls.
 */
#include "platform/x11/X11SessionImpl.h"

namespace x11 {

Session::Session(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
// Defaulted here, where Impl is a complete type, which unique_ptr needs to delete it.
Session::~Session() = default;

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
    // Impl's destructor closes the display, so the early return for a missing XTEST also ends the
    // connection.
    auto impl = std::make_unique<Impl>();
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
    // The window manager selection is named per screen, WM_S0 for screen 0. The string has to
    // outlive XInternAtoms, as names only points into it.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    const char *names[] = {"_NET_CLIENT_LIST_STACKING", "_NET_WM_NAME", "UTF8_STRING", "WM_STATE",
                           "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_ACTIVE_WINDOW",
                           "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", selection.c_str()};
    Atom atoms[std::size(names)] = {};
    // False creates atoms that no client has interned yet. The results come in the order of names,
    // so the indices below must follow that list.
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
    // The trap is destroyed after the result is built, and its XSync collects late errors while
    // they are still ignored.
    ErrorTrap trap(d->display);
    return d->topLevelWindows();
}

std::string Session::title(WindowId window)
{
    ErrorTrap trap(d->display);
    return d->title(window);
}

std::string Session::windowClass(WindowId window)
{
    ErrorTrap trap(d->display);
    XClassHint hint{};
    if (!XGetClassHint(d->display, d->clientOf(window), &hint))
        return {};
    std::string result = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return result;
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

bool Session::containsPoint(WindowId window, int x, int y)
{
    ErrorTrap trap(d->display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d->display, window, &attributes))
        return false;
    // The point is relative to the window's own origin and the far edges lie outside: a window 200
    // pixels wide holds x from 0 to 199.
    return x >= 0 && y >= 0 && x < attributes.width && y < attributes.height;
}

WindowId Session::activeWindow()
{
    ErrorTrap trap(d->display);
    // The focus first: openbox moves it before it updates _NET_ACTIVE_WINDOW.
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(d->display, &focus, &revert);
    // PointerRoot and None name no window.
    if (focus > PointerRoot && focus != d->root)
        return d->clientOf(focus);
    // The property can outlive the window manager that wrote it, so it counts only while one runs.
    if (d->windowManagerRuns()) {
        const std::vector<::Window> active = d->windowList(d->root, d->netActiveWindow);
        if (!active.empty())
            return active.front();
    }
    return 0;
}

void Session::restore(WindowId window, int timeoutMs, const Pause &pause)
{
    ::Window client = 0;
    {
        ErrorTrap trap(d->display);
        client = d->clientOf(window);
        // Mapping an iconic client asks for its normal state (ICCCM); the
        // activation request de-iconifies under EWMH window managers.
        XMapWindow(d->display, client);
        if (d->windowManagerRuns() && d->windowManagerActivates())
            d->requestActivation(client);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A timeout ends the wait without a sign, so a caller that needs to know has to ask isShown.
    while (!isShown(client) && std::chrono::steady_clock::now() < deadline)
        pause(PollInterval);
}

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
            // No window manager takes an activation request here, so the window is mapped and
            // raised directly and the loop below sets the focus as soon as it is viewable.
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
            // The deadline is tested after the focus, so even a timeoutMs of 0 gets one look.
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return false;
            // Without a window manager that activates windows, and as a last
            // resort where one ignores the request, the focus is set directly.
            if (!focusSetDirectly && (!activates || now - start >= DirectFocusAfter) && d->isViewable(client)) {
                // The server answers BadMatch for a window that is not viewable, hence the check
                // before this call. With an activating window manager and a timeoutMs of 200 this
                // line is not reached, because the deadline comes before the 250 ms of
                // DirectFocusAfter.
                XSetInputFocus(d->display, client, RevertToParent, CurrentTime);
                focusSetDirectly = true;
                // Looks at the focus again without a pause; the flag keeps it from being set a
                // second time.
                continue;
            }
        }
        pause(PollInterval);
    }
}

} // namespace x11
