/*
 * Gives tests typed access to the controls of a window and a few compound actions on them. A test
 * wraps its window with ui(); the accessors go through find(), which searches the window's object
 * tree afresh on each call and reports a missing control as a test failure. The reading helpers
 * take their text from the models behind the list and the grid, while the clicking helpers send
 * mouse events to the views, so a test can act through the view and check through the model.
 */
#pragma once

// The main window's controls, found by their object names as a user's
// script or an accessibility tool would find them.

#include "catalogue/EntryTableModel.h"
#include "controls/ClickCheckBox.h"
#include "controls/DevTypeList.h"
#include "controls/EntryGrid.h"
#include "pages/editor/EditorPage.h"
#include "pages/templates/TemplatesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Holds nothing but a borrowed pointer, so it is cheap to make for a single expression and to
// copy. The window must outlive it.
class WindowControls {
public:
    explicit WindowControls(const QObject *window) : m_window(window) {}

    // The accessors tie an object name to a control type. Renaming an object in the window still
    // compiles and shows up as a failed lookup when a test runs, so the name has to be changed
    // here as well.
    QTabWidget *pages() const { return find<QTabWidget>(QStringLiteral("pages")); }
    TemplatesPage *templatesPage() const { return find<TemplatesPage>(QStringLiteral("templatesPage")); }
    // findChild also accepts classes derived from the type asked for, so QWidget finds the page
    // whatever its own class is.
    QWidget *optionsPage() const { return find<QWidget>(QStringLiteral("optionsPage")); }
    QPushButton *okButton() const { return find<QPushButton>(QStringLiteral("okButton")); }
    QPushButton *helpButton() const { return find<QPushButton>(QStringLiteral("helpButton")); }
    QLabel *devTypeLabel() const { return find<QLabel>(QStringLiteral("devTypeLabel")); }
    DevTypeList *devTypeList() const { return find<DevTypeList>(QStringLiteral("devTypeList")); }
    QLineEdit *devTypeNameEdit() const { return find<QLineEdit>(QStringLiteral("devTypeNameEdit")); }
    ClickCheckBox *standardCheckBox() const { return find<ClickCheckBox>(QStringLiteral("standardCheckBox")); }
    QLabel *commentLabel() const { return find<QLabel>(QStringLiteral("commentLabel")); }
    QLineEdit *commentEdit() const { return find<QLineEdit>(QStringLiteral("commentEdit")); }
    QLabel *settingsFileLabel() const { return find<QLabel>(QStringLiteral("settingsFileLabel")); }
    QPushButton *editSettingsButton() const { return find<QPushButton>(QStringLiteral("editSettingsButton")); }
    QPushButton *reloadButton() const { return find<QPushButton>(QStringLiteral("reloadButton")); }
    QLabel *aboutPicture() const { return find<QLabel>(QStringLiteral("aboutPicture")); }
    QPushButton *addDevTypeButton() const { return find<QPushButton>(QStringLiteral("addDevTypeButton")); }
    QPushButton *renameDevTypeButton() const { return find<QPushButton>(QStringLiteral("renameDevTypeButton")); }
    QPushButton *copyDevTypeButton() const { return find<QPushButton>(QStringLiteral("copyDevTypeButton")); }
    QPushButton *deleteDevTypeButton() const { return find<QPushButton>(QStringLiteral("deleteDevTypeButton")); }
    QLabel *entriesLabel() const { return find<QLabel>(QStringLiteral("entriesLabel")); }
    QLabel *entryInfoLabel() const { return find<QLabel>(QStringLiteral("entryInfoLabel")); }
    EntryGrid *entryGrid() const { return find<EntryGrid>(QStringLiteral("entryGrid")); }
    QPushButton *addEntryButton() const { return find<QPushButton>(QStringLiteral("addEntryButton")); }
    QPushButton *storeEntriesButton() const { return find<QPushButton>(QStringLiteral("storeEntriesButton")); }
    QPushButton *deleteEntryButton() const { return find<QPushButton>(QStringLiteral("deleteEntryButton")); }
    QLabel *sendToLabel() const { return find<QLabel>(QStringLiteral("sendToLabel")); }
    QPushButton *clipboardButton() const { return find<QPushButton>(QStringLiteral("clipboardButton")); }
    QPushButton *pasteButton() const { return find<QPushButton>(QStringLiteral("pasteButton")); }
    QComboBox *windowList() const { return find<QComboBox>(QStringLiteral("windowList")); }
    QPushButton *refreshWindowsButton() const { return find<QPushButton>(QStringLiteral("refreshWindowsButton")); }
    QLabel *windowListLabel() const { return find<QLabel>(QStringLiteral("windowListLabel")); }
    QPushButton *editTemplateButton() const { return find<QPushButton>(QStringLiteral("editTemplateButton")); }
    QPlainTextEdit *templateView() const { return find<QPlainTextEdit>(QStringLiteral("templateView")); }
    QLabel *authorLabel() const { return find<QLabel>(QStringLiteral("authorLabel")); }
    QLabel *nameLabel() const { return find<QLabel>(QStringLiteral("nameLabel")); }
    QLabel *emailLabel() const { return find<QLabel>(QStringLiteral("emailLabel")); }
    QLabel *webSiteLabel() const { return find<QLabel>(QStringLiteral("webSiteLabel")); }
    QLabel *variousLabel() const { return find<QLabel>(QStringLiteral("variousLabel")); }
    QLabel *templateFolderLabel() const { return find<QLabel>(QStringLiteral("templateFolderLabel")); }
    QLabel *languageFileLabel() const { return find<QLabel>(QStringLiteral("languageFileLabel")); }
    QLineEdit *nameEdit() const { return find<QLineEdit>(QStringLiteral("nameEdit")); }
    QLineEdit *emailEdit() const { return find<QLineEdit>(QStringLiteral("emailEdit")); }
    QLineEdit *webSiteEdit() const { return find<QLineEdit>(QStringLiteral("webSiteEdit")); }
    QLineEdit *templateFolderEdit() const { return find<QLineEdit>(QStringLiteral("templateFolderEdit")); }
    QLineEdit *languageFileEdit() const { return find<QLineEdit>(QStringLiteral("languageFileEdit")); }
    QCheckBox *replaceAuthorInfoCheckBox() const { return find<QCheckBox>(QStringLiteral("replaceAuthorInfoCheckBox")); }
    QCheckBox *keepPasteOnClipboardCheckBox() const { return find<QCheckBox>(QStringLiteral("keepPasteOnClipboardCheckBox")); }
    QPushButton *saveOptionsButton() const { return find<QPushButton>(QStringLiteral("saveOptionsButton")); }
    QPlainTextEdit *editorText() const { return find<QPlainTextEdit>(QStringLiteral("editorText")); }
    QCheckBox *modifiedCheckBox() const { return find<QCheckBox>(QStringLiteral("modifiedCheckBox")); }
    QLabel *caretPositionLabel() const { return find<QLabel>(QStringLiteral("caretPositionLabel")); }
    QLabel *fileLabel() const { return find<QLabel>(QStringLiteral("fileLabel")); }
    QPushButton *newButton() const { return find<QPushButton>(QStringLiteral("newButton")); }
    QPushButton *openButton() const { return find<QPushButton>(QStringLiteral("openButton")); }
    QPushButton *saveButton() const { return find<QPushButton>(QStringLiteral("saveButton")); }
    QPushButton *saveAsButton() const { return find<QPushButton>(QStringLiteral("saveAsButton")); }
    QPushButton *printButton() const { return find<QPushButton>(QStringLiteral("printButton")); }
    QPushButton *printSetupButton() const { return find<QPushButton>(QStringLiteral("printSetupButton")); }
    QLabel *findLabel() const { return find<QLabel>(QStringLiteral("findLabel")); }
    QPushButton *findButton() const { return find<QPushButton>(QStringLiteral("findButton")); }
    QLineEdit *findEdit() const { return find<QLineEdit>(QStringLiteral("findEdit")); }
    QLabel *replaceLabel() const { return find<QLabel>(QStringLiteral("replaceLabel")); }
    QPushButton *replaceButton() const { return find<QPushButton>(QStringLiteral("replaceButton")); }
    QLineEdit *replaceEdit() const { return find<QLineEdit>(QStringLiteral("replaceEdit")); }
    QMenu *editorMenu() const { return find<QMenu>(QStringLiteral("editorMenu")); }
    QMenu *catalogueMenu() const { return find<QMenu>(QStringLiteral("catalogueMenu")); }

    EditorPage *editorPage() const { return find<EditorPage>(QStringLiteral("editorPage")); }

    // The development types in the list's order.
    QStringList listItems() const
    {
        QStringList items;
        // Reading the model instead of the view includes the items that are scrolled out of sight.
        const QAbstractItemModel *names = devTypeList()->model();
        for (int i = 0; i < names->rowCount(); ++i)
            items.append(names->index(i, 0).data().toString());
        return items;
    }

    // The text of the selected list item; empty when none is selected.
    QString selectedItem() const
    {
        const int position = devTypeList()->selectedPosition();
        // A negative position means no selection. value() returns an empty string for a position
        // past the end, where indexing would be an error.
        return position < 0 ? QString() : listItems().value(position);
    }

    // Clicks the list's item at the position, as the user does.
    void chooseDevType(int position) const
    {
        DevTypeList *list = devTypeList();
        const QModelIndex item = list->model()->index(position, 0);
        // The item is scrolled into view first, because visualRect() is relative to the visible
        // part and a click outside it would miss the item. That is also why the click goes to the
        // viewport and not to the list itself.
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    }

    // The grid's rows as "number|type|file".
    QStringList gridRows() const
    {
        // A row whose header reads 1, with type Greeting and file greeting.txt, becomes
        // "1|Greeting|greeting.txt". The number is the vertical header's text, not the row index,
        // which counts from 0.
        QStringList rows;
        const QAbstractItemModel *entries = entryGrid()->model();
        for (int r = 0; r < entries->rowCount(); ++r)
            rows.append(entries->headerData(r, Qt::Vertical).toString() + QLatin1Char('|') + cell(r, 0)
                        + QLatin1Char('|') + cell(r, 1));
        return rows;
    }

    // The grid's cell, rows and columns counted from 0.
    QString cell(int row, int column) const { return entryGrid()->model()->index(row, column).data().toString(); }
    int gridRowCount() const { return entryGrid()->model()->rowCount(); }

    // Puts the text into the cell, as its editor does while the user types.
    void setCell(int row, int column, const QString &text) const
    {
        QAbstractItemModel *entries = entryGrid()->model();
        // setData() is called with its default role, EditRole, the one an item editor writes with.
        // A refused change is recorded as a failure, but the test goes on.
        EXPECT_TRUE(entries->setData(entries->index(row, column), text));
    }

    // The grid holds these entries (type, file) as typed in, not yet stored.
    void typeEntries(const QList<TemplateEntry> &entries) const
    {
        // The generic model interface has no removeEntry() or appendBlankRow(), so the grid's
        // model is needed as its concrete class; the cast gives null if the grid shows another
        // kind of model.
        auto *model = qobject_cast<EntryTableModel *>(entryGrid()->model());
        // ASSERT_NE returns from this helper alone, which is why the helper must return void. The
        // calling test continues after the recorded failure.
        ASSERT_NE(model, nullptr);
        // Surplus rows go from the end, so the remaining ones keep their indexes: with 4 rows and
        // 2 entries, rows 3 and 2 are removed. The lower limit of 1 leaves one row even for an
        // empty list. The type is spelled out for std::max because size() and the literal 1 have
        // different types.
        while (model->rowCount() > std::max<qsizetype>(entries.size(), 1))
            model->removeEntry(model->rowCount() - 1);
        // At most one of the two loops does any work. With 1 row and 3 entries, two blank rows are
        // added, so that the loop below finds a row for each entry.
        while (model->rowCount() < entries.size())
            model->appendBlankRow();
        // Going through setCell() checks each change, so an entry the model refuses is reported at
        // the cell concerned.
        for (int r = 0; r < entries.size(); ++r) {
            setCell(r, EntryTableModel::TypeColumn, entries[r].type);
            setCell(r, EntryTableModel::FileColumn, entries[r].file);
        }
    }

    // Clicks the grid's cell, as the user does.
    void clickCell(int row, int column) const
    {
        EntryGrid *grid = entryGrid();
        const QModelIndex cell = grid->model()->index(row, column);
        // As in chooseDevType(), the cell has to be visible before its rectangle is taken, and the
        // click is given in viewport coordinates.
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }

    // Panel 0 to 3 of the status bar.
    QLabel *statusPanels(int panel) const { return find<QLabel>(QStringLiteral("statusPanel%1").arg(panel)); }

    // Searches all levels below the window, not the window itself, and needs both the name and the
    // type to match: a control of the right name but another class counts as missing. EXPECT_NE is
    // used because the ASSERT macros cannot stand in a function that returns a value. So after a
    // failure null is returned, and a caller that may go on must check for it.
    template <typename Control>
    Control *find(const QString &name) const
    {
        auto *control = m_window->findChild<Control *>(name);
        EXPECT_NE(control, nullptr) << "no control " << name.toStdString();
        return control;
    }

private:
    // Not owned, and searched again on each lookup, so controls created after the wrapper are
    // found too.
    const QObject *m_window;
};

// The pointer must not be null: find() uses it without a check.
inline WindowControls ui(const QObject *window)
{
    return WindowControls(window);
}

// A template, since a unique_ptr to a window class is not a unique_ptr to QObject. The window
// stays owned by the caller's pointer, and resetting that pointer leaves the wrapper dangling.
template <typename Window>
WindowControls ui(const std::unique_ptr<Window> &window)
{
    return WindowControls(window.get());
}

// Serves callers that hold the window by reference, such as selectSentTemplate(). The address is
// kept, so the window must not be a temporary that ends before the wrapper.
inline WindowControls ui(const QObject &window)
{
    return WindowControls(&window);
}
