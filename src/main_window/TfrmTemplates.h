#pragma once

#include "AppState.h"
#include "Desktop.h"

#include <QMainWindow>
#include <QStringList>

#include <array>

class ClickCheckBox;
class EditorPage;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class SortedListBox;
class StringGrid;
class TfrmAbout;
class HelpViewer;

// The main window: the catalogue, the options and the editor on three pages.
// Its handlers are defined in one file per subsystem.
class TfrmTemplates : public QMainWindow {
    Q_OBJECT
public:
    // arguments: the command line without the program's own name.
    explicit TfrmTemplates(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TfrmTemplates() override;

    AppState state;

    // --- Frame and loading --------------------------------------------------
    // Returns false when the settings or language file is missing: the
    // program must then end (exit status 2).
    bool FormCreate();
    bool ReadIni();
    void pcQuorvelChange();
    void bbOKClick();
    bool FormCloseQuery();
    void bbHelpClick();
    void imAboutClick();
    void setAboutBox(TfrmAbout *about);
    // F1: the help topic of the focused control or of its nearest enclosing
    // control with a help context number; nothing when there is none.
    void showHelpForFocus();
    // The help context number of the widget or its nearest enclosing widget
    // that has one (property HelpContextProperty); 0 when none has.
    static int helpContextOf(const QWidget *widget);
    static constexpr const char *HelpContextProperty = "helpContext";
    HelpViewer *helpViewer();

    // --- Catalogue ----------------------------------------------------------
    void SetDevTypes();
    void SetTemplateTypes();
    void SetStringGrid();
    void SetStatusBar();
    void lbDevTypesChange();
    int FindDevType(const QString &name) const;
    int GetDevTypeIndex(const QString &name) const;
    void sgTemplateTypesKeyPress(int key);
    void sgTemplateTypesExit();
    void UpdateIniDevTypeSection(const QString &section);
    // Steps of ReadIni that belong to the catalogue: the list and grid set-up
    // (grid columns, widths, title cells, options) and the standard mark.
    void setUpCatalogueControls();
    void applyStandardMark();

    // --- Template output ----------------------------------------------------
    void sgTemplateTypesClick();
    void ReplaceDialog1Replace(const QString &findText, const QString &replaceText);
    void bbTemplateToClipboardClick();
    // The command line's AutoCopy selection and "/c" copy of FormCreate.
    void applyAutoCopy();

    // --- Window list --------------------------------------------------------
    void GetWindows();
    void GetWindowProc(WindowHandle window);
    void bbRefreshWindowsListClick();
    void bbTemplateToActiveWindowClick();

    // --- Options page -------------------------------------------------------
    void bbSaveOptionsClick();

    // --- Ways into the editor from the Templates page --------------------------
    void bbTemplateEditClick();
    void bbIniEditClick();
    // Reads the settings again. When the settings or language file is gone,
    // asks about unsaved editor text and ends the program (exit status 2).
    void bbIniReloadClick();

    // Settings writes of the handlers: a refused write is reported once
    // (message 16) instead of being lost silently.
    bool writeSetting(const QString &section, const QString &key, const QString &value);
    bool deleteSetting(const QString &section, const QString &key);
    // Reports the outcome of any settings write (message 16 on the first
    // refusal since the last accepted write) and returns it.
    bool reportSettingsWrite(bool accepted);

    // --- Controls, under their established names ----------------------------
    QTabWidget *pcQuorvel = nullptr;
    QWidget *tsTemplates = nullptr;
    QWidget *tsOptions = nullptr;
    EditorPage *tsEditor = nullptr;
    QPushButton *bbOK = nullptr;
    QPushButton *bbHelp = nullptr;
    std::array<QLabel *, 4> sbTemplates{};

    // Templates page
    QLabel *lblDevType = nullptr;
    SortedListBox *lbDevTypes = nullptr;
    QLineEdit *edDevType = nullptr;
    ClickCheckBox *cbDevTypeStandard = nullptr;
    QLabel *lblDevTypeComment = nullptr;
    QLineEdit *edDevTypeComment = nullptr;
    QLabel *lblIniFile = nullptr;
    QPushButton *bbIniEdit = nullptr;
    QPushButton *bbIniReload = nullptr;
    QLabel *imAbout = nullptr;
    QPushButton *bbAddDT = nullptr;
    QPushButton *bbUpdateDT = nullptr;
    QPushButton *bbCopyDT = nullptr;
    QPushButton *bbDeleteDT = nullptr;
    QLabel *lblTemplateType = nullptr;
    QLabel *lblTemplateInfo = nullptr;
    StringGrid *sgTemplateTypes = nullptr;
    QPushButton *bbAddTT = nullptr;
    QPushButton *bbUpdateTT = nullptr;
    QPushButton *bbDeleteTT = nullptr;
    QLabel *lblTemplateCopy = nullptr;
    QPushButton *bbTemplateToClipboard = nullptr;
    QPushButton *bbTemplateToActiveWindow = nullptr;
    QComboBox *cbWindowsList = nullptr;
    QPushButton *bbRefreshWindowsList = nullptr;
    QLabel *lblWindowsList = nullptr;
    QPushButton *bbTemplateEdit = nullptr;
    QPlainTextEdit *mmTemplate = nullptr;

    // Options page
    QLabel *lblAuthor = nullptr;
    QLabel *lblAuthorName = nullptr;
    QLabel *lblAuthorEMail = nullptr;
    QLabel *lblAuthorWebSite = nullptr;
    QLabel *lblVarious = nullptr;
    QLabel *lblTemplateDir = nullptr;
    QLabel *lblLanguageFile = nullptr;
    QLineEdit *edAuthorName = nullptr;
    QLineEdit *edAuthorEMail = nullptr;
    QLineEdit *edAuthorWebSite = nullptr;
    QLineEdit *edTemplateDir = nullptr;
    QLineEdit *edLanguageFile = nullptr;
    QCheckBox *cbReplaceAuthorInfo = nullptr;
    QPushButton *bbSaveOptions = nullptr;

    // Popup menus
    QMenu *pmEditor = nullptr;
    QMenu *pmTemplates = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createTemplatesPage();
    void createOptionsPage();
    void createEditorPage();
    void createPopupMenus();
    void connectHandlers();

    QStringList m_arguments;
    TfrmAbout *m_about = nullptr;
    HelpViewer *m_help = nullptr;
    bool m_closeConfirmed = false;
};

// The number k of the first "DevType" + k of the settings file that holds name; 0 if none.
int GetDevTypeNumber(const QString &iniFileName, const QString &name);
