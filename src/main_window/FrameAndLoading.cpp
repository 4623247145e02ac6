#include "main_window/TfrmTemplates.h"

#include "catalogue/Options.h"
#include "help/HelpContexts.h"
#include "help/HelpViewer.h"
#include "main_window/WindowGeometry.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "UAbout/TfrmAbout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <QTabWidget>

#include <exception>

// Start-up, help, the about box and closing.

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
        tsTemplates->GetWindows();
        // Showing the entry also fills the caption and the status bar.
        tsTemplates->sgTemplateTypesClick();
    } catch (const std::exception &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
    return true;
}

void TfrmTemplates::applyAutoCopy()
{
    // Only a template chosen here is copied: with no development type found,
    // the view holds whatever loading showed, which the user did not ask for.
    if (tsTemplates->selectAutoCopyEntry(readOptions(m_loaded.IniFileName).autoCopy) && !m_arguments.isEmpty()
        && m_arguments.first() == QLatin1String("/c"))
        tsTemplates->bbTemplateToClipboardClick();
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
    return tsOptions->askAboutUnsavedEdits() && tsEditor->FormCloseQuery();
}

bool TfrmTemplates::optionsPageKept()
{
    QWidget *left = m_shownPage;
    m_shownPage = pcQuorvel->currentWidget();
    if (left != tsOptions || m_shownPage == tsOptions || tsOptions->askAboutUnsavedEdits())
        return false;
    const QSignalBlocker quiet(pcQuorvel);
    pcQuorvel->setCurrentWidget(tsOptions);
    m_shownPage = tsOptions;
    return true;
}

void TfrmTemplates::closeEvent(QCloseEvent *event)
{
    // The title bar's close box and Alt+F4 ask about unsaved editor text as
    // the OK button does.
    // Refused until the question allows it, so that an error raised while
    // asking keeps the window open.
    event->ignore();
    if (m_closeConfirmed || FormCloseQuery()) {
        saveWindowGeometry(*this);
        event->accept();
    }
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
