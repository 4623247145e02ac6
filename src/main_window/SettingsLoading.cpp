#include "main_window/MainWindow.h"

#include "catalogue/Options.h"
#include "controls/CaptionRows.h"
#include "core/text/AtomicFileReplace.h"
#include "core/ini/SettingsFileProblem.h"
#include "core/text/TextFile.h"
#include "main_window/SettingsFileWatch.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"
#include "picker/QuickPicker.h"
#include "platform/QtTranslations.h"
#include "platform/Services.h"
#include "language/Messages.h"
#include "core/Files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTabWidget>

// Loading the settings: locating the settings and language files, then the
// captions of every page and what each page shows.

namespace {

// The folder a file of this name is looked for in: the current folder, or
// the name's own folder when it has one.
QString folderLookedIn(const QString &name)
{
    return QFileInfo(QDir::current().filePath(toLocalSeparators(name))).absolutePath();
}

// The file's full name; empty, after an error box that names the file and
// says what is wrong with it, when the file cannot be used. A missing file's
// box adds the hint when there is one.
QString locateStartupFile(const QString &what, const QString &name, const QString &missingHint = {})
{
    const QString path = locateFile(name);
    SettingsFileProblem problem =
        settingsFileProblem(path.isEmpty() ? QDir::current().filePath(toLocalSeparators(name)) : path);
    if (!path.isEmpty() && problem == SettingsFileProblem::None)
        return path;
    if (problem == SettingsFileProblem::None)
        problem = SettingsFileProblem::Missing;
    const QString folder = folderLookedIn(name);
    QString reason = problem == SettingsFileProblem::Missing
        ? QStringLiteral("%1 \"%2\" was not found in the folder \"%3\".").arg(what, name, folder)
        : QStringLiteral("%1 \"%2\" in the folder \"%3\" %4.").arg(what, name, folder, describeSettingsFileProblem(problem));
    reason += QStringLiteral("\n\nQuorvel cannot start without it.");
    if (problem == SettingsFileProblem::Missing && !missingHint.isEmpty())
        reason += QStringLiteral("\n\n") + missingHint;
    dialogs().showMessage(MessageKind::Error, reason);
    return {};
}

} // namespace

bool MainWindow::readSettings()
{
    m_loaded.settingsFile =
        locateStartupFile(QStringLiteral("The settings file"), SettingsFileName, m_missingSettingsHint);
    if (m_loaded.settingsFile.isEmpty())
        return false;
    removeStagingLeftovers(resolveLink(QFile::encodeName(m_loaded.settingsFile)));

    // A language file that is gone (a typo, a file deleted) must not keep
    // the program from starting while the English one is there.
    const Options options = readOptions(m_loaded.settingsFile);
    const QString languageFile = options.languageFile;
    const bool replaced =
        !OptionsPage::languageFileUsable(languageFile) && OptionsPage::languageFileUsable(DefaultLanguageFile);
    m_loaded.languageFile =
        locateStartupFile(QStringLiteral("The language file"), replaced ? DefaultLanguageFile : languageFile);
    if (m_loaded.languageFile.isEmpty())
        return false;
    m_loaded.templateFolder = options.templateDir;

    applyCaptions();
    m_optionsPage->applyOptions();
    if (replaced) {
        // Saving the options then stores the file in use.
        m_optionsPage->showLanguageFile(DefaultLanguageFile);
        showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::LanguageFileReplaced, languageFile,
                        DefaultLanguageFile);
    }
    applyHotkeyOption();
    m_templatesPage->load();
    m_fileWatch->watch({m_loaded.settingsFile, m_loaded.languageFile});
    return true;
}

void MainWindow::followFileOnDisk(const QString &file)
{
    // The picker's index follows the settings file in the background;
    // reading is all it does with it: no need to wait for a box.
    if (file == m_loaded.settingsFile && m_picker)
        m_picker->prepare();
    // Not under a question or message box: what the user answers may write
    // the file, and the page is in the middle of a command.
    if (QApplication::activeModalWidget()) {
        m_fileWatch->retryLater(file);
        return;
    }
    if (file == m_loaded.settingsFile)
        m_templatesPage->followSettingsFile();
    if (file == m_loaded.languageFile && isExistingFile(file)) {
        applyCaptions();
        statusBar()->showMessage(languageMessageText(file, Messages::FileChangedOnDisk, file), StatusMessageTimeout);
    }
}

void MainWindow::applyCaptions()
{
    const auto setTabCaption = [this](QWidget *page, const LanguageCaption &caption) {
        m_pages->setTabText(m_pages->indexOf(page), captionText(m_loaded.languageFile, caption));
    };
    useQtTranslations(captionText(m_loaded.languageFile, Captions::Global::Locale));
    applyCaptionRows(this, m_loaded.languageFile, {{"okButton", Captions::Global::OK}, {"helpButton", Captions::Global::Help}});
    setTabCaption(m_templatesPage, Captions::Templates::Caption);
    m_templatesPage->applyCaptions();
    setTabCaption(m_optionsPage, Captions::Options::Caption);
    m_optionsPage->applyCaptions();
    setTabCaption(m_editorPage, Captions::Editor::Caption);
    m_editorPage->applyCaptions();
}
