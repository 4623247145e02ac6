#pragma once

#include <QKeySequence>
#include <QObject>

#include <memory>

class QSocketNotifier;
namespace x11 {
class HotkeyGrab;
}

// A key combination that works while any program has the focus: a passive
// grab on the X11 root window. Without X11 there is no such hotkey.
class GlobalHotkey : public QObject {
    Q_OBJECT
public:
    enum class State {
        Off,           // no key combination set
        Active,        // grabbed: pressed() follows each press
        HeldByAnother, // another program grabs the combination already
        NotUsable,     // a key that cannot be a hotkey (a modifier alone, an unknown key)
        Unavailable,   // no X11 display
    };

    explicit GlobalHotkey(QObject *parent = nullptr);
    ~GlobalHotkey() override;

    // Grabs the first key combination of the sequence and lets go of the one
    // grabbed before; an empty sequence turns the hotkey off.
    State setSequence(const QKeySequence &sequence);
    State state() const { return m_state; }

    // Whether this session can have a global hotkey at all: the program's
    // windows are on an X11 display.
    static bool isAvailable();

signals:
    // The combination was pressed, and its key is up again.
    void pressed();

private:
    void readEvents();

    std::unique_ptr<x11::HotkeyGrab> m_grab;
    QSocketNotifier *m_notifier = nullptr;
    State m_state = State::Off;
};
