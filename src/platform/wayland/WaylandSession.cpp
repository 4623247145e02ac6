/*
 * Keeps a connection to the compositor and a table of the toplevels it reports. Session::open()
 * binds the protocols, refuses with a reason when one is lacking, and then waits for the first
 * state. From there on the listeners update the table, and they run only while dispatch() or
 * roundtrip() handles events, so the queries answer with the state as of the last such call. The
 * listeners hold a plain pointer to the Impl, which must therefore keep its address for as long as
 * the connection lives. Requests such as activate() only send; their effect shows up later as a
 * state event.
 */
#include "platform/wayland/WaylandSessionImpl.h"

#include <poll.h>

#include <algorithm>
#include <cstring>

namespace wayland {

namespace {

// The protocols the session needs, with the words the user reads when the
// compositor lacks them.
struct Needed {
    const wl_interface *interface;
    std::uint32_t version;
    const char *what;
};
const Needed NeededProtocols[] = {
    {&zwlr_foreign_toplevel_manager_v1_interface, 3, "the window list (wlr-foreign-toplevel-management)"},
    {&zwlr_data_control_manager_v1_interface, 2, "the clipboard without the focus (wlr-data-control)"},
    {&zwp_virtual_keyboard_manager_v1_interface, 1, "synthesized keys (virtual-keyboard)"},
};

const std::string StillWorks = "Copying templates to the clipboard, the editor and everything else work as usual.";

// Runs once for each global the compositor announces. One that is too old is passed over, so its
// pointer stays null and missingProtocols() reports it. Of several seats the first is kept.
void onGlobal(void *data, wl_registry *registry, std::uint32_t name, const char *interface, std::uint32_t version)
{
    auto *d = static_cast<Session::Impl *>(data);
    const auto bind = [&](const wl_interface *wanted, std::uint32_t most) {
        // Binding above the announced version is a protocol error, and binding above the one
        // handled here could bring events the listeners have no entry for. With a limit of 3, an
        // announced 4 is bound as 3 and an announced 2 as 2.
        return wl_registry_bind(registry, name, wanted, std::min(version, most));
    };
    if (!std::strcmp(interface, wl_seat_interface.name) && !d->seat)
        d->seat = static_cast<wl_seat *>(bind(&wl_seat_interface, 1));
    else if (!std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) && version >= 2)
        d->toplevelManager = static_cast<zwlr_foreign_toplevel_manager_v1 *>(
            bind(&zwlr_foreign_toplevel_manager_v1_interface, 3));
    else if (!std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) && version >= 2)
        d->dataControl = static_cast<zwlr_data_control_manager_v1 *>(bind(&zwlr_data_control_manager_v1_interface, 2));
    else if (!std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name))
        d->keyboardManager = static_cast<zwp_virtual_keyboard_manager_v1 *>(
            bind(&zwp_virtual_keyboard_manager_v1_interface, 1));
}

// Events of no interest still need a function, because libwayland aborts when one arrives for a
// null listener entry.
void onGlobalRemove(void *, wl_registry *, std::uint32_t) {}

const wl_registry_listener RegistryListener = {onGlobal, onGlobalRemove};

// Events name the handle while the table is keyed by id, hence the search. Null when no entry has
// the handle.
ToplevelEntry *entryOf(void *data, zwlr_foreign_toplevel_handle_v1 *handle)
{
    auto *d = static_cast<Session::Impl *>(data);
    for (auto &[id, entry] : d->toplevels) {
        if (entry.handle == handle)
            return &entry;
    }
    return nullptr;
}

void onTitle(void *data, zwlr_foreign_toplevel_handle_v1 *handle, const char *title)
{
    if (ToplevelEntry *entry = entryOf(data, handle))
        entry->toplevel.title = title;
}

void onAppId(void *data, zwlr_foreign_toplevel_handle_v1 *handle, const char *appId)
{
    if (ToplevelEntry *entry = entryOf(data, handle))
        entry->toplevel.appId = appId;
}

void onOutput(void *, zwlr_foreign_toplevel_handle_v1 *, wl_output *) {}

void onState(void *data, zwlr_foreign_toplevel_handle_v1 *handle, wl_array *states)
{
    ToplevelEntry *entry = entryOf(data, handle);
    if (!entry)
        return;
    // The event carries the complete set of states, so one that is absent is off. The array's size
    // is in bytes: 8 bytes are two states.
    const auto *first = static_cast<const std::uint32_t *>(states->data);
    const auto *last = first + states->size / sizeof(std::uint32_t);
    const bool activated =
        std::find(first, last, std::uint32_t(ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)) != last;
    // Only the change from inactive to active takes a new number. A repeated state event for the
    // active window, after a resize for instance, leaves the order in toplevels() alone.
    if (activated && !entry->toplevel.activated)
        entry->activatedAt = ++static_cast<Session::Impl *>(data)->activations;
    entry->toplevel.activated = activated;
    entry->toplevel.minimized =
        std::find(first, last, std::uint32_t(ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED)) != last;
}

// The handlers above write to the entry at once, so nothing is left to apply here.
void onDone(void *, zwlr_foreign_toplevel_handle_v1 *) {}

void onClosed(void *data, zwlr_foreign_toplevel_handle_v1 *handle)
{
    auto *d = static_cast<Session::Impl *>(data);
    // The entry goes together with its handle, else ~Impl() would destroy the handle a second
    // time. Its id is not given out again, so a caller still holding it finds no window rather
    // than a different one.
    std::erase_if(d->toplevels, [handle](const auto &item) { return item.second.handle == handle; });
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
}

void onParent(void *, zwlr_foreign_toplevel_handle_v1 *, zwlr_foreign_toplevel_handle_v1 *) {}

const zwlr_foreign_toplevel_handle_v1_listener ToplevelListener = {onTitle, onAppId, onOutput, onOutput,
                                                                    onState, onDone,  onClosed, onParent};

void onToplevel(void *data, zwlr_foreign_toplevel_manager_v1 *, zwlr_foreign_toplevel_handle_v1 *handle)
{
    auto *d = static_cast<Session::Impl *>(data);
    // Ids start at 1, which leaves 0 free to mean no window. Title and application id are filled
    // in by later events.
    ToplevelEntry &entry = d->toplevels[++d->lastId];
    entry.handle = handle;
    entry.toplevel.id = d->lastId;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &ToplevelListener, d);
}

void onFinished(void *data, zwlr_foreign_toplevel_manager_v1 *manager)
{
    // Cleared so that ~Impl() does not destroy the manager again.
    static_cast<Session::Impl *>(data)->toplevelManager = nullptr;
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
}

const zwlr_foreign_toplevel_manager_v1_listener ManagerListener = {onToplevel, onFinished};

std::string missingProtocols(const Session::Impl &d)
{
    // In the order of NeededProtocols, since the loop pairs the two by index.
    const bool offered[] = {d.toplevelManager != nullptr, d.dataControl != nullptr, d.keyboardManager != nullptr};
    std::string missing;
    for (std::size_t i = 0; i < std::size(NeededProtocols); ++i) {
        if (offered[i])
            continue;
        missing += missing.empty() ? "" : ", ";
        missing += NeededProtocols[i].what;
    }
    return missing;
}

} // namespace

// Also runs when open() gives up halfway, so members may still be null. The display goes last,
// because destroying the other objects needs the connection.
Session::Impl::~Impl()
{
    for (auto &[id, entry] : toplevels)
        zwlr_foreign_toplevel_handle_v1_destroy(entry.handle);
    for (SelectionState &state : selections) {
        if (state.source)
            zwlr_data_control_source_v1_destroy(state.source);
    }
    for (auto &[offer, types] : offerTypes)
        zwlr_data_control_offer_v1_destroy(offer);
    if (keyboard)
        zwp_virtual_keyboard_v1_destroy(keyboard);
    if (dataDevice)
        zwlr_data_control_device_v1_destroy(dataDevice);
    if (toplevelManager)
        zwlr_foreign_toplevel_manager_v1_destroy(toplevelManager);
    if (dataControl)
        zwlr_data_control_manager_v1_destroy(dataControl);
    if (keyboardManager)
        zwp_virtual_keyboard_manager_v1_destroy(keyboardManager);
    if (seat)
        wl_seat_destroy(seat);
    if (registry)
        wl_registry_destroy(registry);
    if (display)
        wl_display_disconnect(display);
}

ToplevelEntry *Session::Impl::entry(ToplevelId id)
{
    const auto it = toplevels.find(id);
    return it == toplevels.end() ? nullptr : &it->second;
}

Session::Session(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Session::~Session() = default;

std::unique_ptr<Session> Session::open(std::string &reason, const char *socket)
{
    auto impl = std::make_unique<Impl>();
    impl->display = wl_display_connect(socket);
    if (!impl->display) {
        reason = "The Wayland compositor cannot be reached, so windows of other programs can neither be listed nor "
                 "receive a template. " + StillWorks;
        return nullptr;
    }
    impl->registry = wl_display_get_registry(impl->display);
    wl_registry_add_listener(impl->registry, &RegistryListener, impl.get());
    // The globals are announced during this round trip; without it each pointer would still be
    // null and all the protocols would be reported missing.
    wl_display_roundtrip(impl->display);
    const std::string missing = missingProtocols(*impl);
    if (!missing.empty() || !impl->seat) {
        // A missing seat is named only when no protocol is missing.
        reason = "This Wayland compositor does not offer "
            + (missing.empty() ? std::string("a seat") : missing)
            + ", so windows of other programs can neither be listed nor receive a template. " + StillWorks;
        return nullptr;
    }
    // Attached before the next events are handled, because libwayland drops events for an object
    // without a listener, and the toplevels reported by then would be lost.
    zwlr_foreign_toplevel_manager_v1_add_listener(impl->toplevelManager, &ManagerListener, impl.get());
    impl->startSelections();
    if (!impl->startKeyboard()) {
        reason = "The Wayland compositor refused a virtual keyboard, so no keys can be sent to other programs. "
            + StillWorks;
        return nullptr;
    }
    // The toplevels and the selections that exist now arrive in answer.
    wl_display_roundtrip(impl->display);
    // The second trip also waits for the answers to requests that handlers made during the first.
    wl_display_roundtrip(impl->display);
    // Moving the pointer leaves the Impl where it is, so the listeners' data stays valid.
    return std::unique_ptr<Session>(new Session(std::move(impl)));
}

int Session::fd() const
{
    return wl_display_get_fd(d->display);
}

// Handles what has arrived without waiting for more; callers that need to wait do so between
// calls.
void Session::dispatch()
{
    wl_display *display = d->display;
    // Reading can be prepared only while the queue is empty, so events already queued are handled
    // first.
    while (wl_display_prepare_read(display) != 0)
        wl_display_dispatch_pending(display);
    wl_display_flush(display);
    pollfd readable = {wl_display_get_fd(display), POLLIN, 0};
    // A prepared read must be either carried out or cancelled, or other readers of the display
    // would be blocked. The zero timeout makes this a mere look at the socket.
    if (poll(&readable, 1, 0) > 0)
        wl_display_read_events(display);
    else
        wl_display_cancel_read(display);
    // Reading only queues the events; the listeners run here.
    wl_display_dispatch_pending(display);
}

// Blocks until the compositor has handled all earlier requests and the events it sent before its
// answer have been handled, with no time limit.
void Session::roundtrip()
{
    wl_display_roundtrip(d->display);
}

std::vector<Toplevel> Session::toplevels() const
{
    std::vector<const ToplevelEntry *> entries;
    for (const auto &[id, entry] : d->toplevels)
        entries.push_back(&entry);
    // Most recently activated first. If A, then B, then A again become active, A holds 3 and B
    // holds 2, so A comes before B; equal numbers keep the table's order.
    std::stable_sort(entries.begin(), entries.end(), [](const ToplevelEntry *a, const ToplevelEntry *b) {
        return a->activatedAt > b->activatedAt;
    });
    // Copies are returned, so a caller's list is unaffected when a later event changes or removes
    // an entry.
    std::vector<Toplevel> ordered;
    for (const ToplevelEntry *entry : entries)
        ordered.push_back(entry->toplevel);
    return ordered;
}

std::optional<Toplevel> Session::toplevel(ToplevelId id) const
{
    const ToplevelEntry *entry = d->entry(id);
    return entry ? std::optional<Toplevel>(entry->toplevel) : std::nullopt;
}

void Session::activate(ToplevelId id)
{
    if (ToplevelEntry *entry = d->entry(id))
        zwlr_foreign_toplevel_handle_v1_activate(entry->handle, d->seat);
    // Without the flush the request could sit in the client's buffer until the next dispatch. An
    // unknown id sends nothing.
    wl_display_flush(d->display);
}

void Session::unminimize(ToplevelId id)
{
    if (ToplevelEntry *entry = d->entry(id))
        zwlr_foreign_toplevel_handle_v1_unset_minimized(entry->handle);
    wl_display_flush(d->display);
}

} // namespace wayland
