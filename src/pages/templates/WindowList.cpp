#include "pages/templates/TemplatesPage.h"

#include "catalogue/Options.h"
#include "catalogue/DevTypeListModel.h"
#include "core/text/Characters.h"
#include "platform/Services.h"
#include "language/Messages.h"
#include "paste/WindowPaste.h"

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

void TemplatesPage::listWindows()
{
    m_windowList->clear();
    m_windowList->clearEditText();
    Desktop &screen = desktop();
    if (!screen.isAvailable()) {
        m_windowList->setToolTip(screen.unavailableReason());
        return;
    }
    m_windowList->setToolTip(QString());
    for (WindowHandle window = screen.findWindow(QString(), true); window; window = screen.nextWindow(window))
        addListedWindow(window);
    if (m_windowList->count() > 0)
        m_windowList->setCurrentIndex(0);
}

void TemplatesPage::addListedWindow(WindowHandle window)
{
    Desktop &screen = desktop();
    const QString wholeTitle = screen.windowText(window);
    const QString title = firstCharacters(wholeTitle, MaxTitleLength);
    if (title.isEmpty())
        return;
    if (!screen.isVisible(window) && !screen.isIconic(window))
        return;
    const int position = DevTypeListModel::sortedPosition(title, m_windowList->count(),
                                                          [this](int i) { return m_windowList->itemText(i); });
    m_windowList->insertItem(position, title, QVariant::fromValue(window));
    // The list shows a long title elided; its tooltip holds it whole.
    m_windowList->setItemData(position, wholeTitle, WholeTitleRole);
}

WindowHandle TemplatesPage::listedWindow(int index)
{
    // A window closed since the list was filled may have come back under the
    // same title (a program started again): the uppermost of that title then
    // stands in for it.
    Desktop &screen = desktop();
    const WindowHandle window = m_windowList->itemData(index, WindowRole).value<WindowHandle>();
    if (window && isListed(screen, window))
        return window;
    return screen.findWindow(m_windowList->itemData(index, WholeTitleRole).toString(), false);
}

void TemplatesPage::refreshWindowList()
{
    // The chosen window stays chosen while it is still there.
    const QVariant chosen = m_windowList->currentData(WindowRole);
    listWindows();
    const int again = chosen.isValid() ? m_windowList->findData(chosen, WindowRole) : -1;
    if (again >= 0)
        m_windowList->setCurrentIndex(again);
}

void TemplatesPage::pasteIntoChosenWindow()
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
    const int chosen = m_windowList->currentIndex();
    if (chosen < 0) {
        showLanguageMessage(m_loaded.languageFile, MessageKind::Error, Messages::NoWindowChosen);
        return;
    }
    // The chosen entry's own window: text typed into the field never counts.
    const QString title = m_windowList->itemText(chosen);
    const EntryText entry = renderChosenEntry();
    // Keys sent without a text of this entry would paste whatever the
    // clipboard held before, a password, say.
    if (!entry.ok()) {
        sayWhyNothingIsSent(entry);
        return;
    }
    const WindowHandle window = listedWindow(chosen);
    const PasteKeyStroke key = pasteKeyForWindow(m_loaded.settingsFile, window);
    const SelectionsAfterPaste after = selectionsAfterPaste(readKeepPasteOnClipboard(m_loaded.settingsFile));
    const PasteOutcome outcome =
        window ? pasteIntoWindow(window, entry.text, key, after) : PasteOutcome::WindowGone;
    if (outcome == PasteOutcome::NotFetched) {
        showLanguageMessage(m_loaded.languageFile, MessageKind::Error, Messages::PasteNotFetched, key.name, title);
        return;
    }
    if (outcome != PasteOutcome::Pasted) {
        showLanguageMessage(m_loaded.languageFile, MessageKind::Error, Messages::WindowNotReached, title);
        return;
    }
    if (!entry.text.isEmpty())
        emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::PasteKeySent, key.name, title));
}
