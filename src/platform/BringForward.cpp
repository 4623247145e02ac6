#include "platform/BringForward.h"

#include "platform/Desktop.h"
#include "platform/GuardedSlot.h"
#include "platform/Services.h"

#include <QTimer>
#include <QWidget>

namespace {
// How long the window waits for the focus before it asks again.
constexpr int FocusCheckMs = 100;
} // namespace

void bringForward(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    QTimer::singleShot(FocusCheckMs, window, guarded([window] {
        if (window->isVisible() && !window->isActiveWindow() && desktop().isAvailable())
            desktop().setForeground(window->winId());
    }));
}
