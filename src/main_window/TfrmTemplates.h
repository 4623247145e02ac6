#pragma once

#include "main_window/AppState.h"
#include "catalogue/CatalogueStore.h"
#include "platform/Desktop.h"

#include <QMainWindow>
#include <QStringList>

#include <array>

enum class MessageKind;
class ClickCheckBox;
class GlobalHotkey;
class QKeySequenceEdit;
class QuickPicker;
class QAction;
class EditorPage;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class SortedListBox;
class StringGrid;
class TfrmAbout;
class HelpViewer;

// The main window: the catalogue, the options and the editor on three pages.
// Its handlers are public operations, defined in one file per subsystem; its
// controls are private and reached by their object names.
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
    // The exit status when the settings or language file is missing, at
    // start or on Reload.
    static constexpr int MissingFileExitStatus = 2;
    bool ReadIni();
    void pcQuorvelChange();
    void bbOKClick();
    bool FormCloseQuery();
    void bbHelpClick();
    void imAboutClick();
    void setAboutBox(TfrmAbout *about);
    // The command line's AutoCopy selection and "/c" copy of FormCreate.
    void applyAutoCopy();
    // F1: the help topic of the focused control or of its nearest enclosing
    // control with a help context number; nothing when there is none.
    void showHelpForFocus();
    // The help context number of the widget or its nearest enclosing widget
    // that has one (property HelpContextProperty); 0 when none has.
    static int helpContextOf(const QWidget *widget);
    static constexpr const char *HelpContextProperty = "helpContext";
    HelpViewer *helpViewer();

    // --- Catalogue view -----------------------------------------------------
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

    // --- Catalogue editing --------------------------------------------------
    void AddDT();
    void UpdateDT();
    void CopyDT();
    void DeleteDT();
    void cbDevTypeStandardClick();
    void AddTT();
    void UpdateTT();
    void DeleteTT();

    // --- Template output ----------------------------------------------------
    void sgTemplateTypesClick();
    void ReplaceDialog1Replace(const QString &findText, const QString &replaceText);
    void bbTemplateToClipboardClick();

    // --- Window list --------------------------------------------------------
    void GetWindows();
    void GetWindowProc(WindowHandle window);
    void bbRefreshWindowsListClick();
    void bbTemplateToActiveWindowClick();

    // --- Options page -------------------------------------------------------
    void bbSaveOptionsClick();

    // --- Quick picker and its hotkey -------------------------------------------
    // Shows the stored hotkey on the Options page and grabs it; without X11
    // the field is disabled and says why.
    void applyHotkeyOption();
    // Grabs the hotkey given as QKeySequence's portable text; empty turns it
    // off. A hotkey that another program holds is reported once.
    void grabHotkey(const QString &hotkey);
    QuickPicker *quickPicker();
    GlobalHotkey *globalHotkey() const { return m_hotkey; }

    // --- Ways into the editor from the Templates page --------------------------
    void bbTemplateEditClick();
    void bbIniEditClick();
    // Reads the settings again. When the settings or language file is gone,
    // asks about unsaved editor text and ends the program (exit status 2).
    void bbIniReloadClick();

    // Reports the outcome of a settings write (message 16 on the first
    // refusal since the last accepted write) and returns it.
    bool reportSettingsWrite(bool accepted);
    void reportSettingsWrite(WriteResult result);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createTemplatesPage();
    void createOptionsPage();
    void createEditorPage();
    void createHotkeyField();
    void createCommands();
    void createPopupMenus();
    void connectHandlers();
    void applyCaptions();
    void applyOptions();
    // Whether start-up could read a language file of this name.
    static bool languageFileUsable(const QString &name);
    // A numbered message of the language file; the English text when the
    // file does not hold it.
    void showLangMessageOr(MessageKind kind, qint32 number, const QString &englishText, const QString &arg1,
                           const QString &arg2 = {});
    // The settings file's catalogue, as the settings are loaded now.
    CatalogueStore catalogue() const { return CatalogueStore(state.IniFileName); }
    QStringList listedDevTypes() const;
    // Shows message 17 and returns true when name cannot be a development
    // type's name (renaming: the name it replaces).
    bool refuseDevTypeName(const QString &name, const QString &renaming = {});
    // The grid's data rows, as the write-back stores them.
    QList<TemplateEntry> gridRows() const;
    // The caption of the Templates page: the entry shown.
    void showTemplatesCaption();

    QStringList m_arguments;
    TfrmAbout *m_about = nullptr;
    HelpViewer *m_help = nullptr;
    bool m_closeConfirmed = false;
    // A send to another window is under way (it may wait for that window).
    bool m_sendingToWindow = false;
    GlobalHotkey *m_hotkey = nullptr;
    QuickPicker *m_picker = nullptr;
    // The hotkey last reported as held by another program.
    QString m_refusedHotkey;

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
    QLabel *lblHotkey = nullptr;
    QKeySequenceEdit *edHotkey = nullptr;
    QLabel *lblHotkeyHint = nullptr;

    // Popup menu of the Templates page
    QMenu *pmTemplates = nullptr;
};
