/*
 * Handles the buttons that change the list of development types and the grid of template entries.
 * The list's selection says which type is meant, the name edit supplies a new name, and
 * state.ActDevType holds the type the grid belongs to. Changes to types appear in the controls
 * first and then go to the catalogue, whose result is passed to reportSettingsWrite. A new
 * template row is only opened for typing here; storing it is a separate step.
 */
#include "main_window/TfrmTemplates.h"

#include "controls/ClickCheckBox.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "UMisc/UMisc.h"

#include <QLineEdit>

// Adding, renaming, copying and deleting development types, marking the
// standard one, and adding, storing and deleting template entries.

namespace {

// Number of the language file's message that is shown with the refused name.
constexpr qint32 NameRefused = 17;

} // namespace

QStringList TfrmTemplates::listedDevTypes() const
{
    QStringList names;
    for (int i = 0; i < lbDevTypes->count(); ++i)
        names.append(lbDevTypes->itemText(i));
    return names;
}

// Returns true when the name must not be used, after telling the user so. Callers test it last in
// their conditions, so the message does not appear for an empty or already listed name.
bool TfrmTemplates::refuseDevTypeName(const QString &name, const QString &renaming)
{
    if (devTypeNameAllowed(name, listedDevTypes(), renaming))
        return false;
    ShowLangMessage(state.LngFileName, MessageKind::Warning, NameRefused, name, {});
    return true;
}

void TfrmTemplates::AddDT()
{
    const QString name = edDevType->text();
    if (name.isEmpty() || FindDevType(name) >= 0 || refuseDevTypeName(name))
        return;
    lbDevTypes->addSorted(name);
    reportSettingsWrite(catalogue().addDevType(name));
}

// The name being renamed is itself in the list, so leaving the edit unchanged ends at the
// FindDevType test and writes nothing. An index of 0 for the old name also stops the rename.
void TfrmTemplates::UpdateDT()
{
    const int position = lbDevTypes->ItemIndex();
    if (position < 0)
        return;
    const QString oldName = lbDevTypes->itemText(position);
    const qint32 k = GetDevTypeIndex(oldName);
    const QString newName = edDevType->text();
    if (newName.isEmpty() || k == 0 || FindDevType(newName) >= 0 || refuseDevTypeName(newName, oldName))
        return;
    lbDevTypes->setItemText(position, newName);
    reportSettingsWrite(catalogue().renameDevType(k, oldName, newName, gridRows(), edDevTypeComment->text()));
    state.ActDevType = newName;
}

void TfrmTemplates::CopyDT()
{
    const QString name = edDevType->text();
    if (name.isEmpty())
        return;
    // Taken before addSorted, because afterwards the name would be found either way and
    // copyDevType could not be told whether the type is new.
    const bool listed = FindDevType(name) >= 0;
    if (!listed) {
        if (refuseDevTypeName(name))
            return;
        lbDevTypes->addSorted(name);
    }
    // Selected from here, without the switch: the grid now belongs to the
    // copy and is neither stored under the type it came from nor reloaded.
    lbDevTypes->setItemIndex(FindDevType(name));
    state.ActDevType = name;
    reportSettingsWrite(catalogue().copyDevType(name, !listed, gridRows(), edDevTypeComment->text()));
    // The mark belongs to the development type now selected.
    cbDevTypeStandard->setCheckedByCode(catalogue().standardDevType() == name);
}

void TfrmTemplates::DeleteDT()
{
    const QString name = state.ActDevType;
    const int position = lbDevTypes->ItemIndex();
    if (name.isEmpty() || position < 0)
        return;
    lbDevTypes->removeItem(position);
    // Row 0 holds the headings, so two rows leave a single entry row, which is then blanked.
    sgTemplateTypes->setGridRowCount(2);
    sgTemplateTypes->setCells(1, 1, {});
    sgTemplateTypes->setCells(2, 1, {});
    // The item is already removed, so listedDevTypes() passes on just the remaining names.
    reportSettingsWrite(catalogue().deleteDevType(name, listedDevTypes()));
    // No development type is shown now; the next switch stores nothing.
    state.ActDevType.clear();
    cbDevTypeStandard->setCheckedByCode(false);
}

void TfrmTemplates::cbDevTypeStandardClick()
{
    // Clearing the check box writes nothing; the mark moves when another type is checked.
    const int position = lbDevTypes->ItemIndex();
    if (cbDevTypeStandard->isChecked() && position >= 0)
        reportSettingsWrite(catalogue().setStandardDevType(lbDevTypes->itemText(position)));
}

void TfrmTemplates::AddTT()
{
    // An empty first entry is filled in before the grid grows. With one filled entry the count
    // goes from 2 to 3, and the new row 2 is numbered "2".
    if (sgTemplateTypes->RowCount() > 1 && !sgTemplateTypes->Cells(1, 1).isEmpty()) {
        const int rows = sgTemplateTypes->RowCount() + 1;
        sgTemplateTypes->setGridRowCount(rows);
        const int r = rows - 1;
        sgTemplateTypes->setCells(0, r, NumToStr(r));
        sgTemplateTypes->setCells(1, r, {});
        sgTemplateTypes->setCells(2, r, {});
    }
    sgTemplateTypes->setRow(sgTemplateTypes->RowCount() - 1);
    sgTemplateTypes->setCol(1);
    sgTemplateTypes->setFocus();
    sgTemplateTypes->setEditorMode(true);
}

void TfrmTemplates::UpdateTT()
{
    UpdateIniDevTypeSection(state.ActDevType);
}

void TfrmTemplates::DeleteTT()
{
    const int r = sgTemplateTypes->Row();
    const int rows = sgTemplateTypes->RowCount();
    // The last remaining entry is blanked instead of removed, so the grid keeps a row to type in.
    if (rows == 2 && r == 1) {
        sgTemplateTypes->setCells(1, 1, {});
        sgTemplateTypes->setCells(2, 1, {});
    } else if (rows > 2) {
        // Moves later entries up by one. With 4 rows and row 2 deleted, row 2 takes row 3's cells,
        // row 3 is blanked and the count drops to 3. Column 0 is not moved, so the numbering stays
        // consecutive.
        for (int i = r; i < rows; ++i) {
            sgTemplateTypes->setCells(1, i, i + 1 < rows ? sgTemplateTypes->Cells(1, i + 1) : QString());
            sgTemplateTypes->setCells(2, i, i + 1 < rows ? sgTemplateTypes->Cells(2, i + 1) : QString());
        }
        sgTemplateTypes->setGridRowCount(rows - 1);
        sgTemplateTypes->setRow(1);
    }
    sgTemplateTypes->setCol(1);
    sgTemplateTypes->setFocus();
    sgTemplateTypesClick();
    UpdateIniDevTypeSection(state.ActDevType);
}
