#include "main_window/TfrmTemplates.h"

#include "pages/editor/EditorPage.h"
#include "core/ProgramInfo.h"
#include "platform/RegionalFormats.h"
#include "UMisc/UMisc.h"
#include "main_window/WindowCaption.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

// The window caption of each page and the status bar.

namespace {
constexpr qint32 NoEditorFileName = 9;
}

void TfrmTemplates::pcQuorvelChange()
{
    QWidget *page = pcQuorvel->currentWidget();
    if (page == tsTemplates) {
        showTemplatesCaption();
    } else if (page == tsOptions) {
        setWindowTitle(windowCaption(edAuthorName->text()));
    } else if (page == tsEditor) {
        const QString &memoFile = tsEditor->MemoFileName();
        setWindowTitle(windowCaption(memoFile.isEmpty() ? GetLangMessage(state.LngFileName, NoEditorFileName, {}, {})
                                                        : memoFile));
    }
}

void TfrmTemplates::showTemplatesCaption()
{
    setWindowTitle(windowCaption(state.ActDevType + QLatin1Char(':') + state.ActTemplateType + QStringLiteral(" - ")
                                 + state.ActTemplateFile));
}

void TfrmTemplates::SetStatusBar()
{
    sbTemplates[0]->setText(state.ActDevType);
    sbTemplates[1]->setText(state.ActTemplateType);
    sbTemplates[2]->setText(QStringLiteral("Quorvel ") + programCopyright());
    sbTemplates[3]->setText(regionalShortDate());
}
