#include "pages/templates/TemplatesPage.h"

#include "controls/StringGrid.h"
#include "core/text/LineBreaks.h"
#include "core/RegionalFormats.h"
#include "platform/Services.h"
#include "language/Messages.h"
#include "paste/PasteMessages.h"
#include "core/Numbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

// Showing the chosen template with its placeholders filled in, and copying
// it to the clipboard.

void TemplatesPage::showCurrentEntry()
{
    takeChosenFromGrid();
    showEntry(renderEntry(m_loaded, m_selection.entryFile, regionalShortDate(), regionalLongTime()));
}

void TemplatesPage::takeChosenFromGrid()
{
    const int row = m_entryGrid->Row();
    m_entryInfoLabel->setText(decimalText(m_entryGrid->Col()) + QLatin1Char('/') + decimalText(row) +
                             QStringLiteral(" (") + decimalText(m_entryGrid->RowCount() - 1) + QLatin1Char(')'));
    m_selection.entryName = m_entryGrid->Cells(1, row);
    m_selection.entryFile = m_entryGrid->Cells(2, row);
    emit selectionChanged();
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
    const EntryText entry = renderEntry(m_loaded, m_selection.entryFile, regionalShortDate(), regionalLongTime());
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

void TemplatesPage::ReplaceDialog1Replace(const QString &findText, const QString &replaceText)
{
    const qsizetype at = findFirst(paragraphsAsLineBreaks(m_templateView->document()->toRawText()), findText);
    if (at < 0)
        return;
    // Offsets in the LF-joined text are positions in the document: each line
    // break counts as one.
    QTextCursor cursor(m_templateView->document());
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + findText.size()), QTextCursor::KeepAnchor);
    cursor.insertText(replaceText);
    m_templateView->setTextCursor(cursor);
}

void TemplatesPage::copyToClipboard()
{
    const EntryText entry = renderChosenEntry();
    if (entry.text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(entry.text);
    emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::CopiedToClipboard));
}
