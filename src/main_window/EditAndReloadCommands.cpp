#include "main_window/MainWindow.h"

#include "catalogue/TemplateFile.h"
#include "core/Files.h"
#include "pages/editor/EditorPage.h"
#include "language/Messages.h"

#include <QCoreApplication>

// The Templates page's ways into the editor: edit the chosen template, edit
// the settings file, and read the settings again. Each asks about unsaved
// editor text before it replaces it.

void MainWindow::editChosenTemplate()
{
    if (!isExistingFile(m_loaded.settingsFile)) {
        showLanguageMessage(m_loaded.languageFile, MessageKind::Error, Messages::SettingsFileMissing, m_loaded.settingsFile);
        return;
    }
    // Absolute, so that it stays the same file whatever the current folder
    // becomes.
    const QString path = m_templatesPage->chosenTemplatePath();
    if (leavesTemplateFolder(m_templatesPage->selection().entryFile)) {
        showLanguageMessage(m_loaded.languageFile, MessageKind::Warning, Messages::TemplateOutsideFolder, path);
        return;
    }
    if (path.isEmpty() || !m_editorPage->askAboutUnsavedText())
        return;
    if (m_editorPage->openFile(path))
        m_templatesPage->showCurrentEntry();
}

void MainWindow::editSettingsFile()
{
    if (!isExistingFile(m_loaded.settingsFile)) {
        showLanguageMessage(m_loaded.languageFile, MessageKind::Error, Messages::SettingsFileMissing, m_loaded.settingsFile);
        return;
    }
    if (m_editorPage->askAboutUnsavedText())
        m_editorPage->openFile(m_loaded.settingsFile);
}

void MainWindow::reloadSettings()
{
    if (readSettings())
        return;
    // The settings or language file is gone: the program ends as at start,
    // once unsaved editor text is saved or given up.
    if (!m_editorPage->askAboutUnsavedText())
        return;
    QCoreApplication::exit(MissingFileExitStatus);
}
