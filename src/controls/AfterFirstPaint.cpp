/*
 * Delays a piece of work until a window has been painted, or until a time limit passes. A window
 * already on screen needs only a timer; otherwise a helper object, owned by the window, filters
 * its events. Work still waiting when the window is destroyed is dropped.
 */
#include "controls/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the window for its first paint and then runs the work once.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget *window, std::function<void()> work, int pauseMs, int latestMs)
        : QObject(window), m_work(std::move(work)), m_pauseMs(pauseMs)
    {
        window->installEventFilter(this);
        // Covers a window that is not painted in time. With a limit of 100 ms, a pause of 50 ms
        // and a paint at 80 ms, this timer runs the work at 100.
        QTimer::singleShot(latestMs, this, [this] { runOnce(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(m_pauseMs, this, [this] { runOnce(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void runOnce()
    {
        // Both timers can fire before the deferred deletion happens. m_done is set before the
        // work, so a nested event loop inside it cannot start it again.
        if (m_done)
            return;
        m_done = true;
        m_work();
        deleteLater();
    }

    std::function<void()> m_work;
    int m_pauseMs;
    bool m_painted = false;
    bool m_done = false;
};

} // namespace

void runAfterFirstPaint(QWidget *window, std::function<void()> work, int pauseMs, int latestMs)
{
    const QWindow *handle = window->windowHandle();
    if (window->isVisible() && handle && handle->isExposed()) {
        QTimer::singleShot(pauseMs, window, std::move(work));
        return;
    }
    new FirstPaintWatch(window, std::move(work), pauseMs, latestMs);
}
