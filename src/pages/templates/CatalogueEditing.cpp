#include "pages/templates/TemplatesPage.h"

#include "controls/ClickCheckBox.h"
#include "pages/SettingsWrites.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "UMisc/UMisc.h"

#include <QLineEdit>

// Adding, renaming, copying and deleting development types, marking the
// standard one, and adding, storing and deleting template entries.

QStringList TemplatesPage::listedDevTypes() const
{
    QStringList names;
    for (int i = 0; i < lbDevTypes->count(); ++i)
        names.append(lbDevTypes->itemText(i));
    return names;
}

namespace {

const LangMessage &refusalOf(DevTypeNameRule rule)
{
    switch (rule) {
    case DevTypeNameRule::BlankOrEmpty:
        return Msg::DevTypeNameBlank;
    case DevTypeNameRule::SectionCharacter:
        return Msg::DevTypeNameBracket;
    case DevTypeNameRule::ReservedSection:
        return Msg::DevTypeNameReserved;
    case DevTypeNameRule::LetterCaseTwin:
    case DevTypeNameRule::None:
        break;
    }
    return Msg::DevTypeNameCaseTwin;
}

} // namespace

// The warning names the rule the name breaks. A language file translated
// before there was a message for each rule has only the one that names
// them all, and shows that one.
bool TemplatesPage::refuseDevTypeName(const QString &name, const QString &renaming)
{
    QString twin;
    const DevTypeNameRule rule = devTypeNameRuleBroken(name, listedDevTypes(), renaming, &twin);
    if (rule == DevTypeNameRule::None)
        return false;
    const LangMessage &refusal = refusalOf(rule);
    const QString &lng = m_loaded.LngFileName;
    const bool onlyTheGeneralOne = GetLangMessage(lng, refusal.number, name, twin).isEmpty()
        && !GetLangMessage(lng, Msg::DevTypeNameRefused.number, name, {}).isEmpty();
    if (onlyTheGeneralOne)
        ShowLangMessage(lng, MessageKind::Warning, Msg::DevTypeNameRefused, name);
    else
        ShowLangMessage(lng, MessageKind::Warning, refusal, name, twin);
    return true;
}

void TemplatesPage::AddDT()
{
    const QString name = edDevType->text();
    if (name.isEmpty() || FindDevType(name) >= 0 || refuseDevTypeName(name))
        return;
    // The list shows what the file holds: a refused name is not listed.
    if (m_writes.report(catalogue().addDevType(name)))
        lbDevTypes->addSorted(name);
}

void TemplatesPage::UpdateDT()
{
    const int position = lbDevTypes->ItemIndex();
    if (position < 0)
        return;
    const QString oldName = lbDevTypes->itemText(position);
    const QString newName = edDevType->text();
    // The name as it is: the edited comment is what there is to store.
    if (newName == oldName) {
        m_writes.report(catalogue().storeComment(oldName, edDevTypeComment->text()));
        return;
    }
    if (newName.isEmpty() || GetDevTypeIndex(oldName) == 0 || FindDevType(newName) >= 0
        || refuseDevTypeName(newName, oldName))
        return;
    // The grid's changes move with the entries.
    if (!storeGrid(oldName) || !m_writes.report(catalogue().renameDevType(oldName, newName, edDevTypeComment->text())))
        return;
    lbDevTypes->setItemText(position, newName);
    m_renamedInPlace = true;
    m_selection.ActDevType = newName;
}

void TemplatesPage::CopyDT()
{
    const QString name = edDevType->text();
    if (name.isEmpty())
        return;
    const bool listed = FindDevType(name) >= 0;
    if (!listed && refuseDevTypeName(name))
        return;
    const QList<TemplateEntry> rows = gridRows();
    if (!m_writes.report(catalogue().copyDevType(name, rows, edDevTypeComment->text())))
        return;
    if (!listed)
        lbDevTypes->addSorted(name);
    // Selected from here, without the switch: the grid now belongs to the
    // copy and is neither stored under the type it came from nor reloaded.
    lbDevTypes->setItemIndex(FindDevType(name));
    m_selection.ActDevType = name;
    m_loadedRows = rows;
    // The mark belongs to the development type now selected.
    cbDevTypeStandard->setCheckedByCode(catalogue().standardDevType() == name);
}

void TemplatesPage::DeleteDT()
{
    const QString name = m_selection.ActDevType;
    const int position = lbDevTypes->ItemIndex();
    if (name.isEmpty() || position < 0 || !m_writes.report(catalogue().deleteDevType(name)))
        return;
    lbDevTypes->removeItem(position);
    sgTemplateTypes->setGridRowCount(2);
    sgTemplateTypes->setCells(1, 1, {});
    sgTemplateTypes->setCells(2, 1, {});
    m_loadedRows.clear();
    // No development type is shown now; the next switch stores nothing.
    m_selection.ActDevType.clear();
    cbDevTypeStandard->setCheckedByCode(false);
}

void TemplatesPage::cbDevTypeStandardClick()
{
    const int position = lbDevTypes->ItemIndex();
    if (cbDevTypeStandard->isChecked() && position >= 0)
        m_writes.report(catalogue().setStandardDevType(lbDevTypes->itemText(position)));
}

void TemplatesPage::AddTT()
{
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

void TemplatesPage::UpdateTT()
{
    UpdateIniDevTypeSection(m_selection.ActDevType);
}

void TemplatesPage::DeleteTT()
{
    const int r = sgTemplateTypes->Row();
    const int rows = sgTemplateTypes->RowCount();
    if (rows == 2 && r == 1) {
        sgTemplateTypes->setCells(1, 1, {});
        sgTemplateTypes->setCells(2, 1, {});
    } else if (rows > 2) {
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
    UpdateIniDevTypeSection(m_selection.ActDevType);
}
