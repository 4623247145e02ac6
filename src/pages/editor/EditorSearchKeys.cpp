#include "pages/editor/EditorPage.h"

#include "pages/editor/EditorTextEdit.h"
#include "language/Messages.h"
#include "core/Numbers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTextCursor>

#include <optional>

// Searching as text editors do: from the caret in either direction, round
// the end of the text, with the letter case as "Match case" says, and
// replacing one occurrence after another or all at once. Notes go to the
// status bar, never into a box, so that typing goes on.

void EditorPage::focusFindField()
{
    m_findEdit->setFocus(Qt::ShortcutFocusReason);
    m_findEdit->selectAll();
}

Qt::CaseSensitivity EditorPage::searchCase() const
{
    return m_matchCaseCheckBox->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool EditorPage::selectNearest(int from, SearchDirection direction)
{
    const QString findText = m_findEdit->text();
    const QString text = documentText();
    qsizetype at = nearestOccurrence(text, findText, from, direction, searchCase());
    if (at < 0) {
        const bool forward = direction == SearchDirection::Forward;
        at = nearestOccurrence(text, findText, forward ? 0 : text.size(), direction, searchCase());
        if (at < 0) {
            emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::TextNotFound, findText));
            return false;
        }
        emit statusMessage(
            languageMessageText(m_loaded.languageFile, forward ? Messages::SearchWrappedToStart : Messages::SearchWrappedToEnd));
    }
    m_editorText->setTextCursor(occurrence(int(at), int(findText.size())));
    return true;
}

void EditorPage::findNext()
{
    if (!m_findEdit->text().isEmpty())
        selectNearest(m_editorText->textCursor().selectionEnd(), SearchDirection::Forward);
}

void EditorPage::findPrevious()
{
    if (!m_findEdit->text().isEmpty())
        selectNearest(m_editorText->textCursor().selectionStart(), SearchDirection::Backward);
}

void EditorPage::replaceNext()
{
    if (m_findEdit->text().isEmpty()
        || !selectNearest(m_editorText->textCursor().selectionStart(), SearchDirection::Forward))
        return;
    const std::optional<QString> replacement = m_editorText->acceptedText(m_replaceEdit->text());
    if (!replacement)
        return;
    QTextCursor cursor = m_editorText->textCursor();
    cursor.beginEditBlock();
    cursor.insertText(*replacement);
    cursor.endEditBlock();
    m_editorText->setTextCursor(cursor);
}

void EditorPage::replaceAll()
{
    const QString findText = m_findEdit->text();
    if (findText.isEmpty())
        return;
    const std::optional<QString> replacement = m_editorText->acceptedText(m_replaceEdit->text());
    if (!replacement)
        return;
    const QString text = documentText();
    QList<qsizetype> found;
    for (qsizetype at = nearestOccurrence(text, findText, 0, SearchDirection::Forward, searchCase()); at >= 0;
         at = nearestOccurrence(text, findText, at + findText.size(), SearchDirection::Forward, searchCase()))
        found.append(at);
    if (found.isEmpty()) {
        emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::TextNotFound, findText));
        return;
    }
    // From the last occurrence back, so that the offsets of those before
    // stay as they were found; one edit block is one undo step.
    QTextCursor cursor(m_editorText->document());
    cursor.beginEditBlock();
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        cursor.setPosition(int(*it));
        cursor.setPosition(int(*it + findText.size()), QTextCursor::KeepAnchor);
        cursor.insertText(*replacement);
    }
    cursor.endEditBlock();
    // The caret after the first replacement, where the user's eye starts.
    cursor.setPosition(int(found.first() + replacement->size()));
    m_editorText->setTextCursor(cursor);
    emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::OccurrencesReplaced, findText,
                                       decimalText(qint32(found.size()))));
}
