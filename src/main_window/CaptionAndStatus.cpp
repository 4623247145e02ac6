#include "main_window/TfrmTemplates.h"

#include "core/ProgramInfo.h"
#include "main_window/WindowCaption.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"
#include "core/RegionalFormats.h"
#include "UMisc/UMisc.h"

#include <QLabel>
#include <QTabWidget>

// The window caption of each page and the status bar.

void TfrmTemplates::pcQuorvelChange()
{
    QWidget *page = pcQuorvel->currentWidget();
    if (page == tsTemplates) {
        showTemplatesCaption();
    } else if (page == tsOptions) {
        setWindowTitle(windowCaption(tsOptions->authorName()));
    } else if (page == tsEditor) {
        const QString &memoFile = tsEditor->MemoFileName();
        // Without its message the language file names no file: the caption
        // holds the prefix alone.
        setWindowTitle(windowCaption(
            memoFile.isEmpty() ? GetLangMessage(m_loaded.LngFileName, Msg::NoEditorFileName.number, {}, {}) : memoFile));
    }
}

void TfrmTemplates::showTemplatesCaption()
{
    const CatalogueSelection &shown = selection();
    setWindowTitle(windowCaption(shown.ActDevType + QLatin1Char(':') + shown.ActTemplateType + QStringLiteral(" - ")
                                 + shown.ActTemplateFile));
}

void TfrmTemplates::SetStatusBar()
{
    sbTemplates[0]->setText(selection().ActDevType);
    sbTemplates[1]->setText(selection().ActTemplateType);
    sbTemplates[2]->setText(QStringLiteral("Quorvel ") + programCopyright());
    sbTemplates[3]->setText(regionalShortDate());
}
