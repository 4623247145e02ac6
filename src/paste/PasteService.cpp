#include "paste/PasteService.h"

#include "catalogue/Options.h"
#include "paste/KeyboardPaste.h"
#include "paste/PasteKey.h"
#include "paste/PasteSelections.h"
#include "paste/WindowPaste.h"
#include "platform/Services.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

bool pasting = false;

// The window a listed entry stands for: the very window listed while it is
// there (hidden, it is Gone), else the uppermost one with its title; state
// Gone when there is none.
DesktopWindow listedWindow(Desktop &screen, const PasteTarget &target)
{
    const DesktopWindow listed = screen.describeWindow(target.window);
    if (listed.state != WindowState::Gone)
        return listed;
    const QList<DesktopWindow> windows = screen.listWindows();
    auto found = std::find_if(windows.begin(), windows.end(),
                              [&](const DesktopWindow &listed) { return listed.handle == target.window; });
    if (found == windows.end())
        found = std::find_if(windows.begin(), windows.end(),
                             [&](const DesktopWindow &listed) { return listed.title == target.listedTitle; });
    if (found == windows.end())
        return {};
    // The list leaves out the window's class, which chooses the paste key.
    DesktopWindow window = *found;
    window.windowClass = screen.describeWindow(window.handle).windowClass;
    return window;
}

} // namespace

PasteResult PasteService::paste(const QString &text, const PasteTarget &target) const
{
    // A second paste before the first gave the selections back would take
    // the first one's text for what the user had there, and give that back.
    if (pasting || PasteSelections::giveBackPending())
        return {PasteOutcome::Busy, {}, {}};
    const QScopedValueRollback<bool> running(pasting, true);
    return pasteNow(text, target);
}

PasteResult PasteService::pasteNow(const QString &text, const PasteTarget &target) const
{
    const SelectionsAfterPaste after =
        readKeepPasteOnClipboard(m_settingsFile) ? SelectionsAfterPaste::KeepTemplate : SelectionsAfterPaste::GivenBack;
    if (target.kind == PasteTargetKind::LentKeyboard) {
        // The desktop shows no window list here, so no window class chooses
        // the key: it is the default one.
        const PasteKeyStroke key = defaultPasteKey();
        return {pasteThroughKeyboard(*target.keyboard, text, key, after, target.leave), key.name, {}};
    }
    Desktop &screen = desktop();
    DesktopWindow window;
    if (target.kind == PasteTargetKind::ListedWindow)
        window = listedWindow(screen, target);
    else if (target.window)
        window = screen.describeWindow(target.window);
    const PasteKeyStroke key = pasteKeyFor(m_settingsFile, window.windowClass);
    return {pasteIntoWindow(window, text, key, after), key.name, window.title};
}
