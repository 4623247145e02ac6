#pragma once

// The Wayland connection's inner state, shared by the files that implement
// wayland::Session. Only those files include it: it brings the protocol code.

#include "platform/wayland/WaylandSession.h"

#include "data-control-client.h"
#include "foreign-toplevel-client.h"
#include "virtual-keyboard-client.h"

#include <wayland-client.h>

#include <array>
#include <map>
#include <set>

namespace wayland {

struct ToplevelEntry {
    zwlr_foreign_toplevel_handle_v1 *handle = nullptr;
    Toplevel toplevel;
    // When it was last activated, in the order of activations; 0 for never.
    std::uint64_t activatedAt = 0;
};

// What one of the seat's selections holds as data-control reports it.
struct SelectionState {
    // The offer of the current selection; nullptr when it is empty.
    zwlr_data_control_offer_v1 *offer = nullptr;
    // The session's own source while it is the selection.
    zwlr_data_control_source_v1 *source = nullptr;
    SelectionFormats offered;
};

struct Session::Impl {
    wl_display *display = nullptr;
    wl_registry *registry = nullptr;
    wl_seat *seat = nullptr;
    zwlr_foreign_toplevel_manager_v1 *toplevelManager = nullptr;
    zwlr_data_control_manager_v1 *dataControl = nullptr;
    zwp_virtual_keyboard_manager_v1 *keyboardManager = nullptr;
    zwlr_data_control_device_v1 *dataDevice = nullptr;
    zwp_virtual_keyboard_v1 *keyboard = nullptr;

    std::map<ToplevelId, ToplevelEntry> toplevels;
    ToplevelId lastId = 0;
    std::uint64_t activations = 0;

    std::array<SelectionState, 2> selections;
    // The mime types of every offer the compositor announced and that is
    // not destroyed yet.
    std::map<zwlr_data_control_offer_v1 *, std::vector<std::string>> offerTypes;
    unsigned fetches = 0;

    // The synthesized keys that are down, and their modifier bits.
    std::set<std::uint32_t> keysDown;
    std::uint32_t modifiersDown = 0;

    ~Impl();

    // The object set up in WaylandSessionSelections.cpp and
    // WaylandSessionKeys.cpp once the globals are bound.
    void startSelections();
    bool startKeyboard();
    bool sendKeymap();

    ToplevelEntry *entry(ToplevelId id);
    SelectionState &selection(Selection which) { return selections[which == Selection::Clipboard ? 0 : 1]; }
    void forgetOffer(zwlr_data_control_offer_v1 *offer);
};

} // namespace wayland
