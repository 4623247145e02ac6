#include "main_window/TfrmTemplates.h"

#include "controls/ClickCheckBox.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "UMisc/UMisc.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// The catalogue view: the list of development types, the grid of the entries
// of the one shown, the caption and the status bar, and the write-back of the
// grid into that development type's section of the settings file.

namespace {

// A field shows the start of a text longer than itself, not its end.
void showFromStart(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

} // namespace

void TfrmTemplates::setUpCatalogueControls()
{
    // The development-type list keeps itself sorted.
    sgTemplateTypes->setGridColCount(3);
    sgTemplateTypes->setColWidth(0, 20);
    sgTemplateTypes->setColWidth(1, 180);
    sgTemplateTypes->setColWidth(2, 150);
    // The type and file columns share what the window's width gives them.
    sgTemplateTypes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    sgTemplateTypes->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    sgTemplateTypes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgTemplateTypes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QString templates = QStringLiteral("Templates");
    sgTemplateTypes->setCells(0, 0, ReadIniStr(state.LngFileName, templates, QStringLiteral("GridColumn1"), QStringLiteral("Nr")));
    sgTemplateTypes->setCells(1, 0, ReadIniStr(state.LngFileName, templates, QStringLiteral("GridColumn2"), QStringLiteral("Type")));
    sgTemplateTypes->setCells(2, 0, ReadIniStr(state.LngFileName, templates, QStringLiteral("GridColumn3"), QStringLiteral("File")));
    sgTemplateTypes->setShowGrid(true);
    sgTemplateTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    sgTemplateTypes->setSelectionBehavior(QAbstractItemView::SelectItems);
    sgTemplateTypes->setEditingAllowed(true);
    // Stored, a "#" in a type would split the entry when it is read back.
    sgTemplateTypes->refuseCharacters(1, QStringLiteral("#"));
    sgTemplateTypes->setTabKeyNavigation(true);
}

void TfrmTemplates::applyStandardMark()
{
    // Only ever ticks; with nothing selected there is no position to match.
    const int position = lbDevTypes->ItemIndex();
    if (position >= 0 && catalogue().standard() == position + 1)
        cbDevTypeStandard->setCheckedByCode(true);
}

void TfrmTemplates::SetDevTypes()
{
    lbDevTypes->clear();
    const CatalogueStore store = catalogue();
    state.DevTypeCount = store.devTypeCount();
    if (state.DevTypeCount <= 0)
        return;
    lbDevTypes->addItems(store.listOrder());

    // A Standard that names no list position selects the first item.
    const qint32 standard = store.standard();
    const int position = standard >= 1 && standard <= lbDevTypes->count() ? standard - 1 : 0;
    lbDevTypes->setItemIndex(position);
    state.ActDevType = lbDevTypes->itemText(position);
    edDevType->setText(state.ActDevType);
    showFromStart(edDevTypeComment, store.comment(state.ActDevType));
}

void TfrmTemplates::SetTemplateTypes()
{
    state.TemplateCount = 0;
    mmTemplate->clear();
    state.ActTemplateType.clear();
    state.ActTemplateFile.clear();
    SetStringGrid();
}

void TfrmTemplates::SetStringGrid()
{
    state.TemplateCount = 0;
    // An editor left open would later put its text into the refilled grid.
    sgTemplateTypes->setEditorMode(false);
    sgTemplateTypes->setGridColCount(3);
    const QList<TemplateEntry> entries = catalogue().entries(state.ActDevType);
    const qint32 n = qint32(entries.size());
    state.TemplateCount = n;
    if (n <= 0) {
        sgTemplateTypes->setGridRowCount(2);
        sgTemplateTypes->setCells(1, 1, {});
        sgTemplateTypes->setCells(2, 1, {});
        state.ActTemplateType.clear();
        state.ActTemplateFile.clear();
        return;
    }

    sgTemplateTypes->setGridRowCount(n + 1);
    for (int r = 1; r < sgTemplateTypes->RowCount(); ++r)
        sgTemplateTypes->setCells(0, r, NumToStr(r));
    for (int r = 1; r < sgTemplateTypes->RowCount(); ++r) {
        sgTemplateTypes->setCells(1, r, entries[r - 1].type);
        sgTemplateTypes->setCells(2, r, entries[r - 1].file);
    }

    sgTemplateTypes->setRow(1);
    sgTemplateTypes->setCol(1);
    state.ActTemplateType = sgTemplateTypes->Cells(1, 1);
    state.ActTemplateFile = sgTemplateTypes->Cells(2, 1);
    showTemplatesCaption();
}

void TfrmTemplates::lbDevTypesChange()
{
    // Nothing selected (a key pressed in an empty list): nothing to switch to.
    const int position = lbDevTypes->ItemIndex();
    if (position < 0)
        return;
    UpdateIniDevTypeSection(state.ActDevType);
    state.ActDevType = lbDevTypes->itemText(position);
    edDevType->setText(state.ActDevType);
    showFromStart(edDevTypeComment, catalogue().comment(state.ActDevType));
    cbDevTypeStandard->setCheckedByCode(catalogue().standard() == position + 1);
    SetTemplateTypes();
    sgTemplateTypesClick();
    SetStatusBar();
}

int TfrmTemplates::FindDevType(const QString &name) const
{
    for (int i = 0; i < lbDevTypes->count(); ++i) {
        if (lbDevTypes->itemText(i) == name)
            return i;
    }
    return -1;
}

int TfrmTemplates::GetDevTypeIndex(const QString &name) const
{
    return catalogue().devTypeNumber(name);
}

void TfrmTemplates::sgTemplateTypesKeyPress(int)
{
    sgTemplateTypes->setEditorMode(sgTemplateTypes->Row() != 0);
}

void TfrmTemplates::sgTemplateTypesExit()
{
    state.ActTemplateFile = sgTemplateTypes->Cells(2, sgTemplateTypes->Row());
    UpdateIniDevTypeSection(state.ActDevType);
}

void TfrmTemplates::UpdateIniDevTypeSection(const QString &section)
{
    const QList<TemplateEntry> rows = gridRows();
    reportSettingsWrite(catalogue().storeEntries(section, rows));
}

QList<TemplateEntry> TfrmTemplates::gridRows() const
{
    QList<TemplateEntry> rows;
    for (int r = 1; r < sgTemplateTypes->RowCount(); ++r)
        rows.append({sgTemplateTypes->Cells(1, r), sgTemplateTypes->Cells(2, r)});
    return rows;
}
