#include "pages/templates/TemplatesPage.h"

#include "catalogue/DevTypeListModel.h"
#include "catalogue/EntryTableModel.h"
#include "controls/ClickCheckBox.h"
#include "controls/DevTypeList.h"
#include "controls/EntryGrid.h"
#include "pages/SettingsWrites.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

// Undo of the page's changes to the catalogue, and the word for typing into
// the grid when no development type is shown.

void TemplatesPage::recordChange(const QString &what, const QStringList &devTypes, const std::function<void()> &command)
{
    // A command run by another one is part of that one's step.
    if (m_recordingChange) {
        command();
        return;
    }
    const QScopedValueRollback recording(m_recordingChange, true);
    const QString shown = m_selection.devType;
    const CatalogueStore store = catalogue();
    const CatalogueState before = store.state(devTypes);
    command();
    CatalogueState after = store.state(devTypes);
    if (after == before)
        return;
    m_undoSteps.append({what, shown, before, std::move(after)});
    if (m_undoSteps.size() > MaxUndoSteps)
        m_undoSteps.removeFirst();
}

void TemplatesPage::undo()
{
    // What was typed and not yet stored is the last change.
    storeShownDevType();
    if (m_undoSteps.isEmpty()) {
        emit statusMessage(QStringLiteral("Nothing to undo."));
        return;
    }
    const UndoStep &step = m_undoSteps.last();
    if (!m_writes.report(catalogue().undo(step.before, step.after)))
        return;
    // The development type the step took out or changed is shown again,
    // else the one shown before it.
    QString shown = step.shownBefore;
    for (const DevTypeState &devType : step.before.devTypes) {
        if (devType.listed) {
            shown = devType.name;
            break;
        }
    }
    const QString what = step.what;
    m_undoSteps.removeLast();
    showCatalogueWith(shown);
    emit statusMessage(QStringLiteral("Undone: %1").arg(what));
}

void TemplatesPage::showCatalogueWith(const QString &devType)
{
    const CatalogueStore::DevTypeList list = catalogue().devTypeList();
    m_renamedInPlace = false;
    m_filledStandard = list.standard;
    m_selection.devTypeCount = list.count;
    m_devTypes->setNames(list.names);
    const int position = m_devTypes->position(devType);
    m_devTypeList->setSelectedPosition(position);
    if (position >= 0) {
        showListedDevType(position);
    } else {
        // Nothing to show, as after a deletion.
        m_selection.devType.clear();
        m_entryGrid->setEditing(false);
        m_entries->clear();
        m_devTypeNameEdit->clear();
        m_commentEdit->clear();
        m_standardCheckBox->setCheckedByCode(false);
    }
    showCurrentEntry();
}

bool TemplatesPage::eventFilter(QObject *watched, QEvent *event)
{
    // What would open a cell's editor.
    bool opensEditor = false;
    if (event->type() == QEvent::KeyPress && watched == m_entryGrid) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const QString text = key->text();
        opensEditor = key->key() == Qt::Key_F2 || (!text.isEmpty() && text.front().isPrint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        opensEditor = watched == m_entryGrid->viewport();
    }
    if (opensEditor && refuseEntryWithoutDevType())
        return true;
    return QWidget::eventFilter(watched, event);
}
