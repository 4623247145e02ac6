#include "pages/templates/TemplatesPage.h"

#include "controls/ClickCheckBox.h"
#include "pages/SettingsWrites.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "language/CaptionTable.h"
#include "core/Numbers.h"

#include <QHeaderView>
#include <QLabel>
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

void TemplatesPage::setUpCatalogueControls()
{
    // The development-type list keeps itself sorted.
    m_entryGrid->setGridColCount(3);
    m_entryGrid->setColWidth(0, 20);
    m_entryGrid->setColWidth(1, 180);
    m_entryGrid->setColWidth(2, 150);
    // The type and file columns share what the window's width gives them.
    m_entryGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_entryGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_entryGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_entryGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_entryGrid->setCells(0, 0, captionText(m_loaded.languageFile, Captions::Templates::GridColumn1));
    m_entryGrid->setCells(1, 0, captionText(m_loaded.languageFile, Captions::Templates::GridColumn2));
    m_entryGrid->setCells(2, 0, captionText(m_loaded.languageFile, Captions::Templates::GridColumn3));
    m_entryGrid->setShowGrid(true);
    m_entryGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entryGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_entryGrid->setEditingAllowed(true);
    // Stored, a "#" in a type would split the entry when it is read back.
    m_entryGrid->refuseCharacters(1, QStringLiteral("#"));
    m_entryGrid->setTabKeyNavigation(true);
}

void TemplatesPage::applyStandardMark()
{
    // Only ever ticks; with nothing selected there is no position to match.
    // The list was just filled from the file, which marks this type: the
    // click would store nothing new, so the box is ticked without it.
    const int position = m_devTypeList->selectedPosition();
    if (position >= 0 && showsStandard(position))
        m_standardCheckBox->setChecked(true);
}

bool TemplatesPage::showsStandard(int position) const
{
    // "Standard" is a position in the list as the file fills it. The list
    // keeps a renamed item in its old place until it is filled again, and
    // then only the name tells.
    if (m_renamedInPlace)
        return catalogue().standardDevType() == m_devTypeList->itemText(position);
    return catalogue().standard() == position + 1;
}

void TemplatesPage::fillDevTypeList()
{
    m_devTypeList->clear();
    m_renamedInPlace = false;
    m_filledStandard = 0;
    const CatalogueStore store = catalogue();
    const CatalogueStore::DevTypeList list = store.devTypeList();
    m_selection.devTypeCount = list.count;
    if (m_selection.devTypeCount <= 0)
        return;
    m_devTypeList->addItems(list.names);

    // A Standard that names no list position selects the first item.
    const qint32 standard = list.standard;
    m_filledStandard = standard;
    const int position = standard >= 1 && standard <= m_devTypeList->count() ? standard - 1 : 0;
    m_devTypeList->setSelectedPosition(position);
    m_selection.devType = m_devTypeList->itemText(position);
    m_devTypeNameEdit->setText(m_selection.devType);
    showFromStart(m_commentEdit, store.comment(m_selection.devType));
}

void TemplatesPage::fillEntries()
{
    m_selection.entryCount = 0;
    m_templateView->clear();
    m_selection.entryName.clear();
    m_selection.entryFile.clear();
    fillEntryGrid();
}

void TemplatesPage::showDevType(const QString &name)
{
    m_selection.devType = name;
    fillEntries();
}

void TemplatesPage::fillEntryGrid()
{
    m_selection.entryCount = 0;
    // An editor left open would later put its text into the refilled grid.
    m_entryGrid->setEditorMode(false);
    m_entryGrid->setGridColCount(3);
    const QList<TemplateEntry> entries = catalogue().entries(m_selection.devType);
    m_loadedRows = entries;
    const qint32 n = qint32(entries.size());
    m_selection.entryCount = n;
    if (n <= 0) {
        m_entryGrid->setGridRowCount(2);
        m_entryGrid->setCells(1, 1, {});
        m_entryGrid->setCells(2, 1, {});
        m_selection.entryName.clear();
        m_selection.entryFile.clear();
        return;
    }

    m_entryGrid->setGridRowCount(n + 1);
    QStringList numbers, types, files;
    for (int r = 1; r <= n; ++r) {
        numbers.append(decimalText(r));
        types.append(entries[r - 1].type);
        files.append(entries[r - 1].file);
    }
    m_entryGrid->setColumnCells(0, 1, numbers);
    m_entryGrid->setColumnCells(1, 1, types);
    m_entryGrid->setColumnCells(2, 1, files);

    m_entryGrid->setRow(1);
    m_entryGrid->setCol(1);
    m_selection.entryName = m_entryGrid->Cells(1, 1);
    m_selection.entryFile = m_entryGrid->Cells(2, 1);
    emit selectionChanged();
}

void TemplatesPage::showSelectedDevType()
{
    // Nothing selected (a key pressed in an empty list): nothing to switch to.
    const int position = m_devTypeList->selectedPosition();
    if (position < 0)
        return;
    storeGridUnder(m_selection.devType);
    m_selection.devType = m_devTypeList->itemText(position);
    m_devTypeNameEdit->setText(m_selection.devType);
    showFromStart(m_commentEdit, catalogue().comment(m_selection.devType));
    m_standardCheckBox->setCheckedByCode(showsStandard(position));
    fillEntries();
    showCurrentEntry();
}

int TemplatesPage::listPositionOf(const QString &name) const
{
    for (int i = 0; i < m_devTypeList->count(); ++i) {
        if (m_devTypeList->itemText(i) == name)
            return i;
    }
    return -1;
}

int TemplatesPage::storedDevTypeNumber(const QString &name) const
{
    return catalogue().devTypeNumber(name);
}

void TemplatesPage::onGridKey(int)
{
    m_entryGrid->setEditorMode(m_entryGrid->Row() != 0);
}

void TemplatesPage::leaveEntryGrid()
{
    m_selection.entryFile = m_entryGrid->Cells(2, m_entryGrid->Row());
    storeGridUnder(m_selection.devType);
}

void TemplatesPage::storeGridUnder(const QString &section)
{
    storeGrid(section);
}

bool TemplatesPage::storeGrid(const QString &section)
{
    const QList<TemplateEntry> rows = gridRows();
    const WriteResult result = catalogue().storeEntries(section, m_loadedRows, rows);
    if (result != WriteResult::Refused)
        m_loadedRows = rows;
    return m_writes.report(result);
}

QList<TemplateEntry> TemplatesPage::gridRows() const
{
    QList<TemplateEntry> rows;
    for (int r = 1; r < m_entryGrid->RowCount(); ++r)
        rows.append({m_entryGrid->Cells(1, r), m_entryGrid->Cells(2, r)});
    return rows;
}

bool TemplatesPage::selectAutoCopyEntry(const QString &autoCopy)
{
    if (autoCopy.isEmpty())
        return false;
    const qsizetype dot = autoCopy.indexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? QString() : autoCopy.left(dot);
    // An empty name names no development type, even where the list holds an
    // empty item.
    const int index = name.isEmpty() ? -1 : listPositionOf(name);
    if (index < 0)
        return false;
    m_devTypeList->setSelectedPosition(index);
    showSelectedDevType();
    const qint32 wanted = leadingNumber(autoCopy.mid(dot + 1, 255));
    const int lastRow = std::max(1, m_entryGrid->RowCount() - 1);
    // Moving the current row raises the grid's click, which shows that entry.
    m_entryGrid->setRow(std::clamp<int>(wanted, 1, lastRow));
    return true;
}
