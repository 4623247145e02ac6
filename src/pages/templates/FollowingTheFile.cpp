#include "pages/templates/TemplatesPage.h"

#include "controls/ClickCheckBox.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "core/Characters.h"
#include "UMisc/UMisc.h"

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
    if (m_selection.ActDevType.isEmpty())
        return true;
    const QList<TemplateEntry> stored = store.entries(m_selection.ActDevType);
    // One row without a type is how the grid shows no entries.
    const bool noneShown = m_loadedRows.size() == 1 && m_loadedRows.first().type.isEmpty();
    return stored == m_loadedRows || (stored.isEmpty() && noneShown);
}

void TemplatesPage::followSettingsFile()
{
    // The page's own writes leave the file as the page shows it.
    if (showsFileAsItIs())
        return;
    const QString shown = m_selection.ActDevType;
    // What the user changed in the grid goes on top of the file first.
    if (!shown.isEmpty() && gridRows() != m_loadedRows && !storeGrid(shown))
        return;
    const int row = sgTemplateTypes->Row();
    const int col = sgTemplateTypes->Col();
    const bool editing = sgTemplateTypes->EditorMode();

    const CatalogueStore store = catalogue();
    lbDevTypes->clear();
    m_renamedInPlace = false;
    const CatalogueStore::DevTypeList list = store.devTypeList();
    m_selection.DevTypeCount = list.count;
    lbDevTypes->addItems(list.names);
    const int position = shown.isEmpty() ? -1 : FindDevType(shown);
    if (position < 0) {
        // Deleted elsewhere: nothing is shown, as after a deletion here.
        m_selection.ActDevType.clear();
        m_loadedRows.clear();
        sgTemplateTypes->setEditorMode(false);
        sgTemplateTypes->setGridRowCount(2);
        sgTemplateTypes->setCells(1, 1, {});
        sgTemplateTypes->setCells(2, 1, {});
        cbDevTypeStandard->setCheckedByCode(false);
    } else {
        lbDevTypes->setItemIndex(position);
        SetStringGrid();
        sgTemplateTypes->setRow(std::clamp(row, 1, sgTemplateTypes->RowCount() - 1));
        sgTemplateTypes->setCol(std::clamp(col, 1, 2));
        sgTemplateTypes->setEditorMode(editing);
        cbDevTypeStandard->setCheckedByCode(showsStandard(position));
    }
    emit selectionChanged();
    emit statusMessage(langMessageText(m_loaded.LngFileName, Msg::FileChangedOnDisk, m_loaded.IniFileName));
}
