#include "pages/templates/TemplatesPage.h"

#include "controls/ClickCheckBox.h"
#include "pages/SettingsWrites.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"
#include "UMisc/LangCaptionTable.h"
#include "UMisc/UMisc.h"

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
    sgTemplateTypes->setGridColCount(3);
    sgTemplateTypes->setColWidth(0, 20);
    sgTemplateTypes->setColWidth(1, 180);
    sgTemplateTypes->setColWidth(2, 150);
    // The type and file columns share what the window's width gives them.
    sgTemplateTypes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    sgTemplateTypes->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    sgTemplateTypes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgTemplateTypes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sgTemplateTypes->setCells(0, 0, GetLangCaption(m_loaded.LngFileName, Cap::Templates::GridColumn1));
    sgTemplateTypes->setCells(1, 0, GetLangCaption(m_loaded.LngFileName, Cap::Templates::GridColumn2));
    sgTemplateTypes->setCells(2, 0, GetLangCaption(m_loaded.LngFileName, Cap::Templates::GridColumn3));
    sgTemplateTypes->setShowGrid(true);
    sgTemplateTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    sgTemplateTypes->setSelectionBehavior(QAbstractItemView::SelectItems);
    sgTemplateTypes->setEditingAllowed(true);
    // Stored, a "#" in a type would split the entry when it is read back.
    sgTemplateTypes->refuseCharacters(1, QStringLiteral("#"));
    sgTemplateTypes->setTabKeyNavigation(true);
}

void TemplatesPage::applyStandardMark()
{
    // Only ever ticks; with nothing selected there is no position to match.
    // The list was just filled from the file, which marks this type: the
    // click would store nothing new, so the box is ticked without it.
    const int position = lbDevTypes->ItemIndex();
    if (position >= 0 && showsStandard(position))
        cbDevTypeStandard->setChecked(true);
}

bool TemplatesPage::showsStandard(int position) const
{
    // "Standard" is a position in the list as the file fills it. The list
    // keeps a renamed item in its old place until it is filled again, and
    // then only the name tells.
    if (m_renamedInPlace)
        return catalogue().standardDevType() == lbDevTypes->itemText(position);
    return catalogue().standard() == position + 1;
}

void TemplatesPage::SetDevTypes()
{
    lbDevTypes->clear();
    m_renamedInPlace = false;
    m_filledStandard = 0;
    const CatalogueStore store = catalogue();
    const CatalogueStore::DevTypeList list = store.devTypeList();
    m_selection.DevTypeCount = list.count;
    if (m_selection.DevTypeCount <= 0)
        return;
    lbDevTypes->addItems(list.names);

    // A Standard that names no list position selects the first item.
    const qint32 standard = list.standard;
    m_filledStandard = standard;
    const int position = standard >= 1 && standard <= lbDevTypes->count() ? standard - 1 : 0;
    lbDevTypes->setItemIndex(position);
    m_selection.ActDevType = lbDevTypes->itemText(position);
    edDevType->setText(m_selection.ActDevType);
    showFromStart(edDevTypeComment, store.comment(m_selection.ActDevType));
}

void TemplatesPage::SetTemplateTypes()
{
    m_selection.TemplateCount = 0;
    mmTemplate->clear();
    m_selection.ActTemplateType.clear();
    m_selection.ActTemplateFile.clear();
    SetStringGrid();
}

void TemplatesPage::showDevType(const QString &name)
{
    m_selection.ActDevType = name;
    SetTemplateTypes();
}

void TemplatesPage::SetStringGrid()
{
    m_selection.TemplateCount = 0;
    // An editor left open would later put its text into the refilled grid.
    sgTemplateTypes->setEditorMode(false);
    sgTemplateTypes->setGridColCount(3);
    const QList<TemplateEntry> entries = catalogue().entries(m_selection.ActDevType);
    m_loadedRows = entries;
    const qint32 n = qint32(entries.size());
    m_selection.TemplateCount = n;
    if (n <= 0) {
        sgTemplateTypes->setGridRowCount(2);
        sgTemplateTypes->setCells(1, 1, {});
        sgTemplateTypes->setCells(2, 1, {});
        m_selection.ActTemplateType.clear();
        m_selection.ActTemplateFile.clear();
        return;
    }

    sgTemplateTypes->setGridRowCount(n + 1);
    QStringList numbers, types, files;
    for (int r = 1; r <= n; ++r) {
        numbers.append(NumToStr(r));
        types.append(entries[r - 1].type);
        files.append(entries[r - 1].file);
    }
    sgTemplateTypes->setColumnCells(0, 1, numbers);
    sgTemplateTypes->setColumnCells(1, 1, types);
    sgTemplateTypes->setColumnCells(2, 1, files);

    sgTemplateTypes->setRow(1);
    sgTemplateTypes->setCol(1);
    m_selection.ActTemplateType = sgTemplateTypes->Cells(1, 1);
    m_selection.ActTemplateFile = sgTemplateTypes->Cells(2, 1);
    emit selectionChanged();
}

void TemplatesPage::lbDevTypesChange()
{
    // Nothing selected (a key pressed in an empty list): nothing to switch to.
    const int position = lbDevTypes->ItemIndex();
    if (position < 0)
        return;
    UpdateIniDevTypeSection(m_selection.ActDevType);
    m_selection.ActDevType = lbDevTypes->itemText(position);
    edDevType->setText(m_selection.ActDevType);
    showFromStart(edDevTypeComment, catalogue().comment(m_selection.ActDevType));
    cbDevTypeStandard->setCheckedByCode(showsStandard(position));
    SetTemplateTypes();
    sgTemplateTypesClick();
}

int TemplatesPage::FindDevType(const QString &name) const
{
    for (int i = 0; i < lbDevTypes->count(); ++i) {
        if (lbDevTypes->itemText(i) == name)
            return i;
    }
    return -1;
}

int TemplatesPage::GetDevTypeIndex(const QString &name) const
{
    return catalogue().devTypeNumber(name);
}

void TemplatesPage::sgTemplateTypesKeyPress(int)
{
    sgTemplateTypes->setEditorMode(sgTemplateTypes->Row() != 0);
}

void TemplatesPage::sgTemplateTypesExit()
{
    m_selection.ActTemplateFile = sgTemplateTypes->Cells(2, sgTemplateTypes->Row());
    UpdateIniDevTypeSection(m_selection.ActDevType);
}

void TemplatesPage::UpdateIniDevTypeSection(const QString &section)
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
    for (int r = 1; r < sgTemplateTypes->RowCount(); ++r)
        rows.append({sgTemplateTypes->Cells(1, r), sgTemplateTypes->Cells(2, r)});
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
    const int index = name.isEmpty() ? -1 : FindDevType(name);
    if (index < 0)
        return false;
    lbDevTypes->setItemIndex(index);
    lbDevTypesChange();
    const qint32 wanted = StrToNum(autoCopy.mid(dot + 1, 255));
    const int lastRow = std::max(1, sgTemplateTypes->RowCount() - 1);
    // Moving the current row raises the grid's click, which shows that entry.
    sgTemplateTypes->setRow(std::clamp<int>(wanted, 1, lastRow));
    return true;
}
