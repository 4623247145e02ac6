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

    QTabWidget *pcQuorvel() const { return find<QTabWidget>(QStringLiteral("pcQuorvel")); }
    QWidget *tsTemplates() const { return find<QWidget>(QStringLiteral("tsTemplates")); }
    QWidget *tsOptions() const { return find<QWidget>(QStringLiteral("tsOptions")); }
    QWidget *tsEditor() const { return find<QWidget>(QStringLiteral("tsEditor")); }
    QPushButton *bbOK() const { return find<QPushButton>(QStringLiteral("bbOK")); }
    QPushButton *bbHelp() const { return find<QPushButton>(QStringLiteral("bbHelp")); }
    QLabel *lblDevType() const { return find<QLabel>(QStringLiteral("lblDevType")); }
    SortedListBox *lbDevTypes() const { return find<SortedListBox>(QStringLiteral("lbDevTypes")); }
    QLineEdit *edDevType() const { return find<QLineEdit>(QStringLiteral("edDevType")); }
    ClickCheckBox *cbDevTypeStandard() const { return find<ClickCheckBox>(QStringLiteral("cbDevTypeStandard")); }
    QLabel *lblDevTypeComment() const { return find<QLabel>(QStringLiteral("lblDevTypeComment")); }
    QLineEdit *edDevTypeComment() const { return find<QLineEdit>(QStringLiteral("edDevTypeComment")); }
    QLabel *lblIniFile() const { return find<QLabel>(QStringLiteral("lblIniFile")); }
    QPushButton *bbIniEdit() const { return find<QPushButton>(QStringLiteral("bbIniEdit")); }
    QPushButton *bbIniReload() const { return find<QPushButton>(QStringLiteral("bbIniReload")); }
    QLabel *imAbout() const { return find<QLabel>(QStringLiteral("imAbout")); }
    QPushButton *bbAddDT() const { return find<QPushButton>(QStringLiteral("bbAddDT")); }
    QPushButton *bbUpdateDT() const { return find<QPushButton>(QStringLiteral("bbUpdateDT")); }
    QPushButton *bbCopyDT() const { return find<QPushButton>(QStringLiteral("bbCopyDT")); }
    QPushButton *bbDeleteDT() const { return find<QPushButton>(QStringLiteral("bbDeleteDT")); }
    QLabel *lblTemplateType() const { return find<QLabel>(QStringLiteral("lblTemplateType")); }
    QLabel *lblTemplateInfo() const { return find<QLabel>(QStringLiteral("lblTemplateInfo")); }
    StringGrid *sgTemplateTypes() const { return find<StringGrid>(QStringLiteral("sgTemplateTypes")); }
    QPushButton *bbAddTT() const { return find<QPushButton>(QStringLiteral("bbAddTT")); }
    QPushButton *bbUpdateTT() const { return find<QPushButton>(QStringLiteral("bbUpdateTT")); }
    QPushButton *bbDeleteTT() const { return find<QPushButton>(QStringLiteral("bbDeleteTT")); }
    QLabel *lblTemplateCopy() const { return find<QLabel>(QStringLiteral("lblTemplateCopy")); }
    QPushButton *bbTemplateToClipboard() const { return find<QPushButton>(QStringLiteral("bbTemplateToClipboard")); }
    QPushButton *bbTemplateToActiveWindow() const { return find<QPushButton>(QStringLiteral("bbTemplateToActiveWindow")); }
    QComboBox *cbWindowsList() const { return find<QComboBox>(QStringLiteral("cbWindowsList")); }
    QPushButton *bbRefreshWindowsList() const { return find<QPushButton>(QStringLiteral("bbRefreshWindowsList")); }
    QLabel *lblWindowsList() const { return find<QLabel>(QStringLiteral("lblWindowsList")); }
    QPushButton *bbTemplateEdit() const { return find<QPushButton>(QStringLiteral("bbTemplateEdit")); }
    QPlainTextEdit *mmTemplate() const { return find<QPlainTextEdit>(QStringLiteral("mmTemplate")); }
    QLabel *lblAuthor() const { return find<QLabel>(QStringLiteral("lblAuthor")); }
    QLabel *lblAuthorName() const { return find<QLabel>(QStringLiteral("lblAuthorName")); }
    QLabel *lblAuthorEMail() const { return find<QLabel>(QStringLiteral("lblAuthorEMail")); }
    QLabel *lblAuthorWebSite() const { return find<QLabel>(QStringLiteral("lblAuthorWebSite")); }
    QLabel *lblVarious() const { return find<QLabel>(QStringLiteral("lblVarious")); }
    QLabel *lblTemplateDir() const { return find<QLabel>(QStringLiteral("lblTemplateDir")); }
    QLabel *lblLanguageFile() const { return find<QLabel>(QStringLiteral("lblLanguageFile")); }
    QLineEdit *edAuthorName() const { return find<QLineEdit>(QStringLiteral("edAuthorName")); }
    QLineEdit *edAuthorEMail() const { return find<QLineEdit>(QStringLiteral("edAuthorEMail")); }
    QLineEdit *edAuthorWebSite() const { return find<QLineEdit>(QStringLiteral("edAuthorWebSite")); }
    QLineEdit *edTemplateDir() const { return find<QLineEdit>(QStringLiteral("edTemplateDir")); }
    QLineEdit *edLanguageFile() const { return find<QLineEdit>(QStringLiteral("edLanguageFile")); }
    QCheckBox *cbReplaceAuthorInfo() const { return find<QCheckBox>(QStringLiteral("cbReplaceAuthorInfo")); }
    QCheckBox *cbKeepPasteOnClipboard() const { return find<QCheckBox>(QStringLiteral("cbKeepPasteOnClipboard")); }
    QPushButton *bbSaveOptions() const { return find<QPushButton>(QStringLiteral("bbSaveOptions")); }
    QPlainTextEdit *Memo1() const { return find<QPlainTextEdit>(QStringLiteral("Memo1")); }
    QCheckBox *cbMemoFModified() const { return find<QCheckBox>(QStringLiteral("cbMemoFModified")); }
    QLabel *lblCurPos() const { return find<QLabel>(QStringLiteral("lblCurPos")); }
    QLabel *lblMemoFile() const { return find<QLabel>(QStringLiteral("lblMemoFile")); }
    QPushButton *bbMemoNew() const { return find<QPushButton>(QStringLiteral("bbMemoNew")); }
    QPushButton *bbMemoOpen() const { return find<QPushButton>(QStringLiteral("bbMemoOpen")); }
    QPushButton *bbMemoSave() const { return find<QPushButton>(QStringLiteral("bbMemoSave")); }
    QPushButton *bbMemoSaveAs() const { return find<QPushButton>(QStringLiteral("bbMemoSaveAs")); }
    QPushButton *bbMemoPrint() const { return find<QPushButton>(QStringLiteral("bbMemoPrint")); }
    QPushButton *bbMemoPrintSetup() const { return find<QPushButton>(QStringLiteral("bbMemoPrintSetup")); }
    QLabel *lblMemoFind() const { return find<QLabel>(QStringLiteral("lblMemoFind")); }
    QPushButton *bbMemoFind() const { return find<QPushButton>(QStringLiteral("bbMemoFind")); }
    QLineEdit *edMemoFind() const { return find<QLineEdit>(QStringLiteral("edMemoFind")); }
    QLabel *lblMemoReplace() const { return find<QLabel>(QStringLiteral("lblMemoReplace")); }
    QPushButton *bbMemoReplace() const { return find<QPushButton>(QStringLiteral("bbMemoReplace")); }
    QLineEdit *edMemoReplace() const { return find<QLineEdit>(QStringLiteral("edMemoReplace")); }
    QMenu *pmEditor() const { return find<QMenu>(QStringLiteral("pmEditor")); }
    QMenu *pmTemplates() const { return find<QMenu>(QStringLiteral("pmTemplates")); }

    EditorPage *editorPage() const { return find<EditorPage>(QStringLiteral("tsEditor")); }

    // The development types in the list's order.
    QStringList listItems() const
    {
        QStringList items;
        for (int i = 0; i < lbDevTypes()->count(); ++i)
            items.append(lbDevTypes()->itemText(i));
        return items;
    }

    // The grid's data rows as "number|type|file".
    QStringList gridRows() const
    {
        QStringList rows;
        const StringGrid *grid = sgTemplateTypes();
        for (int r = 1; r < grid->RowCount(); ++r)
            rows.append(grid->Cells(0, r) + QLatin1Char('|') + grid->Cells(1, r) + QLatin1Char('|') + grid->Cells(2, r));
        return rows;
    }

    // Panel 0 to 3 of the status bar.
    QLabel *sbTemplates(int panel) const { return find<QLabel>(QStringLiteral("sbTemplatesPanel%1").arg(panel)); }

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
