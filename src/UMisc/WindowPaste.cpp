#include "UMisc/WindowPaste.h"

#include "platform/Services.h"
#include "UMisc/UMisc.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The point of the target's client area whose window takes the keys.
constexpr int TargetX = 50;
constexpr int TargetY = 50;

// Ctrl+V: the virtual key of the letter V with the Ctrl bit of a shift state.
constexpr quint16 PasteKey = 0x56;
constexpr quint8 CtrlShiftState = 4;

} // namespace

PasteOutcome pasteIntoWindow(WindowHandle window, const QString &text)
{
    Desktop &screen = desktop();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
    const bool iconic = screen.isIconic(window);
    if (!iconic && !screen.isVisible(window))
        return PasteOutcome::WindowGone;
    if (iconic)
        screen.restore(window);
    const WindowHandle target = screen.childFromPoint(window, TargetX, TargetY);
    if (!target || !screen.isEnabled(target) || !screen.isVisible(target))
        return PasteOutcome::NotReached;
    // Keys sent before the target holds the focus would land in the window
    // that had it before.
    if (!screen.setForeground(target))
        return PasteOutcome::NotReached;
    // A layout without a "V" key gets one lent; without even that, nothing
    // could paste.
    if (!screen.prepareKey(PasteKey))
        return PasteOutcome::NotReached;
    SendKeyStroke(PasteKey, CtrlShiftState, false);
    // The target fetches the clipboard text from this program once it has
    // read the keys, so the caller returns to the event loop at once.
    return PasteOutcome::Pasted;
}
