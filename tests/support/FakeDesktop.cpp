/*
 * Plays the desktop from a list of scripted windows and appends what it is asked to calls, so a
 * test can compare the order of actions afterwards. The constructor installs the object as the
 * program's desktop and the destructor takes it out again. Results follow from each window's
 * flags: restore changes them, while activate and holdFocusOn only read them and never move the
 * focus, which stays what the test put into active.
 */
#include "support/FakeDesktop.h"

#include "platform/Services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QWindow>

#include <stdexcept>

namespace {

DesktopWindow described(const FakeDesktop::Window &window)
{
    // Iconic wins over visible: a window with both set is described as minimized.
    const WindowState state = window.iconic ? WindowState::Minimized
        : window.visible                    ? WindowState::Shown
                                            : WindowState::Gone;
    return {window.handle, window.title, window.windowClass, state};
}

// "Ctrl+V", "Shift+Ins", "Ctrl".
QString nameOf(const KeyChord &chord)
{
    return QKeySequence(QKeyCombination(chord.modifiers, chord.key)).toString(QKeySequence::PortableText);
}

} // namespace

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
    // Overwrites any handle the caller set. Numbers start at 0x100, so no window gets 0, which
    // ownWindow uses for "none".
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

// Changes only what isAvailable and unavailableReason say; the other calls go on answering.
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

QList<DesktopWindow> FakeDesktop::listWindows()
{
    calls.append(QStringLiteral("listWindows"));
    QList<DesktopWindow> listed;
    for (const Window &w : windows)
        listed.append(described(w));
    return listed;
}

DesktopWindow FakeDesktop::describeWindow(WindowHandle window)
{
    calls.append(QStringLiteral("describeWindow %1").arg(window));
    const Window *w = find(window);
    // An unknown handle gives a default DesktopWindow, not an error.
    return w ? described(*w) : DesktopWindow();
}

void FakeDesktop::restore(WindowHandle window)
{
    calls.append(QStringLiteral("restore %1").arg(window));
    // Runs before the lookup, because the callback may add or remove windows and a pointer found
    // earlier would then be stale.
    if (whileWaiting)
        whileWaiting();
    Window *w = find(window);
    if (!w)
        return;
    w->iconic = false;
    w->visible = true;
    // -1 keeps the present size; 0 is already a size to change to.
    if (w->restoredWidth >= 0)
        w->width = w->restoredWidth;
    if (w->restoredHeight >= 0)
        w->height = w->restoredHeight;
}

bool FakeDesktop::activate(WindowHandle window)
{
    calls.append(QStringLiteral("activate %1").arg(window));
    if (whileWaiting)
        whileWaiting();
    const Window *w = find(window);
    // Both sides must exceed 50, so a window of 50 by 200 is refused and one of 51 by 51 is
    // accepted.
    return w && w->visible && w->enabled && w->width > 50 && w->height > 50 && w->takesFocus;
}

WindowHandle FakeDesktop::focusedWindow()
{
    return active;
}

WindowHandle FakeDesktop::ownWindow(const QWindow *window)
{
    // winId() would create a native window for one that has none, so handle() is asked first.
    return window && window->handle() ? window->winId() : 0;
}

bool FakeDesktop::holdFocusOn(WindowHandle window)
{
    const Window *w = find(window);
    const bool focused = w && w->takesFocus && w->keepsFocus;
    // Only a successful hold is recorded; a failed one leaves no trace in calls.
    if (focused)
        calls.append(QStringLiteral("holdFocusOn %1").arg(window));
    return focused;
}

void FakeDesktop::releaseFocus()
{
    calls.append(QStringLiteral("releaseFocus"));
}

bool FakeDesktop::prepareKeyChord(const KeyChord &chord)
{
    calls.append(QStringLiteral("prepareKeyChord ") + nameOf(chord));
    return keysCanBeSent;
}

void FakeDesktop::sendKeyChord(const KeyChord &chord)
{
    for (const ChordKey &key : keysOfChord(chord)) {
        // Each key is named without the chord's modifiers, so V in Ctrl+V is recorded as "V".
        calls.append(QStringLiteral("key %1 %2").arg(nameOf({key.key, {}}), key.pressed ? "down" : "up"));
        const bool modifier = key.key == Qt::Key_Control || key.key == Qt::Key_Shift || key.key == Qt::Key_Alt;
        // The fetch is tied to the release of the main key: with Ctrl+V, letting go of V records
        // "fetched" and the text, letting go of Ctrl does not. The clipboard needs a
        // QGuiApplication, so without one the fetch is skipped.
        if (keysFetchTheClipboard && !key.pressed && !modifier && qGuiApp) {
            if (const QMimeData *offered = QGuiApplication::clipboard()->mimeData())
                calls.append(QStringLiteral("fetched ") + offered->text());
        }
    }
}
