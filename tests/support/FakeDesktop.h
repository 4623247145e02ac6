#pragma once

#include "platform/Desktop.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A desktop of scripted windows that records what the program asks of it.
// Installed for the lifetime of the object.
class FakeDesktop final : public Desktop {
public:
    struct Window {
        QString title;
        QString windowClass = {};
        bool visible = true;
        bool iconic = false;
        bool enabled = true;
        int width = 320;
        int height = 200;
        // The size once restored, where restoring changes it.
        int restoredWidth = -1;
        int restoredHeight = -1;
        // Whether it takes the focus when brought to the front.
        bool takesFocus = true;
        // False: another program takes the focus from it as soon as it has it.
        bool keepsFocus = true;
        WindowHandle handle = 0;
    };

    struct KeyEvent {
        quint8 virtualKey;
        quint8 scanCode;
        quint32 flags;
        bool operator==(const KeyEvent &other) const = default;
    };

    FakeDesktop();
    ~FakeDesktop() override;

    // Adds a window below the ones already there and returns its handle.
    WindowHandle addWindow(Window window);
    Window &window(WindowHandle handle);
    void makeUnavailable(const QString &reason);

    bool isAvailable() const override;
    QString unavailableReason() const override;
    WindowHandle findWindow(const QString &title, bool anyTitle) override;
    WindowHandle nextWindow(WindowHandle window) override;
    QString windowText(WindowHandle window) override;
    QString windowClass(WindowHandle window) override;
    bool isVisible(WindowHandle window) override;
    bool isIconic(WindowHandle window) override;
    void restore(WindowHandle window) override;
    WindowHandle childFromPoint(WindowHandle window, int x, int y) override;
    bool isEnabled(WindowHandle window) override;
    bool setForeground(WindowHandle window) override;
    WindowHandle activeWindow() override;
    WindowHandle ownWindow(const QWindow *window) override;
    bool holdFocusOn(WindowHandle window) override;
    void releaseFocus() override;
    void keyEvent(quint8 virtualKey, quint8 scanCode, quint32 flags) override;
    quint8 mapVirtualKey(quint16 virtualKey) override;
    bool prepareKey(quint16 virtualKey) override;
    RemoteKeyboard *remoteKeyboard() override { return lentKeyboard; }

    // The scan codes this keyboard gives (those of a PC keyboard).
    static quint8 scanCodeOf(quint16 virtualKey);

    // Windows top first.
    QList<Window> windows;
    // The key events, in order.
    QList<KeyEvent> keys;
    // Every call that acts on the desktop, in order, such as "restore 2",
    // "setForeground 2", "key 0x11 0x1d 0", "mapVirtualKey 0x56", "prepareKey 0x56".
    QStringList calls;
    // Runs inside restore and setForeground, where the real desktop lets the
    // program's events go on while it waits for the window.
    std::function<void()> whileWaiting;
    // What activeWindow gives: the window the user works in.
    WindowHandle active = 0;
    // False: the keyboard can produce no key for a stroke (prepareKey fails).
    bool keysCanBeSent = true;
    // Whether the window that receives a key fetches the clipboard's text
    // when the key is released, as a program does that pastes.
    bool keysFetchTheClipboard = true;
    // What remoteKeyboard gives: the keyboard a desktop without a window
    // list lends.
    RemoteKeyboard *lentKeyboard = nullptr;

private:
    Window *find(WindowHandle handle);

    bool m_available = true;
    QString m_reason;
    WindowHandle m_nextHandle = 0x100;
};
