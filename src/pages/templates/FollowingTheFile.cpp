#include "pages/templates/TemplatesPage.h"

#include "catalogue/DevTypeListModel.h"
#include "catalogue/EntryTableModel.h"
#include "controls/ClickCheckBox.h"
#include "controls/DevTypeList.h"
#include "controls/EntryGrid.h"
#include "core/text/Characters.h"
#include "language/Messages.h"

// Following the settings file when another window or program changed it:
// the list and the grid show the file as it is now.

bool TemplatesPage::showsFileAsItIs() const
{
    const CatalogueStore store = catalogue();
    QStringList listed = m_devTypes->names();
    sortInListOrder(listed);
    if (listed != store.listOrder())
        return false;
    if (m_selection.devType.isEmpty())
        return true;
    const QList<TemplateEntry> stored = store.entries(m_selection.devType);
    const QList<TemplateEntry> &shown = m_entries->storedRows();
    // One row without a type is how the grid shows no entries.
    const bool noneShown = shown.size() == 1 && shown.first().type.isEmpty();
    return stored == shown || (stored.isEmpty() && noneShown);
}

void TemplatesPage::followSettingsFile()
{
    // The page's own writes leave the file as the page shows it.
    if (showsFileAsItIs())
        return;
    const QString shown = m_selection.devType;
    // What the user changed in the grid goes on top of the file first.
    if (!shown.isEmpty() && m_entries->isChanged() && !storeTypedEntries())
        return;
    const int row = m_entryGrid->currentRow();
    const int column = m_entryGrid->currentColumn();
    const bool editing = m_entryGrid->isEditing();

    const CatalogueStore::DevTypeList list = catalogue().devTypeList();
    m_renamedInPlace = false;
    m_selection.devTypeCount = list.count;
    m_devTypes->setNames(list.names);
    const int position = shown.isEmpty() ? -1 : m_devTypes->position(shown);
    if (position < 0) {
        // Deleted elsewhere: nothing is shown, as after a deletion here.
        m_selection.devType.clear();
        m_entryGrid->setEditing(false);
        m_entries->clear();
        m_standardCheckBox->setCheckedByCode(false);
    } else {
        m_devTypeList->setSelectedPosition(position);
        loadEntries();
        m_entryGrid->setCurrentCell(row, column);
        m_entryGrid->setEditing(editing);
        m_standardCheckBox->setCheckedByCode(showsStandard(position));
    }
    emit selectionChanged();
    emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::FileChangedOnDisk, m_loaded.settingsFile));
}
