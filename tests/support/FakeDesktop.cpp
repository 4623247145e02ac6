#include "support/FakeDesktop.h"

#include "platform/Services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWindow>

#include <stdexcept>

FakeDesktop::FakeDesktop()
{
    setDesktop(this);
}

FakeDesktop::~FakeDesktop()
{
    setDesktop(nullptr);
}

WindowHandle FakeDesktop::addWindow(Window window)
{
    window.handle = m_nextHandle++;
    windows.append(window);
    return window.handle;
}

FakeDesktop::Window *FakeDesktop::find(WindowHandle handle)
{
    for (Window &w : windows) {
        if (w.handle == handle)
            return &w;
    }
    return nullptr;
}

FakeDesktop::Window &FakeDesktop::window(WindowHandle handle)
{
    Window *found = find(handle);
    if (!found)
        throw std::logic_error("no such fake window");
    return *found;
}

void FakeDesktop::makeUnavailable(const QString &reason)
{
    m_available = false;
    m_reason = reason;
}

bool FakeDesktop::isAvailable() const
{
    return m_available;
}

QString FakeDesktop::unavailableReason() const
{
    return m_reason;
}

WindowHandle FakeDesktop::findWindow(const QString &title, bool anyTitle)
{
    calls.append(anyTitle ? QStringLiteral("findWindow *") : QStringLiteral("findWindow ") + title);
    for (const Window &w : windows) {
        if (anyTitle || w.title == title)
            return w.handle;
    }
    return 0;
}

WindowHandle FakeDesktop::nextWindow(WindowHandle window)
{
    for (qsizetype i = 0; i + 1 < windows.size(); ++i) {
        if (windows[i].handle == window)
            return windows[i + 1].handle;
    }
    return 0;
}

QString FakeDesktop::windowText(WindowHandle window)
{
    const Window *w = find(window);
    return w ? w->title : QString();
}

QString FakeDesktop::windowClass(WindowHandle window)
{
    const Window *w = find(window);
    return w ? w->windowClass : QString();
}

bool FakeDesktop::isVisible(WindowHandle window)
{
    const Window *w = find(window);
    return w && w->visible;
}

bool FakeDesktop::isIconic(WindowHandle window)
{
    const Window *w = find(window);
    return w && w->iconic;
}

void FakeDesktop::restore(WindowHandle window)
{
    calls.append(QStringLiteral("restore %1").arg(window));
    if (whileWaiting)
        whileWaiting();
    Window *w = find(window);
    if (!w)
        return;
    w->iconic = false;
    w->visible = true;
    if (w->restoredWidth >= 0)
        w->width = w->restoredWidth;
    if (w->restoredHeight >= 0)
        w->height = w->restoredHeight;
}

WindowHandle FakeDesktop::childFromPoint(WindowHandle window, int x, int y)
{
    calls.append(QStringLiteral("childFromPoint %1 %2 %3").arg(window).arg(x).arg(y));
    const Window *w = find(window);
    return w && x >= 0 && y >= 0 && x < w->width && y < w->height ? window : 0;
}

bool FakeDesktop::isEnabled(WindowHandle window)
{
    const Window *w = find(window);
    return w && w->enabled;
}

bool FakeDesktop::setForeground(WindowHandle window)
{
    calls.append(QStringLiteral("setForeground %1").arg(window));
    if (whileWaiting)
        whileWaiting();
    const Window *w = find(window);
    return w && w->takesFocus;
}

WindowHandle FakeDesktop::activeWindow()
{
    return active;
}

WindowHandle FakeDesktop::ownWindow(const QWindow *window)
{
    return window && window->handle() ? window->winId() : 0;
}

bool FakeDesktop::holdFocusOn(WindowHandle window)
{
    const Window *w = find(window);
    const bool focused = w && w->takesFocus && w->keepsFocus;
    if (focused)
        calls.append(QStringLiteral("holdFocusOn %1").arg(window));
    return focused;
}

void FakeDesktop::releaseFocus()
{
    calls.append(QStringLiteral("releaseFocus"));
}

void FakeDesktop::keyEvent(quint8 virtualKey, quint8 scanCode, quint32 flags)
{
    calls.append(QStringLiteral("key 0x%1 0x%2 %3").arg(virtualKey, 0, 16).arg(scanCode, 0, 16).arg(flags));
    keys.append({virtualKey, scanCode, flags});
    const bool modifier = virtualKey >= 0x10 && virtualKey <= 0x12;
    if (keysFetchTheClipboard && (flags & KeyEventFlag::KeyUp) && !modifier && qGuiApp) {
        if (const QMimeData *offered = QGuiApplication::clipboard()->mimeData())
            calls.append(QStringLiteral("fetched ") + offered->text());
    }
}

quint8 FakeDesktop::mapVirtualKey(quint16 virtualKey)
{
    calls.append(QStringLiteral("mapVirtualKey 0x%1").arg(virtualKey, 0, 16));
    return scanCodeOf(virtualKey);
}

bool FakeDesktop::prepareKey(quint16 virtualKey)
{
    calls.append(QStringLiteral("prepareKey 0x%1").arg(virtualKey, 0, 16));
    return keysCanBeSent;
}

quint8 FakeDesktop::scanCodeOf(quint16 virtualKey)
{
    switch (virtualKey) {
    case 0x10: return 0x2A;
    case 0x11: return 0x1D;
    case 0x12: return 0x38;
    case 0x56: return 0x2F;
    case 0x2D: return 0x52;
    case 0x2E: return 0x53;
    default: return 0;
    }
}
