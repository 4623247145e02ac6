#include "pages/templates/TemplatesPage.h"

#include "catalogue/EntryTableModel.h"
#include "controls/EntryGrid.h"
#include "core/Numbers.h"
#include "core/RegionalFormats.h"
#include "language/Messages.h"
#include "paste/PasteMessages.h"
#include "platform/Services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

// Showing the chosen template with its placeholders filled in, and copying
// it to the clipboard.

void TemplatesPage::showCurrentEntry()
{
    takeChosenFromGrid();
    showEntry(renderChosenEntryText());
}

void TemplatesPage::takeChosenFromGrid()
{
    // The label counts rows and columns from 1, as the grid numbers its rows.
    const int row = std::max(m_entryGrid->currentRow(), 0);
    const int column = std::max(m_entryGrid->currentColumn(), 0);
    m_entryInfoLabel->setText(decimalText(column + 1) + QLatin1Char('/') + decimalText(row + 1) + QStringLiteral(" (")
                              + decimalText(m_entries->rowCount()) + QLatin1Char(')'));
    const TemplateEntry entry = m_entries->entry(row);
    m_selection.entryName = entry.type;
    m_selection.entryFile = entry.file;
    emit selectionChanged();
}

EntryText TemplatesPage::renderChosenEntryText()
{
    const EntryText entry = renderEntry(m_loaded, m_selection.entryFile, regionalShortDate(), regionalLongTime());
    emit templateRendered();
    return entry;
}

void TemplatesPage::showEntry(const EntryText &entry)
{
    // The placeholder names what is missing; it is no part of the text, so
    // nothing of it is copied or pasted.
    m_templateView->setPlaceholderText(QString());
    if (entry.ok()) {
        m_templateView->setPlainText(entry.text);
        return;
    }
    // The view would otherwise go on showing another entry's text under this
    // entry's caption.
    m_templateView->clear();
    if (const NumberedMessage *why = entryProblemMessages(entry.problem).shown)
        m_templateView->setPlaceholderText(languageMessageText(m_loaded.languageFile, *why, entry.path));
    if (entry.problem == EntryTextProblem::Unreadable)
        dialogs().showMessage(MessageKind::Error, entry.error);
}

void TemplatesPage::sayWhyNothingIsSent(const EntryText &entry)
{
    // Nothing for an unreadable file: showEntry has reported it already.
    if (const NumberedMessage *why = entryProblemMessages(entry.problem).notSent)
        showLanguageMessage(m_loaded.languageFile, MessageKind::Error, *why, entry.path);
}

EntryText TemplatesPage::renderChosenEntry()
{
    // Rendered afresh, so that the date, the time and the author data are
    // those of this moment, not of the moment the entry was chosen. The
    // reader keeps the place they scrolled to.
    const int line = m_templateView->verticalScrollBar()->value();
    const int column = m_templateView->horizontalScrollBar()->value();
    takeChosenFromGrid();
    const EntryText entry = renderChosenEntryText();
    showEntry(entry);
    m_templateView->selectAll();
    m_templateView->verticalScrollBar()->setValue(line);
    m_templateView->horizontalScrollBar()->setValue(column);
    return entry;
}

QString TemplatesPage::chosenTemplatePath() const
{
    if (m_selection.entryFile.isEmpty())
        return {};
    return templateFileLocation(m_loaded.templateFolder, m_selection.entryFile);
}

void TemplatesPage::copyToClipboard()
{
    const EntryText entry = renderChosenEntry();
    if (entry.text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(entry.text);
    emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::CopiedToClipboard));
}
