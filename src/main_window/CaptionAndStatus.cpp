/*
 * Builds the window title from the page on show and fills the four status panels from the template
 * selection. Nothing here follows changes by itself: the title and the panels stay as they are
 * until these methods are called again.
 */
#include "main_window/MainWindow.h"

#include "core/ProgramInfo.h"
#include "main_window/WindowCaption.h"
#include "pages/editor/EditorPage.h"
#include "pages/options/OptionsPage.h"
#include "core/RegionalFormats.h"
#include "language/Messages.h"

#include <QLabel>
#include <QTabWidget>

// The window caption of each page and the status bar.

void MainWindow::showPageCaption()
{
    // A current widget that is none of the three pages leaves the title as it was.
    QWidget *page = m_pages->currentWidget();
    if (page == m_templatesPage) {
        showTemplatesCaption();
    } else if (page == m_optionsPage) {
        setWindowTitle(windowCaption(m_optionsPage->authorName()));
    } else if (page == m_editorPage) {
        const QString &editorFile = m_editorPage->currentFile();
        // Without its message the language file names no file: the caption
        // holds the prefix alone.
        setWindowTitle(windowCaption(
            editorFile.isEmpty() ? languageMessage(m_loaded.languageFile, Messages::NoEditorFileName.number, {}, {}) : editorFile));
    }
}

void MainWindow::showTemplatesCaption()
{
    const CatalogueSelection &shown = m_templatesPage->selection();
    // Development type "Web" with entry "Form" and file "form.txt" gives "Web:Form - form.txt",
    // which windowCaption then turns into the title.
    setWindowTitle(windowCaption(shown.devType + QLatin1Char(':') + shown.entryName + QStringLiteral(" - ")
                                 + shown.entryFile));
}

void MainWindow::updateStatusBar()
{
    // Indexes 0 to 3 are used unchecked, so the four panels must exist before the first call.
    m_statusPanels[0]->setText(m_templatesPage->selection().devType);
    m_statusPanels[1]->setText(m_templatesPage->selection().entryName);
    m_statusPanels[2]->setText(QStringLiteral("Quorvel ") + programCopyright());
    m_statusPanels[3]->setText(regionalShortDate());
}
