#include "pages/templates/TemplatesPage.h"

#include "catalogue/DevTypeListModel.h"
#include "catalogue/EntryTableModel.h"
#include "controls/ClickCheckBox.h"
#include "controls/DevTypeList.h"
#include "controls/EntryGrid.h"
#include "language/Messages.h"
#include "pages/SettingsWrites.h"

#include <QLineEdit>

// Adding, renaming, copying and deleting development types, marking the
// standard one, and adding, storing and deleting template entries.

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
    const DevTypeNameRule rule = devTypeNameRuleBroken(name, m_devTypes->names(), renaming, &twin);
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
    if (name.isEmpty() || m_devTypes->position(name) >= 0 || refuseDevTypeName(name))
        return;
    // The list shows what the file holds: a refused name is not listed.
    if (m_writes.report(catalogue().addDevType(name)))
        m_devTypes->addSorted(name);
}

void TemplatesPage::renameDevType()
{
    const int position = m_devTypeList->selectedPosition();
    if (position < 0)
        return;
    const QString oldName = m_devTypes->name(position);
    const QString newName = m_devTypeNameEdit->text();
    // The name as it is: the edited comment is what there is to store.
    if (newName == oldName) {
        m_writes.report(catalogue().storeComment(oldName, m_commentEdit->text()));
        return;
    }
    if (newName.isEmpty() || catalogue().devTypeNumber(oldName) == 0 || m_devTypes->position(newName) >= 0
        || refuseDevTypeName(newName, oldName))
        return;
    // The grid's changes move with the entries.
    if (!storeEntries() || !m_writes.report(catalogue().renameDevType(oldName, newName, m_commentEdit->text())))
        return;
    m_devTypes->rename(position, newName);
    m_renamedInPlace = true;
    m_selection.devType = newName;
}

void TemplatesPage::copyDevType()
{
    const QString name = m_devTypeNameEdit->text();
    if (name.isEmpty())
        return;
    const bool listed = m_devTypes->position(name) >= 0;
    if (!listed && refuseDevTypeName(name))
        return;
    if (!m_writes.report(catalogue().copyDevType(name, m_entries->rows(), m_commentEdit->text())))
        return;
    if (!listed)
        m_devTypes->addSorted(name);
    // Selected from here, without the switch: the grid now belongs to the
    // copy and is neither stored under the type it came from nor reloaded.
    m_devTypeList->setSelectedPosition(m_devTypes->position(name));
    m_selection.devType = name;
    m_entries->markStored();
    // The mark belongs to the development type now selected.
    m_standardCheckBox->setCheckedByCode(catalogue().standardDevType() == name);
}

void TemplatesPage::deleteDevType()
{
    const QString name = m_selection.devType;
    const int position = m_devTypeList->selectedPosition();
    if (name.isEmpty() || position < 0 || !m_writes.report(catalogue().deleteDevType(name)))
        return;
    m_devTypes->remove(position);
    m_entries->clear();
    // No development type is shown now; the next switch stores nothing.
    m_selection.devType.clear();
    m_standardCheckBox->setCheckedByCode(false);
}

void TemplatesPage::toggleStandard()
{
    const int position = m_devTypeList->selectedPosition();
    if (m_standardCheckBox->isChecked() && position >= 0)
        m_writes.report(catalogue().setStandardDevType(m_devTypes->name(position)));
}

void TemplatesPage::addEntry()
{
    // A grid without entries holds one blank row, which takes the new entry.
    if (!m_entries->entry(0).type.isEmpty())
        m_entries->appendBlankRow();
    m_entryGrid->setCurrentCell(m_entries->rowCount() - 1, EntryTableModel::TypeColumn);
    showCurrentEntry();
    m_entryGrid->setFocus();
    m_entryGrid->setEditing(true);
}

void TemplatesPage::deleteEntry()
{
    m_entries->removeEntry(m_entryGrid->currentRow());
    m_entryGrid->setCurrentCell(0, EntryTableModel::TypeColumn);
    m_entryGrid->setFocus();
    showCurrentEntry();
    storeEntries();
}
