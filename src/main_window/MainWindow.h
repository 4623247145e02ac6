#pragma once

#include "catalogue/LoadedSettings.h"
#include "pages/SettingsWrites.h"
#include "pages/templates/TemplatesPage.h"

#include <QMainWindow>
#include <QStringList>

#include <array>

class EditorPage;
class GlobalHotkey;
class HelpViewer;
class OptionsPage;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QuickPicker;
class SettingsFileWatch;
class AboutBox;

// The main window: a frame around the Templates, Options and Editor pages,
// with OK and Help, the status bar, the caption, the window's commands and
// the quick picker's hotkey. It loads the settings; the pages work on what
// it loaded.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // arguments: the command line without the program's own name.
    explicit MainWindow(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The settings as last loaded.
    const LoadedSettings &loaded() const { return m_loaded; }

    // Reads the settings and shows the Templates page with the entry of the
    // command line's AutoCopy, copied with "/c". Returns false when the
    // settings or language file is missing: the program must then end with
    // MissingFileExitStatus.
    bool start();
    // The exit status when the settings or language file is missing, at
    // start or on Reload.
    static constexpr int MissingFileExitStatus = 2;
    // Added to the error about a settings file missing at start: another way
    // to start.
    void setMissingSettingsHint(const QString &hint) { m_missingSettingsHint = hint; }
    // Works on these files from now on, as found by a caller that located
    // them itself (the benchmarks and the tests), without reading them yet.
    void useSettings(const LoadedSettings &settings) { m_loaded = settings; }
    // The command line's AutoCopy selection and its "/c" copy, as start()
    // makes them.
    void applyAutoCopy();
    // The window shown by the Templates page's picture.
    void setAboutBox(AboutBox *about) { m_about = about; }
    QuickPicker *quickPicker();
    GlobalHotkey *globalHotkey() const { return m_hotkey; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // How long a passing note stays in the status bar, in milliseconds.
    static constexpr int StatusMessageTimeout = 5000;

    // --- Loading -------------------------------------------------------------
    // False, after an error box, when the settings or language file is missing.
    bool readSettings();
    // The settings or language file changed on disk: the window shows it as
    // it is now and says so in the status bar.
    void followFileOnDisk(const QString &file);
    // Every caption, in the order of the language file's sections.
    void applyCaptions();

    // --- Caption and status bar ----------------------------------------------
    // The caption of the page shown.
    void showPageCaption();
    // The caption of the Templates page: the entry shown.
    void showTemplatesCaption();
    void updateStatusBar();

    // --- Closing -------------------------------------------------------------
    // OK: closes once unsaved Options edits and editor text are dealt with.
    void askAndClose();
    // Asks about unsaved Options edits, then about unsaved editor text; true
    // when the caller may go on.
    bool askAboutUnsavedWork();
    // Leaving the Options page with unsaved edits asks first; true when
    // the answer keeps the page, which is then shown again.
    bool optionsPageKept();

    // --- Help and the about box ----------------------------------------------
    HelpViewer *helpViewer();
    void showHelpContents();
    // F1: the help topic of the focused control or of its nearest enclosing
    // control with a help context number; nothing when there is none.
    void showHelpForFocus();
    void showAboutBox();

    // --- Ways into the editor from the Templates page ------------------------
    void editChosenTemplate();
    void editSettingsFile();
    // Reads the settings again. When the settings or language file is gone,
    // asks about unsaved editor text and ends the program (exit status 2).
    void reloadSettings();

    // --- Quick picker and its hotkey -----------------------------------------
    // Shows the stored hotkey on the Options page and grabs it; without X11
    // the field is disabled and says why.
    void applyHotkeyOption();
    // Grabs the hotkey given as QKeySequence's portable text; empty turns it
    // off. A hotkey that another program holds is reported once.
    void grabHotkey(const QString &hotkey);

    // --- Building the window -------------------------------------------------
    void createPages();
    void createStatusBar();
    void createCommands();
    void createPopupMenus();
    void connectHandlers();

    QStringList m_arguments;
    LoadedSettings m_loaded;
    QString m_missingSettingsHint;
    SettingsWrites m_writes{m_loaded};
    AboutBox *m_about = nullptr;
    HelpViewer *m_help = nullptr;
    bool m_closeConfirmed = false;
    QWidget *m_shownPage = nullptr;
    GlobalHotkey *m_hotkey = nullptr;
    QuickPicker *m_picker = nullptr;
    SettingsFileWatch *m_fileWatch = nullptr;
    // The hotkey last reported as held by another program.
    QString m_refusedHotkey;

    QTabWidget *m_pages = nullptr;
    TemplatesPage *m_templatesPage = nullptr;
    OptionsPage *m_optionsPage = nullptr;
    EditorPage *m_editorPage = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_helpButton = nullptr;
    std::array<QLabel *, 4> m_statusPanels{};
    QMenu *m_catalogueMenu = nullptr;
};
