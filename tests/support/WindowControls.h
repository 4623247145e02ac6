#pragma once

// The main window's controls, found by their object names as a user's
// script or an accessibility tool would find them.

#include "controls/ClickCheckBox.h"
#include "pages/editor/EditorPage.h"
#include "controls/SortedListBox.h"
#include "controls/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

class WindowControls {
public:
    explicit WindowControls(const QObject *window) : m_window(window) {}

    QTabWidget *pages() const { return find<QTabWidget>(QStringLiteral("pages")); }
    QWidget *templatesPage() const { return find<QWidget>(QStringLiteral("templatesPage")); }
    QWidget *optionsPage() const { return find<QWidget>(QStringLiteral("optionsPage")); }
    QPushButton *okButton() const { return find<QPushButton>(QStringLiteral("okButton")); }
    QPushButton *helpButton() const { return find<QPushButton>(QStringLiteral("helpButton")); }
    QLabel *devTypeLabel() const { return find<QLabel>(QStringLiteral("devTypeLabel")); }
    SortedListBox *devTypeList() const { return find<SortedListBox>(QStringLiteral("devTypeList")); }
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
    StringGrid *entryGrid() const { return find<StringGrid>(QStringLiteral("entryGrid")); }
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
        for (int i = 0; i < devTypeList()->count(); ++i)
            items.append(devTypeList()->itemText(i));
        return items;
    }

    // The grid's data rows as "number|type|file".
    QStringList gridRows() const
    {
        QStringList rows;
        const StringGrid *grid = entryGrid();
        for (int r = 1; r < grid->RowCount(); ++r)
            rows.append(grid->Cells(0, r) + QLatin1Char('|') + grid->Cells(1, r) + QLatin1Char('|') + grid->Cells(2, r));
        return rows;
    }

    // Panel 0 to 3 of the status bar.
    QLabel *statusPanels(int panel) const { return find<QLabel>(QStringLiteral("statusPanel%1").arg(panel)); }

    template <typename Control>
    Control *find(const QString &name) const
    {
        auto *control = m_window->findChild<Control *>(name);
        EXPECT_NE(control, nullptr) << "no control " << name.toStdString();
        return control;
    }

private:
    const QObject *m_window;
};

inline WindowControls ui(const QObject *window)
{
    return WindowControls(window);
}

template <typename Window>
WindowControls ui(const std::unique_ptr<Window> &window)
{
    return WindowControls(window.get());
}

inline WindowControls ui(const QObject &window)
{
    return WindowControls(&window);
}
