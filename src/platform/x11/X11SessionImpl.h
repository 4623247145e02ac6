#pragma once

// The X11 connection's inner state, shared by the files that implement
// x11::Session. Only those files include it: it brings Xlib's headers.

#include "platform/x11/X11Session.h"

#include "core/text/Utf8.h"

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

int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

// While it lives, X errors are ignored: a window can vanish between two
// requests, and Xlib's default handler would end the process. The handler
// that was there before is back once the server has answered everything.
class ErrorTrap {
public:
    explicit ErrorTrap(Display *display) : m_display(display), m_previous(XSetErrorHandler(ignoreError)) {}
    ~ErrorTrap()
    {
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
        const int status = XGetWindowProperty(display, window, name, 0, 0x10000, False, type, &actualType, &format,
                                              &items, &after, &data);
        std::vector<unsigned char> result;
        if (status == Success && data && actualType == type && items > 0) {
            const std::size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
            result.assign(data, data + items * unit);
        }
        if (data)
            XFree(data);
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
        const auto *longs = reinterpret_cast<const unsigned long *>(bytes.data());
        result.assign(longs, longs + items);
        return result;
    }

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
        const std::vector<::Window> own = windowList(check.front(), supportingWmCheck);
        return !own.empty() && own.front() == check.front();
    }

    // The window manager takes _NET_ACTIVE_WINDOW requests (twm, for one, does not).
    bool windowManagerActivates() const
    {
        return atomListHolds(root, netSupported, netActiveWindow);
    }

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

    std::vector<WindowId> topLevelWindows() const
    {
        std::vector<WindowId> result;
        const bool managed = windowManagerRuns();
        if (managed) {
            // Bottom of the stack first, as the window manager lists it.
            const std::vector<::Window> stacking = windowList(root, clientListStacking);
            if (!stacking.empty()) {
                result.assign(stacking.rbegin(), stacking.rend());
                return result;
            }
        }
        const std::vector<::Window> stack = children(root);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, *it, &attributes) || attributes.override_redirect
                || attributes.c_class != InputOutput)
                continue;
            if (const ::Window client = clientInside(*it)) {
                if (wmStateOf(client) != WithdrawnState)
                    result.push_back(client);
            } else if (!managed) {
                result.push_back(*it);
            }
        }
        return result;
    }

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
            if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && list) {
                for (int i = 0; i < count; ++i)
                    result += list[i];
                XFreeStringList(list);
            } else if (text.encoding == XA_STRING && text.format == 8) {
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
        const std::size_t end = result.find('\0');
        if (end != std::string::npos)
            result.resize(end);
        return result;
    }

    bool isViewable(::Window window) const
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    }

    bool isShown(::Window window) const
    {
        const long state = wmStateOf(window);
        if (state != NoWmState)
            return state == NormalState;
        return isViewable(window);
    }

    bool isMinimized(::Window window) const
    {
        return wmStateOf(window) == IconicState || hasHiddenState(window);
    }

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

} // namespace x11
