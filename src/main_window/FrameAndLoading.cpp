#include "TfrmTemplates.h"

#include "EditorPage.h"
#include "HelpViewer.h"
#include "Services.h"
#include "TfrmAbout.h"
#include "UMisc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <exception>

// Start-up, the window caption per page, help, the about box and closing.

namespace {

const QString CaptionPrefix = QStringLiteral("Quorvel - ");
constexpr qint32 NoEditorFileName = 9;

} // namespace

bool TfrmTemplates::FormCreate()
{
    // An error raised by a step is shown like any handler's error; the steps
    // after it are skipped and the window still opens.
    try {
        pcQuorvel->setCurrentWidget(tsTemplates);
        if (!ReadIni())
            return false;
        tsEditor->clearEditor();
        if (!m_arguments.isEmpty())
            applyAutoCopy();
        pcQuorvelChange();
        GetWindows();
        sgTemplateTypesClick();
        SetStatusBar();
    } catch (const std::exception &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
    return true;
}

void TfrmTemplates::pcQuorvelChange()
{
    QWidget *page = pcQuorvel->currentWidget();
    if (page == tsTemplates) {
        setWindowTitle(CaptionPrefix + state.ActDevType + QLatin1Char(':') + state.ActTemplateType
                       + QStringLiteral(" - ") + state.ActTemplateFile);
    } else if (page == tsOptions) {
        setWindowTitle(CaptionPrefix + edAuthorName->text());
    } else if (page == tsEditor) {
        const QString &memoFile = tsEditor->MemoFileName();
        setWindowTitle(CaptionPrefix
                       + (memoFile.isEmpty() ? GetLangMessage(state.LngFileName, NoEditorFileName, {}, {}) : memoFile));
    }
}

void TfrmTemplates::bbOKClick()
{
    if (!FormCloseQuery())
        return;
    // The question has been asked: the window's own close must not ask again.
    m_closeConfirmed = true;
    close();
    m_closeConfirmed = false;
}

bool TfrmTemplates::FormCloseQuery()
{
    return tsEditor->FormCloseQuery();
}

void TfrmTemplates::closeEvent(QCloseEvent *event)
{
    // The title bar's close box and Alt+F4 ask about unsaved editor text as
    // the OK button does.
    if (m_closeConfirmed || FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

HelpViewer *TfrmTemplates::helpViewer()
{
    if (!m_help)
        m_help = new HelpViewer(this);
    return m_help;
}

void TfrmTemplates::bbHelpClick()
{
    helpViewer()->showContents();
}

int TfrmTemplates::helpContextOf(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property(HelpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void TfrmTemplates::showHelpForFocus()
{
    const int context = helpContextOf(QApplication::focusWidget());
    if (context != 0)
        helpViewer()->showContext(context);
}

void TfrmTemplates::imAboutClick()
{
    if (!m_about)
        return;
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void TfrmTemplates::setAboutBox(TfrmAbout *about)
{
    m_about = about;
}
