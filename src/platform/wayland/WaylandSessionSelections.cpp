/*
 * Offers this session's data as the clipboard or primary selection and reads what other clients
 * put there, over the data-control protocol. For its own data, offer() creates a source and keeps
 * the formats beside it; onSend looks them up when a reader asks, until onCancelled or clear()
 * drops them. For foreign data, onDataOffer opens a type list, onOfferType fills it, and a
 * selection event makes that offer the current one, which readForeign drains through a pipe. The
 * callbacks run while the connection's events are dispatched, and startSelections has to come
 * first, since it creates the device that both directions use.
 */
#include "platform/wayland/WaylandSessionImpl.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace wayland {

namespace {

// The text types offered, and looked for in another client's offer in this
// order of preference.
const char *const TextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "STRING", "TEXT"};

Session::Impl *implOf(void *data)
{
    return static_cast<Session::Impl *>(data);
}

// Writes all of the text to a reader that may close its end early: the
// signal such a write raises would end the program, so it is kept pending
// on this thread and taken back afterwards.
void writeAll(int fd, const std::string &text)
{
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    // The reader's end may have been made non-blocking by its owner.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::size_t written = 0;
    bool broken = false;
    // A pipe may take fewer bytes than asked, so each round goes on from where the last write
    // stopped.
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            broken = errno == EPIPE;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The pending signal has to be consumed before the old mask returns, or it would be delivered
    // at that moment. The zero time makes this a check that does not wait.
    if (broken) {
        const timespec now = {0, 0};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// Finds which selection a source event is about. nullptr means the source is not the current one
// of either selection, so the callers leave the state alone.
SelectionState *stateOfSource(Session::Impl *d, zwlr_data_control_source_v1 *source)
{
    for (SelectionState &state : d->selections) {
        if (state.source == source)
            return &state;
    }
    return nullptr;
}

void onSend(void *data, zwlr_data_control_source_v1 *source, const char *mimeType, std::int32_t fd)
{
    Session::Impl *d = implOf(data);
    if (const SelectionState *state = stateOfSource(d, source)) {
        const auto format = std::find_if(state->offered.begin(), state->offered.end(),
                                         [&](const auto &offered) { return offered.first == mimeType; });
        if (format != state->offered.end())
            writeAll(fd, format->second);
        // Counts the request itself, even when the type asked for was not among the formats.
        ++d->fetches;
    }
    // Closed on every path: the reader takes the end of the pipe as the end of the data and would
    // otherwise go on waiting.
    close(fd);
}

void onCancelled(void *data, zwlr_data_control_source_v1 *source)
{
    // Dropping the source here is what turns holdsOffer false and lets foreignTypes report the new
    // owner's offer.
    if (SelectionState *state = stateOfSource(implOf(data), source)) {
        state->source = nullptr;
        state->offered.clear();
    }
    zwlr_data_control_source_v1_destroy(source);
}

const zwlr_data_control_source_v1_listener SourceListener = {onSend, onCancelled};

void onOfferType(void *data, zwlr_data_control_offer_v1 *offer, const char *mimeType)
{
    implOf(data)->offerTypes[offer].push_back(mimeType);
}

const zwlr_data_control_offer_v1_listener OfferListener = {onOfferType};

void onDataOffer(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer)
{
    // The lookup creates an empty list, so an offer that names no type is known too. The listener
    // must be set within this event, because the type events follow it.
    implOf(data)->offerTypes[offer];
    zwlr_data_control_offer_v1_add_listener(offer, &OfferListener, data);
}

void replaceOffer(Session::Impl *d, Selection which, zwlr_data_control_offer_v1 *offer)
{
    SelectionState &state = d->selection(which);
    zwlr_data_control_offer_v1 *previous = state.offer;
    state.offer = offer;
    const SelectionState &other = d->selection(which == Selection::Clipboard ? Selection::Primary : Selection::Clipboard);
    // One offer may stand for both selections, so it is destroyed when the second lets go of it.
    // With A in both, a new clipboard offer B leaves A alive for the primary selection; replacing
    // that one too then frees A.
    if (previous && previous != offer && previous != other.offer)
        d->forgetOffer(previous);
}

void onSelection(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer)
{
    replaceOffer(implOf(data), Selection::Clipboard, offer);
}

void onPrimarySelection(void *data, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer)
{
    replaceOffer(implOf(data), Selection::Primary, offer);
}

void onDeviceFinished(void *data, zwlr_data_control_device_v1 *device)
{
    Session::Impl *d = implOf(data);
    // With no device, offer() and clear() return without doing anything.
    d->dataDevice = nullptr;
    zwlr_data_control_device_v1_destroy(device);
}

const zwlr_data_control_device_v1_listener DeviceListener = {onDataOffer, onSelection, onDeviceFinished,
                                                             onPrimarySelection};

// The outer loop runs over the preferences, so the owner's order does not matter: STRING before
// text/plain still gives text/plain. The result points into TextTypes and outlives the list passed
// in.
const char *textTypeOf(const std::vector<std::string> &types)
{
    for (const char *wanted : TextTypes) {
        if (std::find(types.begin(), types.end(), wanted) != types.end())
            return wanted;
    }
    return nullptr;
}

void setSelection(Session::Impl *d, Selection which, zwlr_data_control_source_v1 *source)
{
    if (which == Selection::Clipboard)
        zwlr_data_control_device_v1_set_selection(d->dataDevice, source);
    else
        zwlr_data_control_device_v1_set_primary_selection(d->dataDevice, source);
}

} // namespace

void Session::Impl::startSelections()
{
    dataDevice = zwlr_data_control_manager_v1_get_data_device(dataControl, seat);
    zwlr_data_control_device_v1_add_listener(dataDevice, &DeviceListener, this);
}

void Session::Impl::forgetOffer(zwlr_data_control_offer_v1 *offer)
{
    // The entry goes together with the object, since a later offer could get the same address and
    // would inherit the old types.
    offerTypes.erase(offer);
    zwlr_data_control_offer_v1_destroy(offer);
}

SelectionFormats textFormats(const std::string &text)
{
    SelectionFormats formats;
    for (const char *type : TextTypes)
        formats.emplace_back(type, text);
    return formats;
}

void Session::offer(Selection which, const std::string &text)
{
    offer(which, textFormats(text));
}

void Session::offer(Selection which, const SelectionFormats &formats)
{
    if (!d->dataDevice)
        return;
    SelectionState &state = d->selection(which);
    zwlr_data_control_source_v1 *source = zwlr_data_control_manager_v1_create_data_source(d->dataControl);
    zwlr_data_control_source_v1_add_listener(source, &SourceListener, d.get());
    // The types must all be named before the source becomes the selection; the protocol allows no
    // additions afterwards.
    for (const auto &format : formats)
        zwlr_data_control_source_v1_offer(source, format.first.c_str());
    // The source replaced is cancelled by the compositor in answer.
    if (state.source)
        zwlr_data_control_source_v1_destroy(state.source);
    state.source = source;
    // Source and formats change together, because onSend finds the formats through the source.
    state.offered = formats;
    setSelection(d.get(), which, source);
    wl_display_flush(d->display);
}

void Session::clear(Selection which)
{
    if (!d->dataDevice)
        return;
    SelectionState &state = d->selection(which);
    if (state.source)
        zwlr_data_control_source_v1_destroy(state.source);
    state.source = nullptr;
    state.offered.clear();
    // A null source empties the selection, also when another client holds it.
    setSelection(d.get(), which, nullptr);
    wl_display_flush(d->display);
}

bool Session::holdsOffer(Selection which) const
{
    return d->selection(which).source != nullptr;
}

unsigned Session::fetchCount() const
{
    return d->fetches;
}

std::vector<std::string> Session::foreignTypes(Selection which) const
{
    const SelectionState &state = d->selection(which);
    // While the session has its own source, nothing counts as foreign, whatever offer the
    // compositor reports.
    if (state.source || !state.offer)
        return {};
    const auto types = d->offerTypes.find(state.offer);
    return types == d->offerTypes.end() ? std::vector<std::string>() : types->second;
}

bool Session::hasForeignText(Selection which) const
{
    return textTypeOf(foreignTypes(which)) != nullptr;
}

std::optional<std::string> Session::readForeignText(Selection which, std::chrono::milliseconds timeout,
                                                    const Pause &pause)
{
    const char *type = textTypeOf(foreignTypes(which));
    return type ? readForeign(which, type, timeout, pause) : std::nullopt;
}

std::optional<std::string> Session::readForeign(Selection which, const std::string &type,
                                                std::chrono::milliseconds timeout, const Pause &pause)
{
    const std::vector<std::string> types = foreignTypes(which);
    if (std::find(types.begin(), types.end(), type) == types.end())
        return std::nullopt;
    zwlr_data_control_offer_v1 *offer = d->selection(which).offer;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return std::nullopt;
    zwlr_data_control_offer_v1_receive(offer, type.c_str(), ends[1]);
    // The request carries its own duplicate of this end. While ours stayed open, read would never
    // report the end of the data.
    close(ends[1]);
    // The owner learns of the request only once it is sent, so this must precede the waiting.
    wl_display_flush(d->display);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    std::string data;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(ends[0], chunk, sizeof chunk);
        if (n > 0) {
            data.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        // The owner closed its end, so the data is complete. Closing without writing gives an
        // empty string, not nullopt.
        if (n == 0)
            break;
        if (errno != EAGAIN && errno != EINTR) {
            close(ends[0]);
            return std::nullopt;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Whole milliseconds count, so a remainder below one is already too late. What was read
        // until then is discarded rather than returned cut short.
        if (left.count() <= 0) {
            close(ends[0]);
            return std::nullopt;
        }
        // The owner may be this program's own toolkit, which serves it from
        // the events that the pause handles.
        pause(std::min(left, std::chrono::milliseconds(5)));
        pollfd readable = {ends[0], POLLIN, 0};
        poll(&readable, 1, 0);
    }
    close(ends[0]);
    return data;
}

} // namespace wayland
