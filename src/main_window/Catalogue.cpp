#include "TfrmTemplates.h"

#include "Characters.h"
#include "ClickCheckBox.h"
#include "RegionalFormats.h"
#include "SortedListBox.h"
#include "StringGrid.h"
#include "IniFile.h"
#include "UMisc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <optional>

// The catalogue view: the list of development types, the grid of the entries
// of the one shown, the caption and the status bar, and the write-back of the
// grid into that development type's section of the settings file.

namespace {

const QString DevTypesSection = QStringLiteral("DevTypes");
const QString NumberKey = QStringLiteral("Number");
const QString StandardKey = QStringLiteral("Standard");
const QString CommentKey = QStringLiteral("Comment");
constexpr qsizetype MaxFileNameLength = 255;

// A "Number" of a section; one written by hand can be absurd. No catalogue
// holds more than MaxCount entries, and a larger count would freeze the
// program filling the list or grid, so the count stops there.
constexpr qint32 MaxCount = 100000;

qint32 readCount(const QString &iniFileName, const QString &section)
{
    return std::min(StrToNum(ReadIniStr(iniFileName, section, NumberKey, {})), MaxCount);
}

// A field shows the start of a text longer than itself, not its end.
void showFromStart(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

QString devTypeKey(qint32 k)
{
    return QStringLiteral("DevType") + NumToStr(k);
}

QString templateKey(qint32 r)
{
    return QStringLiteral("Template") + NumToStr(r);
}

struct TemplateEntry {
    QString type;
    QString file;
};

// An entry is split at its first "#": the type before it, the file name
// (at most 255 characters) after it. Without "#" the whole value is the file.
TemplateEntry splitEntry(const QString &value)
{
    const qsizetype hash = value.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {{}, firstCharacters(value, MaxFileNameLength)};
    return {value.left(hash), firstCharacters(QStringView(value).mid(hash + 1), MaxFileNameLength)};
}

} // namespace

void TfrmTemplates::setUpCatalogueControls()
{
    // The development-type list keeps itself sorted.
    sgTemplateTypes->setColCount(3);
    sgTemplateTypes->setColWidth(0, 20);
    sgTemplateTypes->setColWidth(1, 180);
    sgTemplateTypes->setColWidth(2, 150);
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
    sgTemplateTypes->setTabKeyNavigation(true);
}

void TfrmTemplates::applyStandardMark()
{
    // Only ever ticks; with nothing selected there is no position to match.
    const int position = lbDevTypes->ItemIndex();
    const qint32 standard = StrToNum(ReadIniStr(state.IniFileName, DevTypesSection, StandardKey, QStringLiteral("0")));
    if (position >= 0 && standard == position + 1)
        cbDevTypeStandard->setCheckedByCode(true);
}

void TfrmTemplates::SetDevTypes()
{
    lbDevTypes->clear();
    const qint32 standard = StrToNum(ReadIniStr(state.IniFileName, DevTypesSection, StandardKey, {}));
    state.DevTypeCount = readCount(state.IniFileName, DevTypesSection);
    if (state.DevTypeCount <= 0)
        return;

    QStringList names;
    names.reserve(state.DevTypeCount);
    for (qint32 k = 1; k <= state.DevTypeCount; ++k)
        names.append(ReadIniStr(state.IniFileName, DevTypesSection, devTypeKey(k), {}));
    // The same order as inserting one by one, each after its equals.
    std::stable_sort(names.begin(), names.end(), SortedListBox::lessThan);
    lbDevTypes->addItems(names);

    // A Standard that names no list position selects the first item.
    const int position = standard >= 1 && standard <= lbDevTypes->count() ? standard - 1 : 0;
    lbDevTypes->setItemIndex(position);
    state.ActDevType = lbDevTypes->itemText(position);
    edDevType->setText(state.ActDevType);
    showFromStart(edDevTypeComment, ReadIniStr(state.IniFileName, state.ActDevType, CommentKey, {}));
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
    sgTemplateTypes->setColCount(3);
    const qint32 n = readCount(state.IniFileName, state.ActDevType);
    state.TemplateCount = n;
    if (n <= 0) {
        sgTemplateTypes->setRowCount(2);
        sgTemplateTypes->setCells(1, 1, {});
        sgTemplateTypes->setCells(2, 1, {});
        state.ActTemplateType.clear();
        state.ActTemplateFile.clear();
        return;
    }

    sgTemplateTypes->setRowCount(n + 1);
    for (int r = 1; r < sgTemplateTypes->RowCount(); ++r)
        sgTemplateTypes->setCells(0, r, NumToStr(r));
    for (int r = 1; r < sgTemplateTypes->RowCount(); ++r) {
        const TemplateEntry entry = splitEntry(ReadIniStr(state.IniFileName, state.ActDevType, templateKey(r), {}));
        sgTemplateTypes->setCells(1, r, entry.type);
        sgTemplateTypes->setCells(2, r, entry.file);
    }

    sgTemplateTypes->setRow(1);
    sgTemplateTypes->setCol(1);
    state.ActTemplateType = sgTemplateTypes->Cells(1, 1);
    state.ActTemplateFile = sgTemplateTypes->Cells(2, 1);
    setWindowTitle(QStringLiteral("Quorvel - ") + state.ActDevType + QLatin1Char(':') + state.ActTemplateType
                   + QStringLiteral(" - ") + state.ActTemplateFile);
}

void TfrmTemplates::SetStatusBar()
{
    sbTemplates[0]->setText(state.ActDevType);
    sbTemplates[1]->setText(state.ActTemplateType);
    sbTemplates[2]->setText(QStringLiteral("Quorvel \u00A9 2026 Quorvel developers"));
    sbTemplates[3]->setText(regionalShortDate());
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
    showFromStart(edDevTypeComment, ReadIniStr(state.IniFileName, state.ActDevType, CommentKey, {}));
    const qint32 standard = StrToNum(ReadIniStr(state.IniFileName, DevTypesSection, StandardKey, QStringLiteral("0")));
    cbDevTypeStandard->setCheckedByCode(standard == position + 1);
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
    return GetDevTypeNumber(state.IniFileName, name);
}

int GetDevTypeNumber(const QString &iniFileName, const QString &name)
{
    const qint32 count = readCount(iniFileName, DevTypesSection);
    for (qint32 k = 1; k <= count; ++k) {
        if (ReadIniStr(iniFileName, DevTypesSection, devTypeKey(k), {}) == name)
            return k;
    }
    return 0;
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
    // Without a development type (after a deletion) there is no section to
    // store into; writing one would bring back a section of a deleted name.
    if (section.isEmpty())
        return;

    // What is stored reads back as after deleting Template1 to Template<old
    // Number>, writing Number and then Template<r> for every row with a type.
    // Keys that already read as the grid shows them are left alone, so a grid
    // without changes leaves the file as it is.
    const QString &ini = state.IniFileName;
    const qint32 oldCount = readCount(ini, section);
    const int rows = sgTemplateTypes->RowCount();
    const bool noEntries = rows == 2 && sgTemplateTypes->Cells(1, 1).isEmpty();
    const int newCount = noEntries ? 0 : rows - 1;
    const auto storedRow = [&](qint32 r) { return r <= newCount && !sgTemplateTypes->Cells(1, r).isEmpty(); };

    // Only the keys that change are written, in the order of the steps above.
    struct Change {
        QString key;
        std::optional<QString> value; // none: delete the key
    };
    QList<Change> changes;
    for (qint32 r = 1; r <= oldCount; ++r) {
        if (!storedRow(r) && !ReadIniStr(ini, section, templateKey(r), {}).isEmpty())
            changes.append({templateKey(r), std::nullopt});
    }
    // "Number" counts as it is read everywhere: a missing key is 0 too.
    if (oldCount != newCount)
        changes.append({NumberKey, NumToStr(newCount)});
    for (qint32 r = 1; r <= newCount; ++r) {
        if (!storedRow(r))
            continue;
        const QString type = sgTemplateTypes->Cells(1, r);
        const QString file = sgTemplateTypes->Cells(2, r);
        const QString value = type + QLatin1Char('#') + file;
        const QString old = ReadIniStr(ini, section, templateKey(r), {});
        // An entry that shows as the row does is left alone, also when its
        // file name is longer than the grid shows: nothing of it is lost.
        const TemplateEntry shown = splitEntry(old);
        if (old != value && (shown.type != type || shown.file != file))
            changes.append({templateKey(r), value});
    }
    if (changes.isEmpty())
        return;

    // Several changes go into one replacement of the file (a single one is
    // cheaper written directly).
    std::optional<IniWriteGroup> group;
    if (changes.size() > 1)
        group.emplace(ini);
    for (const Change &change : std::as_const(changes)) {
        if (change.value)
            writeSetting(section, change.key, *change.value);
        else
            deleteSetting(section, change.key);
    }
    // The grouped writes were accepted one by one; replacing the file can
    // still fail (a full disk), and that loses them as a refused write does.
    if (group && !group->commit())
        reportSettingsWrite(false);
}
