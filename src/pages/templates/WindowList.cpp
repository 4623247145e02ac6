#include "pages/templates/TemplatesPage.h"

#include "catalogue/Options.h"
#include "controls/SortedListBox.h"
#include "core/Characters.h"
#include "platform/Services.h"
#include "UMisc/UMisc.h"
#include "UMisc/WindowPaste.h"

#include <QComboBox>
#include <QScopedValueRollback>

// The list of the desktop's windows and the paste of the template into one
// of them.

namespace {

// A listed title holds at most this many characters, as a title read into a
// buffer of 255 with its terminating zero.
constexpr qsizetype MaxTitleLength = 254;

// Each entry keeps the window it stands for: the paste goes to that window,
// whatever its title is now. Its whole title is the entry's tooltip.
constexpr int WindowRole = Qt::UserRole;
constexpr int WholeTitleRole = Qt::ToolTipRole;

bool isListed(Desktop &screen, WindowHandle window)
{
    for (WindowHandle listed = screen.findWindow(QString(), true); listed; listed = screen.nextWindow(listed)) {
        if (listed == window)
            return true;
    }
    return false;
}

} // namespace

void TemplatesPage::GetWindows()
{
    cbWindowsList->clear();
    cbWindowsList->clearEditText();
    Desktop &screen = desktop();
    if (!screen.isAvailable()) {
        cbWindowsList->setToolTip(screen.unavailableReason());
        return;
    }
    cbWindowsList->setToolTip(QString());
    for (WindowHandle window = screen.findWindow(QString(), true); window; window = screen.nextWindow(window))
        GetWindowProc(window);
    if (cbWindowsList->count() > 0)
        cbWindowsList->setCurrentIndex(0);
}

void TemplatesPage::GetWindowProc(WindowHandle window)
{
    Desktop &screen = desktop();
    const QString wholeTitle = screen.windowText(window);
    const QString title = firstCharacters(wholeTitle, MaxTitleLength);
    if (title.isEmpty())
        return;
    if (!screen.isVisible(window) && !screen.isIconic(window))
        return;
    const int position = SortedListBox::sortedPosition(title, cbWindowsList->count(),
                                                       [this](int i) { return cbWindowsList->itemText(i); });
    cbWindowsList->insertItem(position, title, QVariant::fromValue(window));
    // The list shows a long title elided; its tooltip holds it whole.
    cbWindowsList->setItemData(position, wholeTitle, WholeTitleRole);
}

WindowHandle TemplatesPage::listedWindow(int index)
{
    // A window closed since the list was filled may have come back under the
    // same title (a program started again): the uppermost of that title then
    // stands in for it.
    Desktop &screen = desktop();
    const WindowHandle window = cbWindowsList->itemData(index, WindowRole).value<WindowHandle>();
    if (window && isListed(screen, window))
        return window;
    return screen.findWindow(cbWindowsList->itemData(index, WholeTitleRole).toString(), false);
}

void TemplatesPage::bbRefreshWindowsListClick()
{
    // The chosen window stays chosen while it is still there.
    const QVariant chosen = cbWindowsList->currentData(WindowRole);
    GetWindows();
    const int again = chosen.isValid() ? cbWindowsList->findData(chosen, WindowRole) : -1;
    if (again >= 0)
        cbWindowsList->setCurrentIndex(again);
}

void TemplatesPage::bbTemplateToActiveWindowClick()
{
    // The program's events go on while a send waits for its window; a click
    // meanwhile must not start a second send.
    if (m_sendingToWindow)
        return;
    const QScopedValueRollback<bool> sending(m_sendingToWindow, true);
    Desktop &screen = desktop();
    if (!screen.isAvailable()) {
        dialogs().showMessage(MessageKind::Error, screen.unavailableReason());
        return;
    }
    // Every entry names a real window, the first one too.
    const int chosen = cbWindowsList->currentIndex();
    if (chosen < 0) {
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Error, Msg::NoWindowChosen);
        return;
    }
    // The chosen entry's own window: text typed into the field never counts.
    const QString title = cbWindowsList->itemText(chosen);
    const EntryText entry = renderChosenEntry();
    // Keys sent without a text of this entry would paste whatever the
    // clipboard held before, a password, say.
    if (!entry.ok()) {
        sayWhyNothingIsSent(entry);
        return;
    }
    const WindowHandle window = listedWindow(chosen);
    const PasteKeyStroke key = pasteKeyForWindow(m_loaded.IniFileName, window);
    const SelectionsAfterPaste after = selectionsAfterPaste(readKeepPasteOnClipboard(m_loaded.IniFileName));
    const PasteOutcome outcome =
        window ? pasteIntoWindow(window, entry.text, key, after) : PasteOutcome::WindowGone;
    if (outcome == PasteOutcome::NotFetched) {
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Error, Msg::PasteNotFetched, key.name, title);
        return;
    }
    if (outcome != PasteOutcome::Pasted) {
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Error, Msg::WindowNotReached, title);
        return;
    }
    if (!entry.text.isEmpty())
        emit statusMessage(langMessageText(m_loaded.LngFileName, Msg::PasteKeySent, key.name, title));
}
