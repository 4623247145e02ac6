#include "pages/templates/TemplatesPage.h"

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
    const QString title = firstCharacters(screen.windowText(window), MaxTitleLength);
    if (title.isEmpty())
        return;
    if (!screen.isVisible(window) && !screen.isIconic(window))
        return;
    const int position = SortedListBox::sortedPosition(title, cbWindowsList->count(),
                                                       [this](int i) { return cbWindowsList->itemText(i); });
    cbWindowsList->insertItem(position, title);
    // The list shows a long title elided; its tooltip holds it whole.
    cbWindowsList->setItemData(position, title, Qt::ToolTipRole);
}

void TemplatesPage::bbRefreshWindowsListClick()
{
    // The chosen window stays chosen while it is still there.
    const QString chosen = cbWindowsList->currentIndex() >= 0 ? cbWindowsList->currentText() : QString();
    GetWindows();
    const int again = chosen.isEmpty() ? -1 : cbWindowsList->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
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
    // The chosen entry's own text: text typed into the field never counts.
    const QString title = cbWindowsList->itemText(chosen);
    const WindowHandle window = screen.findWindow(title, false);
    const EntryText entry = renderChosenEntry();
    if (!window || pasteIntoWindow(window, entry.text) != PasteOutcome::Pasted) {
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Error, Msg::WindowNotReached, title);
        return;
    }
    if (!entry.text.isEmpty())
        emit statusMessage(langMessageText(m_loaded.LngFileName, Msg::PastedIntoWindow, title));
}
