#include "pages/templates/TemplatesPage.h"

#include "controls/ClickCheckBox.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "core/text/Characters.h"
#include "language/Messages.h"

#include <algorithm>

// Following the settings file when another window or program changed it:
// the list and the grid show the file as it is now.

bool TemplatesPage::showsFileAsItIs() const
{
    const CatalogueStore store = catalogue();
    QStringList listed = listedDevTypes();
    sortInListOrder(listed);
    if (listed != store.listOrder())
        return false;
    if (m_selection.devType.isEmpty())
        return true;
    const QList<TemplateEntry> stored = store.entries(m_selection.devType);
    // One row without a type is how the grid shows no entries.
    const bool noneShown = m_loadedRows.size() == 1 && m_loadedRows.first().type.isEmpty();
    return stored == m_loadedRows || (stored.isEmpty() && noneShown);
}

void TemplatesPage::followSettingsFile()
{
    // The page's own writes leave the file as the page shows it.
    if (showsFileAsItIs())
        return;
    const QString shown = m_selection.devType;
    // What the user changed in the grid goes on top of the file first.
    if (!shown.isEmpty() && gridRows() != m_loadedRows && !storeGrid(shown))
        return;
    const int row = m_entryGrid->Row();
    const int col = m_entryGrid->Col();
    const bool editing = m_entryGrid->EditorMode();

    const CatalogueStore store = catalogue();
    m_devTypeList->clear();
    m_renamedInPlace = false;
    const CatalogueStore::DevTypeList list = store.devTypeList();
    m_selection.devTypeCount = list.count;
    m_devTypeList->addItems(list.names);
    const int position = shown.isEmpty() ? -1 : listPositionOf(shown);
    if (position < 0) {
        // Deleted elsewhere: nothing is shown, as after a deletion here.
        m_selection.devType.clear();
        m_loadedRows.clear();
        m_entryGrid->setEditorMode(false);
        m_entryGrid->setGridRowCount(2);
        m_entryGrid->setCells(1, 1, {});
        m_entryGrid->setCells(2, 1, {});
        m_standardCheckBox->setCheckedByCode(false);
    } else {
        m_devTypeList->setSelectedPosition(position);
        fillEntryGrid();
        m_entryGrid->setRow(std::clamp(row, 1, m_entryGrid->RowCount() - 1));
        m_entryGrid->setCol(std::clamp(col, 1, 2));
        m_entryGrid->setEditorMode(editing);
        m_standardCheckBox->setCheckedByCode(showsStandard(position));
    }
    emit selectionChanged();
    emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::FileChangedOnDisk, m_loaded.settingsFile));
}
