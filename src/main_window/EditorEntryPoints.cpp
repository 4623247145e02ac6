#include "main_window/TfrmTemplates.h"

#include "pages/editor/EditorPage.h"
#include "catalogue/Options.h"
#include "controls/StringGrid.h"
#include "core/TextFile.h"
#include "UMisc/UMisc.h"

#include <QCoreApplication>
#include <QDir>

// The Templates page's ways into the editor: edit the selected template,
// edit the settings file, and read the settings again.

namespace {

constexpr qint32 SettingsFileMissing = 2;

} // namespace

void TfrmTemplates::bbTemplateEditClick()
{
    if (!FileThere(state.IniFileName)) {
        ShowLangMessage(state.LngFileName, MessageKind::Error, SettingsFileMissing, state.IniFileName, {});
        return;
    }
    if (state.ActTemplateFile.isEmpty())
        return;
    // The file the template view shows, made absolute so that it stays the
    // same file whatever the current folder becomes.
    const QString path = QDir::current().absoluteFilePath(toLocalSeparators(templateFilePath(state.TemplatePath, state.ActTemplateFile)));
    if (tsEditor->MemoOpen(path))
        sgTemplateTypesClick();
}

void TfrmTemplates::bbIniEditClick()
{
    if (!FileThere(state.IniFileName)) {
        ShowLangMessage(state.LngFileName, MessageKind::Error, SettingsFileMissing, state.IniFileName, {});
        return;
    }
    tsEditor->MemoOpen(state.IniFileName);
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
