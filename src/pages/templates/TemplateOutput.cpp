#include "pages/templates/TemplatesPage.h"

#include "controls/StringGrid.h"
#include "core/LineBreaks.h"
#include "core/RegionalFormats.h"
#include "platform/Services.h"
#include "UMisc/UMisc.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

// Showing the chosen template with its placeholders filled in, and copying
// it to the clipboard.

namespace {

// What the view's placeholder says of an entry without text; nothing for an
// entry that names no file.
const LangMessage *placeholderMessage(EntryTextProblem problem)
{
    switch (problem) {
    case EntryTextProblem::NotFound:
        return &Msg::TemplateFileNotFound;
    case EntryTextProblem::OutsideTemplateFolder:
        return &Msg::TemplateOutsideFolder;
    case EntryTextProblem::NotAFile:
    case EntryTextProblem::Unreadable:
        return &Msg::TemplateFileNotShown;
    case EntryTextProblem::None:
    case EntryTextProblem::NoFile:
        break;
    }
    return nullptr;
}

} // namespace

void TemplatesPage::sgTemplateTypesClick()
{
    takeChosenFromGrid();
    showEntry(renderEntry(m_loaded, m_selection.ActTemplateFile, regionalShortDate(), regionalLongTime()));
}

void TemplatesPage::takeChosenFromGrid()
{
    const int row = sgTemplateTypes->Row();
    lblTemplateInfo->setText(NumToStr(sgTemplateTypes->Col()) + QLatin1Char('/') + NumToStr(row) +
                             QStringLiteral(" (") + NumToStr(sgTemplateTypes->RowCount() - 1) + QLatin1Char(')'));
    m_selection.ActTemplateType = sgTemplateTypes->Cells(1, row);
    m_selection.ActTemplateFile = sgTemplateTypes->Cells(2, row);
    emit selectionChanged();
}

void TemplatesPage::showEntry(const EntryText &entry)
{
    // The placeholder names what is missing; it is no part of the text, so
    // nothing of it is copied or pasted.
    mmTemplate->setPlaceholderText(QString());
    if (entry.ok()) {
        mmTemplate->setPlainText(entry.text);
        return;
    }
    // The view would otherwise go on showing another entry's text under this
    // entry's caption.
    mmTemplate->clear();
    if (const LangMessage *why = placeholderMessage(entry.problem))
        mmTemplate->setPlaceholderText(langMessageText(m_loaded.LngFileName, *why, entry.path));
    if (entry.problem == EntryTextProblem::Unreadable)
        dialogs().showMessage(MessageKind::Error, entry.error);
}

void TemplatesPage::sayWhyNothingIsSent(const EntryText &entry)
{
    // showEntry has reported an unreadable file already.
    if (entry.problem == EntryTextProblem::Unreadable)
        return;
    const LangMessage *why = placeholderMessage(entry.problem);
    ShowLangMessage(m_loaded.LngFileName, MessageKind::Error, why ? *why : Msg::NoTemplateToPaste, entry.path);
}

EntryText TemplatesPage::renderChosenEntry()
{
    // Rendered afresh, so that the date, the time and the author data are
    // those of this moment, not of the moment the entry was chosen. The
    // reader keeps the place they scrolled to.
    const int line = mmTemplate->verticalScrollBar()->value();
    const int column = mmTemplate->horizontalScrollBar()->value();
    takeChosenFromGrid();
    const EntryText entry = renderEntry(m_loaded, m_selection.ActTemplateFile, regionalShortDate(), regionalLongTime());
    showEntry(entry);
    mmTemplate->selectAll();
    mmTemplate->verticalScrollBar()->setValue(line);
    mmTemplate->horizontalScrollBar()->setValue(column);
    return entry;
}

QString TemplatesPage::chosenTemplatePath() const
{
    if (m_selection.ActTemplateFile.isEmpty())
        return {};
    return templateFileLocation(m_loaded.TemplatePath, m_selection.ActTemplateFile);
}

void TemplatesPage::ReplaceDialog1Replace(const QString &findText, const QString &replaceText)
{
    const qsizetype at = findFirst(paragraphsAsLineBreaks(mmTemplate->document()->toRawText()), findText);
    if (at < 0)
        return;
    // Offsets in the LF-joined text are positions in the document: each line
    // break counts as one.
    QTextCursor cursor(mmTemplate->document());
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + findText.size()), QTextCursor::KeepAnchor);
    cursor.insertText(replaceText);
    mmTemplate->setTextCursor(cursor);
}

void TemplatesPage::bbTemplateToClipboardClick()
{
    const EntryText entry = renderChosenEntry();
    if (entry.text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(entry.text);
    emit statusMessage(langMessageText(m_loaded.LngFileName, Msg::CopiedToClipboard));
}
