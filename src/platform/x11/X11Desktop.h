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

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
