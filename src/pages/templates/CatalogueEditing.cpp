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
    // What was typed for the development type shown stays with it; rows
    // refused before are tried again, as for any command.
    if (!storeEntries() || !storeShownDevType())
        return;
    WriteResult result = WriteResult::Unchanged;
    recordChange(QStringLiteral("adding the development type \"%1\"").arg(name), {name},
                 [&] { result = catalogue().addDevType(name); });
    // The list shows what the file holds: a refused name is not listed.
    if (!m_writes.report(result))
        return;
    // The new one is shown, ready for its comment and entries.
    const int position = m_devTypes->addSorted(name);
    m_devTypeList->setSelectedPosition(position);
    showListedDevType(position);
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
        WriteResult result = WriteResult::Unchanged;
        recordChange(QStringLiteral("changing the comment of \"%1\"").arg(oldName), {oldName},
                     [&] { result = catalogue().storeComment(oldName, m_commentEdit->text()); });
        if (m_writes.report(result))
            m_commentEdit->setModified(false);
        return;
    }
    if (newName.isEmpty() || catalogue().devTypeNumber(oldName) == 0 || m_devTypes->position(newName) >= 0
        || refuseDevTypeName(newName, oldName))
        return;
    bool renamed = false;
    recordChange(QStringLiteral("renaming the development type \"%1\" to \"%2\"").arg(oldName, newName),
                 {oldName, newName}, [&] {
                     // The grid's changes move with the entries.
                     renamed = storeEntries()
                         && m_writes.report(catalogue().renameDevType(oldName, newName, m_commentEdit->text()));
                 });
    if (!renamed)
        return;
    m_devTypes->rename(position, newName);
    m_renamedInPlace = true;
    m_selection.devType = newName;
    m_commentEdit->setModified(false);
}

void TemplatesPage::copyDevType()
{
    const QString name = m_devTypeNameEdit->text();
    if (name.isEmpty())
        return;
    const bool listed = m_devTypes->position(name) >= 0;
    if (!listed && refuseDevTypeName(name))
        return;
    WriteResult result = WriteResult::Unchanged;
    recordChange(QStringLiteral("copying to the development type \"%1\"").arg(name), {name},
                 [&] { result = catalogue().copyDevType(name, m_entries->rows(), m_commentEdit->text()); });
    if (!m_writes.report(result))
        return;
    if (!listed)
        m_devTypes->addSorted(name);
    // Selected from here, without the switch: the grid now belongs to the
    // copy and is neither stored under the type it came from nor reloaded.
    m_devTypeList->setSelectedPosition(m_devTypes->position(name));
    m_selection.devType = name;
    m_entries->markStored();
    m_commentEdit->setModified(false);
    // The mark belongs to the development type now selected.
    m_standardCheckBox->setCheckedByCode(catalogue().standardDevType() == name);
}

void TemplatesPage::deleteDevType()
{
    const QString name = m_selection.devType;
    const int position = m_devTypeList->selectedPosition();
    if (name.isEmpty() || position < 0)
        return;
    WriteResult result = WriteResult::Unchanged;
    recordChange(QStringLiteral("deleting the development type \"%1\"").arg(name), {name},
                 [&] { result = catalogue().deleteDevType(name); });
    if (!m_writes.report(result))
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
    if (!m_standardCheckBox->isChecked() || position < 0)
        return;
    const QString name = m_devTypes->name(position);
    WriteResult result = WriteResult::Unchanged;
    recordChange(QStringLiteral("marking \"%1\" as the standard development type").arg(name), {},
                 [&] { result = catalogue().setStandardDevType(name); });
    m_writes.report(result);
}

void TemplatesPage::addEntry()
{
    if (refuseEntryWithoutDevType())
        return;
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

bool TemplatesPage::refuseEntryWithoutDevType()
{
    if (!m_selection.devType.isEmpty())
        return false;
    emit statusMessage(QStringLiteral("Add or choose a development type first: its entries are stored with it."));
    return true;
}
