#include "main_window/MainWindow.h"

#include "catalogue/Options.h"
#include "main_window/WindowGeometry.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QCloseEvent>
#include <QSignalBlocker>
#include <QTabWidget>

#include <exception>

// Start-up and closing, and the question about unsaved work on the way.

bool MainWindow::start()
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
        showPageCaption();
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

void MainWindow::askAndClose()
{
    if (!askAboutUnsavedWork())
        return;
    // The question has been asked: the window's own close must not ask again.
    m_closeConfirmed = true;
    close();
    m_closeConfirmed = false;
}

bool MainWindow::askAboutUnsavedWork()
{
    return m_optionsPage->askAboutUnsavedEdits() && m_editorPage->askAboutUnsavedText();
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
    // The title bar's close box and Alt+F4 ask about unsaved work as the OK
    // button does.
    // Refused until the question allows it, so that an error raised while
    // asking keeps the window open.
    event->ignore();
    if (m_closeConfirmed || askAboutUnsavedWork()) {
        saveWindowGeometry(*this);
        event->accept();
    }
}
