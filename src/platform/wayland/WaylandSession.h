#pragma once

// One connection to a Wayland compositor, of its own beside the toolkit's,
// for the window list, the selections and the synthesized keys. This header
// names no Wayland type and no Qt type: the protocol code stays inside the
// files that implement the session.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wayland {

// A toplevel of some client, numbered by this session from 1 up; numbers are
// never used twice.
using ToplevelId = std::uint64_t;

struct Toplevel {
    ToplevelId id = 0;
    std::string title;
    std::string appId;
    bool activated = false;
    bool minimized = false;
};

enum class Selection { Clipboard, Primary };

// A selection's mime types, each with its bytes.
using SelectionFormats = std::vector<std::pair<std::string, std::string>>;

// The text in every text type, as the session offers a text.
SelectionFormats textFormats(const std::string &text);

class Session {
public:
    // Connects to the compositor that WAYLAND_DISPLAY names (or the socket
    // given) and checks that it offers the window list, the selections and
    // the virtual keyboard. nullptr when not; reason then says why, in words
    // for the user.
    static std::unique_ptr<Session> open(std::string &reason, const char *socket = nullptr);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The descriptor that becomes readable when the compositor sent events.
    int fd() const;
    // Reads and handles what the compositor sent, without blocking, and sends
    // what waits to be sent.
    void dispatch();
    // Sends everything and waits until the compositor handled it and sent
    // its answers (bounded by the compositor's own speed).
    void roundtrip();

    // The toplevels the compositor reported, the most recently activated
    // first, the others in the order they appeared.
    std::vector<Toplevel> toplevels() const;
    std::optional<Toplevel> toplevel(ToplevelId id) const;
    void activate(ToplevelId id);
    void unminimize(ToplevelId id);

    // Offers the text as the selection until another client replaces it.
    void offer(Selection which, const std::string &text);
    // The same for data in the formats given.
    void offer(Selection which, const SelectionFormats &formats);
    void clear(Selection which);
    // Whether the last text this session offered is still the selection.
    bool holdsOffer(Selection which) const;
    // How often another client has read an offer of this session.
    unsigned fetchCount() const;
    // The mime types of the selection when another client (or the
    // toolkit's own connection) holds it; empty otherwise.
    std::vector<std::string> foreignTypes(Selection which) const;
    // Whether the selection holds text of another client.
    bool hasForeignText(Selection which) const;
    // Reads the selection in the mime type from its owner, waiting at most
    // timeout; pause runs between two looks at the pipe, so that the
    // caller's events (a selection its toolkit owns) go on. nullopt when it
    // is not offered so or the owner did not deliver in time.
    using Pause = std::function<void(std::chrono::milliseconds)>;
    std::optional<std::string> readForeign(Selection which, const std::string &type, std::chrono::milliseconds timeout,
                                           const Pause &pause);
    // The same for its text, in the best text type offered.
    std::optional<std::string> readForeignText(Selection which, std::chrono::milliseconds timeout, const Pause &pause);

    // One key of the session's own keymap (see WaylandKeymap.h) down or up.
    void sendKey(std::uint32_t key, bool down);

    // The inner state, which the protocol's callbacks reach.
    struct Impl;

private:
    explicit Session(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace wayland
