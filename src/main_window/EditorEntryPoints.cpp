#include "main_window/TfrmTemplates.h"

#include "catalogue/TemplateFile.h"
#include "core/Files.h"
#include "pages/editor/EditorPage.h"
#include "UMisc/UMisc.h"

#include <QCoreApplication>

// The Templates page's ways into the editor: edit the chosen template, edit
// the settings file, and read the settings again. Each asks about unsaved
// editor text before it replaces it.

void TfrmTemplates::bbTemplateEditClick()
{
    if (!FileThere(m_loaded.IniFileName)) {
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Error, Msg::SettingsFileMissing, m_loaded.IniFileName);
        return;
    }
    // Absolute, so that it stays the same file whatever the current folder
    // becomes.
    const QString path = tsTemplates->chosenTemplatePath();
    if (leavesTemplateFolder(tsTemplates->selection().ActTemplateFile)) {
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Warning, Msg::TemplateOutsideFolder, path);
        return;
    }
    if (path.isEmpty() || !tsEditor->FormCloseQuery())
        return;
    if (tsEditor->MemoOpen(path))
        tsTemplates->sgTemplateTypesClick();
}

void TfrmTemplates::bbIniEditClick()
{
    if (!FileThere(m_loaded.IniFileName)) {
        ShowLangMessage(m_loaded.LngFileName, MessageKind::Error, Msg::SettingsFileMissing, m_loaded.IniFileName);
        return;
    }
    if (tsEditor->FormCloseQuery())
        tsEditor->MemoOpen(m_loaded.IniFileName);
}

void TfrmTemplates::bbIniReloadClick()
{
    if (ReadIni())
        return;
    // The settings or language file is gone: the program ends as at start,
    // once unsaved editor text is saved or given up.
    if (!tsEditor->FormCloseQuery())
        return;
    QCoreApplication::exit(MissingFileExitStatus);
}
