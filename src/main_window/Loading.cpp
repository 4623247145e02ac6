#include "main_window/TfrmTemplates.h"

#include "catalogue/Options.h"
#include "controls/CaptionRows.h"
#include "core/AtomicFileReplace.h"
#include "core/SettingsFileProblem.h"
#include "core/TextFile.h"
#include "main_window/SettingsFileWatch.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"
#include "platform/QtTranslations.h"
#include "platform/Services.h"
#include "UMisc/UMisc.h"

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
    const QString path = LocateFile(name);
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

bool TfrmTemplates::ReadIni()
{
    m_loaded.IniFileName =
        locateStartupFile(QStringLiteral("The settings file"), SettingsFileName, m_missingSettingsHint);
    if (m_loaded.IniFileName.isEmpty())
        return false;
    removeStagingLeftovers(resolveLink(QFile::encodeName(m_loaded.IniFileName)));

    // A language file that is gone (a typo, a file deleted) must not keep
    // the program from starting while the English one is there.
    const Options options = readOptions(m_loaded.IniFileName);
    const QString languageFile = options.languageFile;
    const bool replaced =
        !OptionsPage::languageFileUsable(languageFile) && OptionsPage::languageFileUsable(DefaultLanguageFile);
    m_loaded.LngFileName =
        locateStartupFile(QStringLiteral("The language file"), replaced ? DefaultLanguageFile : languageFile);
    if (m_loaded.LngFileName.isEmpty())
        return false;
    m_loaded.TemplatePath = options.templateDir;

    applyCaptions();
    tsOptions->applyOptions();
    if (replaced) {
        // Saving the options then stores the file in use.
        tsOptions->showLanguageFile(DefaultLanguageFile);
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Warning, Msg::LanguageFileReplaced, languageFile,
                        DefaultLanguageFile);
    }
    applyHotkeyOption();
    tsTemplates->load();
    m_fileWatch->watch({m_loaded.IniFileName, m_loaded.LngFileName});
    return true;
}

void TfrmTemplates::followFileOnDisk(const QString &file)
{
    // Reading is all the picker does with it: no need to wait for a box.
    if (file == m_loaded.IniFileName)
        followSettingsFileInPicker();
    // Not under a question or message box: what the user answers may write
    // the file, and the page is in the middle of a command.
    if (QApplication::activeModalWidget()) {
        m_fileWatch->retryLater(file);
        return;
    }
    if (file == m_loaded.IniFileName)
        tsTemplates->followSettingsFile();
    if (file == m_loaded.LngFileName && FileThere(file)) {
        applyCaptions();
        statusBar()->showMessage(langMessageText(file, Msg::FileChangedOnDisk, file), StatusMessageTimeout);
    }
}

// Every caption, in the order of the language file's sections.
void TfrmTemplates::applyCaptions()
{
    const auto setTabCaption = [this](QWidget *page, const LangCaption &caption) {
        pcQuorvel->setTabText(pcQuorvel->indexOf(page), GetLangCaption(m_loaded.LngFileName, caption));
    };
    useQtTranslations(GetLangCaption(m_loaded.LngFileName, Cap::Global::Locale));
    applyCaptionRows(this, m_loaded.LngFileName, {{"bbOK", Cap::Global::OK}, {"bbHelp", Cap::Global::Help}});
    setTabCaption(tsTemplates, Cap::Templates::Caption);
    tsTemplates->applyCaptions();
    setTabCaption(tsOptions, Cap::Options::Caption);
    tsOptions->applyCaptions();
    setTabCaption(tsEditor, Cap::Editor::Caption);
    tsEditor->applyCaptions(m_loaded.LngFileName);
}
