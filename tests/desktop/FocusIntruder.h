#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// A window of another client that takes the input focus a set time after a
// target window got it, once each time it is armed, and counts the keys it
// receives. It runs on a thread of its own with its own connection to the X
// server, as another program would.
class FocusIntruder {
public:
    explicit FocusIntruder(quint64 target);
    ~FocusIntruder();
    FocusIntruder(const FocusIntruder &) = delete;
    FocusIntruder &operator=(const FocusIntruder &) = delete;

    // False when its window could not be shown.
    bool isUp() const;
    // Its window, as xdotool names it.
    QString id() const;
    // The next time the target gets the focus, the intruder takes it
    // delayMs later.
    void arm(int delayMs);
    // How often it took the focus, and how many key presses reached it.
    int steals() const;
    int keysReceived() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
