#include "pages/templates/TemplatesPage.h"

#include "catalogue/DevTypeListModel.h"
#include "catalogue/EntryTableModel.h"
#include "controls/ClickCheckBox.h"
#include "controls/DevTypeList.h"
#include "controls/EntryGrid.h"
#include "core/Numbers.h"
#include "pages/SettingsWrites.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

// The catalogue view: the list of development types, the grid of the entries
// of the one shown, and the write-back of the grid into that development
// type's section of the settings file.

namespace {

// A field shows the start of a text longer than itself, not its end.
void showFromStart(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

} // namespace

void TemplatesPage::setUpEntryGrid()
{
    m_entryGrid->setModel(m_entries);
    m_entryGrid->setNumberColumnWidth(20);
    m_entryGrid->setColumnWidth(EntryTableModel::TypeColumn, 180);
    m_entryGrid->setColumnWidth(EntryTableModel::FileColumn, 150);
    // The type and file columns share what the window's width gives them.
    m_entryGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_entryGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_entryGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_entryGrid->setEditingAllowed(true);
    // Stored, a "#" in a type would split the entry when it is read back.
    m_entryGrid->refuseCharacters(EntryTableModel::TypeColumn, QStringLiteral("#"));
    m_entryGrid->setTabKeyNavigation(true);
}

bool TemplatesPage::showsStandard(int position) const
{
    // "Standard" is a position in the list as the file fills it. The list
    // keeps a renamed item in its old place until it is filled again, and
    // then only the name tells.
    if (m_renamedInPlace)
        return catalogue().standardDevType() == m_devTypes->name(position);
    return catalogue().standard() == position + 1;
}

void TemplatesPage::loadDevTypes()
{
    m_renamedInPlace = false;
    m_filledStandard = 0;
    const CatalogueStore store = catalogue();
    const CatalogueStore::DevTypeList list = store.devTypeList();
    m_selection.devTypeCount = list.count;
    m_devTypes->setNames(m_selection.devTypeCount > 0 ? list.names : QStringList());
    if (m_selection.devTypeCount <= 0) {
        m_selection.devType.clear();
        return;
    }

    // A Standard that names no list position selects the first item.
    const qint32 standard = list.standard;
    m_filledStandard = standard;
    const int position = standard >= 1 && standard <= m_devTypes->rowCount() ? standard - 1 : 0;
    m_devTypeList->setSelectedPosition(position);
    m_selection.devType = m_devTypes->name(position);
    m_devTypeNameEdit->setText(m_selection.devType);
    showFromStart(m_commentEdit, store.comment(m_selection.devType));
}

void TemplatesPage::showDevType(const QString &name)
{
    m_selection.devType = name;
    m_templateView->clear();
    loadEntries();
}

void TemplatesPage::loadEntries()
{
    // An editor left open would later put its text into the refilled grid.
    m_entryGrid->setEditing(false);
    const QList<TemplateEntry> entries = catalogue().entries(m_selection.devType);
    m_entries->setEntries(entries);
    m_refusedRows.reset();
    m_selection.entryCount = qint32(entries.size());
    m_entryGrid->setCurrentCell(0, EntryTableModel::TypeColumn);
    m_selection.entryName = m_entries->entry(0).type;
    m_selection.entryFile = m_entries->entry(0).file;
    if (!entries.isEmpty())
        emit selectionChanged();
}

bool TemplatesPage::switchToSelectedDevType()
{
    // Nothing selected (a key pressed in an empty list): nothing to switch to.
    const int position = m_devTypeList->selectedPosition();
    if (position < 0)
        return false;
    storeShownDevType();
    showListedDevType(position);
    return true;
}

void TemplatesPage::showListedDevType(int position)
{
    m_selection.devType = m_devTypes->name(position);
    m_devTypeNameEdit->setText(m_selection.devType);
    showFromStart(m_commentEdit, catalogue().comment(m_selection.devType));
    m_standardCheckBox->setCheckedByCode(showsStandard(position));
    m_templateView->clear();
    loadEntries();
}

void TemplatesPage::showSelectedDevType()
{
    if (switchToSelectedDevType())
        showCurrentEntry();
}

void TemplatesPage::leaveEntryGrid()
{
    m_selection.entryFile = m_entries->entry(m_entryGrid->currentRow()).file;
    storeTypedEntries();
}

namespace {

// How many entries the rows show: one row without a type shows none.
qsizetype entriesShown(const QList<TemplateEntry> &rows)
{
    return rows.size() == 1 && rows.first().type.isEmpty() && rows.first().file.isEmpty() ? 0 : rows.size();
}

QString entriesChange(const QString &devType, const QList<TemplateEntry> &stored, const QList<TemplateEntry> &rows)
{
    const qsizetype before = entriesShown(stored);
    const qsizetype after = entriesShown(rows);
    const QString what = after < before   ? QStringLiteral("deleting an entry of \"%1\"")
                         : after > before ? QStringLiteral("adding an entry to \"%1\"")
                                          : QStringLiteral("changing the entries of \"%1\"");
    return what.arg(devType);
}

} // namespace

bool TemplatesPage::storeEntries()
{
    const QList<TemplateEntry> rows = m_entries->rows();
    const QList<TemplateEntry> stored = m_entries->storedRows();
    if (m_selection.devType.isEmpty() || rows == stored) {
        m_entries->markStored();
        return true;
    }
    WriteResult result = WriteResult::Unchanged;
    recordChange(entriesChange(m_selection.devType, stored, rows), {m_selection.devType},
                 [&] { result = catalogue().storeEntries(m_selection.devType, stored, rows); });
    if (result == WriteResult::Refused) {
        m_refusedRows = rows;
    } else {
        m_entries->markStored();
        m_refusedRows.reset();
    }
    return m_writes.report(result);
}

bool TemplatesPage::storeTypedEntries()
{
    if (m_refusedRows && *m_refusedRows == m_entries->rows())
        return false;
    return storeEntries();
}

bool TemplatesPage::storeShownDevType()
{
    if (!storeTypedEntries())
        return false;
    if (m_selection.devType.isEmpty() || !m_commentEdit->isModified())
        return true;
    // Tried once: a refused comment is reported once.
    m_commentEdit->setModified(false);
    WriteResult result = WriteResult::Unchanged;
    recordChange(QStringLiteral("changing the comment of \"%1\"").arg(m_selection.devType), {m_selection.devType},
                 [&] { result = catalogue().storeComment(m_selection.devType, m_commentEdit->text()); });
    return m_writes.report(result);
}

bool TemplatesPage::selectAutoCopyEntry(const QString &autoCopy)
{
    if (autoCopy.isEmpty())
        return false;
    const qsizetype dot = autoCopy.indexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? QString() : autoCopy.left(dot);
    // An empty name names no development type, even where the list holds an
    // empty item.
    const int position = name.isEmpty() ? -1 : m_devTypes->position(name);
    if (position < 0)
        return false;
    m_devTypeList->setSelectedPosition(position);
    switchToSelectedDevType();
    // Rows count from 1 on the command line, as the grid numbers them.
    const qint32 wanted = leadingNumber(autoCopy.mid(dot + 1, 255));
    m_entryGrid->setCurrentCell(std::max(wanted, 1) - 1, m_entryGrid->currentColumn());
    showCurrentEntry();
    return true;
}
