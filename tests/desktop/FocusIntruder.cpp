/*
 * Runs a second X client on a worker thread that waits for a target window's FocusIn and then sets
 * the focus to its own window. The constructor starts the thread and waits for the window to be
 * mapped. After that the two threads meet only in the atomics of State: arm leaves a delay there,
 * run consumes it, and the counters travel back. The destructor stops and joins the thread before
 * State is freed.
 */
#include "FocusIntruder.h"

#include <X11/Xlib.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
}

struct FocusIntruder::State {
    ::Window target = 0;
    std::atomic<::Window> own{0};
    std::atomic<bool> up{false};
    std::atomic<bool> started{false};
    std::atomic<bool> stop{false};
    // -1 while disarmed.
    std::atomic<int> delayMs{-1};
    // Counts focus requests sent; the server's answer is not awaited.
    std::atomic<int> steals{0};
    std::atomic<int> keys{0};
    std::thread thread;

    void run();
};

void FocusIntruder::State::run()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        // Ends the constructor's wait at once, while up stays false.
        started = true;
        return;
    }
    const ::Window own = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 240, 120, 0, 0,
                                             WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, own, "Focus intruder");
    this->own = own;
    XSelectInput(display, own, KeyPressMask | StructureNotifyMask);
    XSelectInput(display, target, FocusChangeMask);
    XMapRaised(display, own);
    XFlush(display);

    std::optional<Clock::time_point> stealAt;
    while (!stop) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.window == own) {
                up = true;
                started = true;
            } else if (event.type == KeyPress && event.xkey.window == own) {
                ++keys;
            } else if (event.type == FocusIn && event.xfocus.window == target && event.xfocus.mode != NotifyGrab
                       && event.xfocus.mode != NotifyUngrab) {
                // Reads and disarms in one step, so a second FocusIn finds -1 and sets no new
                // steal time. With arm(5), the steal falls due 5 ms after this point.
                const int delay = delayMs.exchange(-1);
                if (delay >= 0)
                    stealAt = Clock::now() + std::chrono::milliseconds(delay);
            }
        }
        if (stealAt && Clock::now() >= *stealAt) {
            XSetInputFocus(display, own, RevertToParent, CurrentTime);
            XRaiseWindow(display, own);
            XFlush(display);
            stealAt.reset();
            ++steals;
        }
        // Wakes for the server's next event, or in time for the steal.
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // A pending steal makes the loop spin, which keeps delays of 1 or 2 ms accurate; otherwise
        // stop is noticed within about 5 ms.
        poll(&connection, 1, stealAt ? 0 : 5);
    }
    XDestroyWindow(display, own);
    XCloseDisplay(display);
}

FocusIntruder::FocusIntruder(quint64 target) : m_state(std::make_unique<State>())
{
    m_state->target = target;
    m_state->thread = std::thread([state = m_state.get()] { state->run(); });
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!m_state->started && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

FocusIntruder::~FocusIntruder()
{
    m_state->stop = true;
    m_state->thread.join();
}

bool FocusIntruder::isUp() const
{
    return m_state->up;
}

QString FocusIntruder::id() const
{
    return QString::number(m_state->own);
}

void FocusIntruder::arm(int delayMs)
{
    // Arming again before the target gets the focus replaces the earlier delay.
    m_state->delayMs = delayMs;
}

int FocusIntruder::steals() const
{
    return m_state->steals;
}

int FocusIntruder::keysReceived() const
{
    return m_state->keys;
}
