#include "main_window/MainWindow.h"

#include "help/HelpContexts.h"
#include "help/HelpViewer.h"
#include "pages/about/AboutBox.h"

#include <QApplication>

// The help document, opened at its contents or at the focused control's
// topic, and the about box.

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
