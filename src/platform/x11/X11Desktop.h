#pragma once

#include "platform/Desktop.h"

#include <memory>

// The desktop of an X11 display, through Xlib and XTest. Names no X11 type so
// that it can be included next to Qt headers.
class X11Desktop final : public Desktop {
public:
    X11Desktop();
    ~X11Desktop() override;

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

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
