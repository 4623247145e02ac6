#pragma once

#include "platform/Desktop.h"

#include <memory>

// The desktop of a wlroots compositor (sway, Hyprland, river, Wayfire,
// labwc) through a Wayland connection of its own: the window list from
// foreign-toplevel, the selections from data-control, the keys from a virtual
// keyboard. Names no Wayland type so that it can be included next to Qt
// headers. Where the compositor lacks those protocols (GNOME, KDE Plasma)
// the window list is unavailable, and the desktop portal may still lend a
// keyboard.
class WaylandDesktop final : public Desktop {
public:
    // Connects to the compositor that WAYLAND_DISPLAY names, or to the socket
    // given.
    explicit WaylandDesktop(const char *socket = nullptr);
    ~WaylandDesktop() override;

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
    Selections *selections() override;
    // Without the wlroots protocols, the desktop portal's keyboard.
    RemoteKeyboard *remoteKeyboard() override;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
