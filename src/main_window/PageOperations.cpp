/*
 * Passes calls made on the window on to the page that does the work: saveOptions() goes to
 * m_optionsPage, everything else to m_templatesPage. The window adds no checks or state of its own
 * here, so results, side effects and errors are those of the page. Both pages must therefore exist
 * before one of these is called.
 */
#include "main_window/MainWindow.h"

#include "pages/options/OptionsPage.h"

// The pages' operations that start-up, the picker and the tests reach
// through the window.

const CatalogueSelection &MainWindow::selection() const { return m_templatesPage->selection(); }
void MainWindow::fillDevTypeList() { m_templatesPage->fillDevTypeList(); }
void MainWindow::fillEntries() { m_templatesPage->fillEntries(); }
void MainWindow::showDevType(const QString &name) { m_templatesPage->showDevType(name); }
void MainWindow::setUpCatalogueControls() { m_templatesPage->setUpCatalogueControls(); }
void MainWindow::applyStandardMark() { m_templatesPage->applyStandardMark(); }
void MainWindow::showSelectedDevType() { m_templatesPage->showSelectedDevType(); }
int MainWindow::listPositionOf(const QString &name) const { return m_templatesPage->listPositionOf(name); }
int MainWindow::storedDevTypeNumber(const QString &name) const { return m_templatesPage->storedDevTypeNumber(name); }
void MainWindow::showCurrentEntry() { m_templatesPage->showCurrentEntry(); }
void MainWindow::leaveEntryGrid() { m_templatesPage->leaveEntryGrid(); }
void MainWindow::storeGridUnder(const QString &section) { m_templatesPage->storeGridUnder(section); }
void MainWindow::copyToClipboard() { m_templatesPage->copyToClipboard(); }
void MainWindow::ReplaceDialog1Replace(const QString &findText, const QString &replaceText)
{
    m_templatesPage->ReplaceDialog1Replace(findText, replaceText);
}
// The one forwarder whose name differs from its target: it reaches the page's fillWindowList(),
// while refreshWindowList() below is a separate operation.
void MainWindow::listWindows() { m_templatesPage->fillWindowList(); }
void MainWindow::refreshWindowList() { m_templatesPage->refreshWindowList(); }
void MainWindow::pasteIntoChosenWindow() { m_templatesPage->pasteIntoChosenWindow(); }
void MainWindow::saveOptions() { m_optionsPage->saveOptions(); }
