#include "platform/BringForward.h"

#include "platform/Desktop.h"
#include "platform/GuardedSlot.h"
#include "platform/Services.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
// How long the window waits for the focus before it asks again.
constexpr int FocusCheckMs = 100;

// The window's second try: through the desktop, as a window list brings a
// window forward. sway as it comes (focus_on_window_activation urgent) only
// marks a window urgent that asks for the focus itself, token or not, but
// activates one that a window list asks for (foreign-toplevel).
void bringForwardThroughDesktop(QWidget *window)
{
    Desktop &screen = desktop();
    const WindowHandle own = screen.isAvailable() ? screen.ownWindow(window->windowHandle()) : 0;
    if (!own)
        return;
    if (screen.describeWindow(own).state == WindowState::Minimized)
        screen.restore(own);
    screen.activate(own);
}
} // namespace

void bringForward(QWidget *window, const QByteArray &activationToken)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // Qt's Wayland plugin hands XDG_ACTIVATION_TOKEN to the compositor with
    // the window's next request for the focus and then drops it. A token is
    // good for one request: none is left behind for a later one.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    window->show();
    window->raise();
    window->activateWindow();
    if (!activationToken.isEmpty())
        qunsetenv("XDG_ACTIVATION_TOKEN");
    QTimer::singleShot(FocusCheckMs, window, guarded([window] {
        if (!window->isVisible() || window->isActiveWindow())
            return;
        // Qt now and then gives its window the focus without making the
        // widget the active window, which then drops every key typed into
        // it; the widget follows its window.
        if (QGuiApplication::focusWindow() == window->windowHandle()) {
            QApplication::setActiveWindow(window);
            return;
        }
        bringForwardThroughDesktop(window);
    }));
}
