#include "pages/templates/TemplatesPage.h"

#include "controls/ClickCheckBox.h"
#include "pages/SettingsWrites.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "language/Messages.h"
#include "core/Numbers.h"

#include <QLineEdit>

// Adding, renaming, copying and deleting development types, marking the
// standard one, and adding, storing and deleting template entries.

QStringList TemplatesPage::listedDevTypes() const
{
    QStringList names;
    for (int i = 0; i < m_devTypeList->count(); ++i)
        names.append(m_devTypeList->itemText(i));
    return names;
}

namespace {

const NumberedMessage &refusalOf(DevTypeNameRule rule)
{
    switch (rule) {
    case DevTypeNameRule::BlankOrEmpty:
        return Messages::DevTypeNameBlank;
    case DevTypeNameRule::SectionCharacter:
        return Messages::DevTypeNameBracket;
    case DevTypeNameRule::ReservedSection:
        return Messages::DevTypeNameReserved;
    case DevTypeNameRule::LetterCaseTwin:
    case DevTypeNameRule::None:
        break;
    }
    return Messages::DevTypeNameCaseTwin;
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
    const NumberedMessage &refusal = refusalOf(rule);
    const QString &lng = m_loaded.languageFile;
    const bool onlyTheGeneralOne = languageMessage(lng, refusal.number, name, twin).isEmpty()
        && !languageMessage(lng, Messages::DevTypeNameRefused.number, name, {}).isEmpty();
    if (onlyTheGeneralOne)
        showLanguageMessage(lng, MessageKind::Warning, Messages::DevTypeNameRefused, name);
    else
        showLanguageMessage(lng, MessageKind::Warning, refusal, name, twin);
    return true;
}

void TemplatesPage::addDevType()
{
    const QString name = m_devTypeNameEdit->text();
    if (name.isEmpty() || listPositionOf(name) >= 0 || refuseDevTypeName(name))
        return;
    // The list shows what the file holds: a refused name is not listed.
    if (m_writes.report(catalogue().addDevType(name)))
        m_devTypeList->addSorted(name);
}

void TemplatesPage::renameDevType()
{
    const int position = m_devTypeList->selectedPosition();
    if (position < 0)
        return;
    const QString oldName = m_devTypeList->itemText(position);
    const QString newName = m_devTypeNameEdit->text();
    // The name as it is: the edited comment is what there is to store.
    if (newName == oldName) {
        m_writes.report(catalogue().storeComment(oldName, m_commentEdit->text()));
        return;
    }
    if (newName.isEmpty() || storedDevTypeNumber(oldName) == 0 || listPositionOf(newName) >= 0
        || refuseDevTypeName(newName, oldName))
        return;
    // The grid's changes move with the entries.
    if (!storeGrid(oldName) || !m_writes.report(catalogue().renameDevType(oldName, newName, m_commentEdit->text())))
        return;
    m_devTypeList->setItemText(position, newName);
    m_renamedInPlace = true;
    m_selection.devType = newName;
}

void TemplatesPage::copyDevType()
{
    const QString name = m_devTypeNameEdit->text();
    if (name.isEmpty())
        return;
    const bool listed = listPositionOf(name) >= 0;
    if (!listed && refuseDevTypeName(name))
        return;
    const QList<TemplateEntry> rows = gridRows();
    if (!m_writes.report(catalogue().copyDevType(name, rows, m_commentEdit->text())))
        return;
    if (!listed)
        m_devTypeList->addSorted(name);
    // Selected from here, without the switch: the grid now belongs to the
    // copy and is neither stored under the type it came from nor reloaded.
    m_devTypeList->setSelectedPosition(listPositionOf(name));
    m_selection.devType = name;
    m_loadedRows = rows;
    // The mark belongs to the development type now selected.
    m_standardCheckBox->setCheckedByCode(catalogue().standardDevType() == name);
}

void TemplatesPage::deleteDevType()
{
    const QString name = m_selection.devType;
    const int position = m_devTypeList->selectedPosition();
    if (name.isEmpty() || position < 0 || !m_writes.report(catalogue().deleteDevType(name)))
        return;
    m_devTypeList->removeItem(position);
    m_entryGrid->setGridRowCount(2);
    m_entryGrid->setCells(1, 1, {});
    m_entryGrid->setCells(2, 1, {});
    m_loadedRows.clear();
    // No development type is shown now; the next switch stores nothing.
    m_selection.devType.clear();
    m_standardCheckBox->setCheckedByCode(false);
}

void TemplatesPage::toggleStandard()
{
    const int position = m_devTypeList->selectedPosition();
    if (m_standardCheckBox->isChecked() && position >= 0)
        m_writes.report(catalogue().setStandardDevType(m_devTypeList->itemText(position)));
}

void TemplatesPage::addEntry()
{
    if (m_entryGrid->RowCount() > 1 && !m_entryGrid->Cells(1, 1).isEmpty()) {
        const int rows = m_entryGrid->RowCount() + 1;
        m_entryGrid->setGridRowCount(rows);
        const int r = rows - 1;
        m_entryGrid->setCells(0, r, decimalText(r));
        m_entryGrid->setCells(1, r, {});
        m_entryGrid->setCells(2, r, {});
    }
    m_entryGrid->setRow(m_entryGrid->RowCount() - 1);
    m_entryGrid->setCol(1);
    m_entryGrid->setFocus();
    m_entryGrid->setEditorMode(true);
}

void TemplatesPage::storeEntries()
{
    storeGridUnder(m_selection.devType);
}

void TemplatesPage::deleteEntry()
{
    const int r = m_entryGrid->Row();
    const int rows = m_entryGrid->RowCount();
    if (rows == 2 && r == 1) {
        m_entryGrid->setCells(1, 1, {});
        m_entryGrid->setCells(2, 1, {});
    } else if (rows > 2) {
        for (int i = r; i < rows; ++i) {
            m_entryGrid->setCells(1, i, i + 1 < rows ? m_entryGrid->Cells(1, i + 1) : QString());
            m_entryGrid->setCells(2, i, i + 1 < rows ? m_entryGrid->Cells(2, i + 1) : QString());
        }
        m_entryGrid->setGridRowCount(rows - 1);
        m_entryGrid->setRow(1);
    }
    m_entryGrid->setCol(1);
    m_entryGrid->setFocus();
    showCurrentEntry();
    storeGridUnder(m_selection.devType);
}
