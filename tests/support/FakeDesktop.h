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
        // A window smaller than the point (50, 50), where the X11 desktop
        // looks for a control that takes keys, cannot be activated.
        int width = 320;
        int height = 200;
        // The size once restored, where restoring changes it.
        int restoredWidth = -1;
        int restoredHeight = -1;
        // Whether it takes the focus when activated.
        bool takesFocus = true;
        // False: another program takes the focus from it as soon as it has it.
        bool keepsFocus = true;
        WindowHandle handle = 0;
    };

    FakeDesktop();
    ~FakeDesktop() override;

    // Adds a window below the ones already there and returns its handle.
    WindowHandle addWindow(Window window);
    Window &window(WindowHandle handle);
    void makeUnavailable(const QString &reason);

    bool isAvailable() const override;
    QString unavailableReason() const override;
    QList<DesktopWindow> listWindows() override;
    DesktopWindow describeWindow(WindowHandle window) override;
    void restore(WindowHandle window) override;
    bool activate(WindowHandle window) override;
    WindowHandle focusedWindow() override;
    WindowHandle ownWindow(const QWindow *window) override;
    bool holdFocusOn(WindowHandle window) override;
    void releaseFocus() override;
    bool prepareKeyChord(const KeyChord &chord) override;
    void sendKeyChord(const KeyChord &chord) override;
    RemoteKeyboard *remoteKeyboard() override { return lentKeyboard; }

    // Windows top first.
    QList<Window> windows;
    // Every call that acts on the desktop or looks for a window, in order,
    // such as "describeWindow 2", "restore 2", "activate 2", "prepareKeyChord
    // Ctrl+V", and one "key Control down", "key V up" for each key of a chord.
    QStringList calls;
    // Runs inside restore and activate, where the real desktop lets the
    // program's events go on while it waits for the window.
    std::function<void()> whileWaiting;
    // What focusedWindow gives: the window the user works in.
    WindowHandle active = 0;
    // False: the keyboard can produce no key for a chord (prepareKeyChord fails).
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
