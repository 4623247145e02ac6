#include "pages/templates/TemplatesPage.h"

#include "catalogue/DevTypeListModel.h"
#include "core/text/Characters.h"
#include "platform/Services.h"
#include "language/Messages.h"
#include "paste/PasteMessages.h"
#include "paste/PasteService.h"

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

// Adds the window in the order of the titles, unless it has no title or is
// neither shown nor minimized.
void addWindow(QComboBox *list, const DesktopWindow &window)
{
    const QString title = firstCharacters(window.title, MaxTitleLength);
    if (title.isEmpty() || window.state == WindowState::Gone)
        return;
    const int position =
        DevTypeListModel::sortedPosition(title, list->count(), [list](int i) { return list->itemText(i); });
    list->insertItem(position, title, QVariant::fromValue(window.handle));
    // The list shows a long title elided; its tooltip holds it whole.
    list->setItemData(position, window.title, WholeTitleRole);
}

} // namespace

void TemplatesPage::fillWindowList()
{
    m_windowList->clear();
    Desktop &screen = desktop();
    if (!screen.isAvailable()) {
        m_windowList->setToolTip(screen.unavailableReason());
        return;
    }
    m_windowList->setToolTip(QString());
    for (const DesktopWindow &window : screen.listWindows())
        addWindow(m_windowList, window);
    if (m_windowList->count() > 0)
        m_windowList->setCurrentIndex(0);
}

void TemplatesPage::refreshWindowList()
{
    // The chosen window stays chosen while it is still there.
    const QVariant chosen = m_windowList->currentData(WindowRole);
    fillWindowList();
    const int again = chosen.isValid() ? m_windowList->findData(chosen, WindowRole) : -1;
    if (again >= 0)
        m_windowList->setCurrentIndex(again);
}

void TemplatesPage::pasteIntoChosenWindow()
{
    // The program's events go on while a send waits for its window; a click
    // meanwhile must not start a second send.
    if (m_sendingToWindow) {
        emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::PasteBusy));
        return;
    }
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
    const EntryText entry = renderChosenEntry();
    // Keys sent without a text of this entry would paste whatever the
    // clipboard held before, a password, say.
    if (!entry.ok()) {
        sayWhyNothingIsSent(entry);
        return;
    }
    // The chosen entry's own window: text typed into the field never counts.
    PasteTarget target;
    target.window = m_windowList->itemData(chosen, WindowRole).value<WindowHandle>();
    target.listedTitle = m_windowList->itemData(chosen, WholeTitleRole).toString();
    const PasteResult result = PasteService(m_loaded.settingsFile).paste(entry.text, target);
    const PasteOutcomeMessage *said = pasteOutcomeMessage(PasteTargetKind::ListedWindow, result.outcome);
    if (!said)
        return;
    // The messages name the window as the list shows it.
    const PasteWords words{m_windowList->itemText(chosen), result.keyName, {}};
    if (result.outcome == PasteOutcome::Pasted || result.outcome == PasteOutcome::Busy)
        emit statusMessage(
            languageMessageText(m_loaded.languageFile, *said->message, words[said->first], words[said->second]));
    else
        showLanguageMessage(m_loaded.languageFile, MessageKind::Error, *said->message, words[said->first],
                            words[said->second]);
}
