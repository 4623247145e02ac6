#include "main_window/MainWindow.h"

#include "catalogue/Options.h"
#include "help/HelpContexts.h"
#include "help/HelpViewer.h"
#include "main_window/WindowGeometry.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "pages/about/AboutBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <QTabWidget>

#include <exception>

// Start-up, help, the about box and closing.

bool MainWindow::loadAtStart()
{
    // An error raised by a step is shown like any handler's error; the steps
    // after it are skipped and the window still opens.
    try {
        m_pages->setCurrentWidget(m_templatesPage);
        if (!readSettings())
            return false;
        m_editorPage->clearEditor();
        if (!m_arguments.isEmpty())
            applyAutoCopy();
        onPageChanged();
        m_templatesPage->fillWindowList();
        // Showing the entry also fills the caption and the status bar.
        m_templatesPage->showCurrentEntry();
    } catch (const std::exception &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
    return true;
}

void MainWindow::applyAutoCopy()
{
    // Only a template chosen here is copied: with no development type found,
    // the view holds whatever loading showed, which the user did not ask for.
    if (m_templatesPage->selectAutoCopyEntry(readOptions(m_loaded.settingsFile).autoCopy) && !m_arguments.isEmpty()
        && m_arguments.first() == QLatin1String("/c"))
        m_templatesPage->copyToClipboard();
}

void MainWindow::closeByOk()
{
    if (!confirmUnsavedChanges())
        return;
    // The question has been asked: the window's own close must not ask again.
    m_closeConfirmed = true;
    close();
    m_closeConfirmed = false;
}

bool MainWindow::confirmUnsavedChanges()
{
    return m_optionsPage->askAboutUnsavedEdits() && m_editorPage->confirmUnsavedChanges();
}

bool MainWindow::optionsPageKept()
{
    QWidget *left = m_shownPage;
    m_shownPage = m_pages->currentWidget();
    if (left != m_optionsPage || m_shownPage == m_optionsPage || m_optionsPage->askAboutUnsavedEdits())
        return false;
    const QSignalBlocker quiet(m_pages);
    m_pages->setCurrentWidget(m_optionsPage);
    m_shownPage = m_optionsPage;
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The title bar's close box and Alt+F4 ask about unsaved editor text as
    // the OK button does.
    // Refused until the question allows it, so that an error raised while
    // asking keeps the window open.
    event->ignore();
    if (m_closeConfirmed || confirmUnsavedChanges()) {
        saveWindowGeometry(*this);
        event->accept();
    }
}

HelpViewer *MainWindow::helpViewer()
{
    if (!m_help)
        m_help = new HelpViewer(this);
    return m_help;
}

void MainWindow::showHelpContents()
{
    helpViewer()->showContents();
}

int MainWindow::helpContextOf(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property(HelpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void MainWindow::showHelpForFocus()
{
    const int context = helpContextOf(QApplication::focusWidget());
    if (context != 0)
        helpViewer()->showContext(context);
}

void MainWindow::showAboutBox()
{
    if (!m_about)
        return;
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void MainWindow::setAboutBox(AboutBox *about)
{
    m_about = about;
}
