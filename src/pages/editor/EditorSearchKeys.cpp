#include "pages/editor/EditorPage.h"

#include "pages/editor/EditorTextEdit.h"
#include "UMisc/UMisc.h"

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
    edMemoFind->setFocus(Qt::ShortcutFocusReason);
    edMemoFind->selectAll();
}

Qt::CaseSensitivity EditorPage::searchCase() const
{
    return cbMemoMatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool EditorPage::selectNearest(int from, SearchDirection direction)
{
    const QString findText = edMemoFind->text();
    const QString text = documentText();
    qsizetype at = nearestOccurrence(text, findText, from, direction, searchCase());
    if (at < 0) {
        const bool forward = direction == SearchDirection::Forward;
        at = nearestOccurrence(text, findText, forward ? 0 : text.size(), direction, searchCase());
        if (at < 0) {
            emit statusMessage(langMessageText(m_loaded.LngFileName, Msg::TextNotFound, findText));
            return false;
        }
        emit statusMessage(
            langMessageText(m_loaded.LngFileName, forward ? Msg::SearchWrappedToStart : Msg::SearchWrappedToEnd));
    }
    Memo1->setTextCursor(occurrence(int(at), int(findText.size())));
    return true;
}

void EditorPage::findNext()
{
    if (!edMemoFind->text().isEmpty())
        selectNearest(Memo1->textCursor().selectionEnd(), SearchDirection::Forward);
}

void EditorPage::findPrevious()
{
    if (!edMemoFind->text().isEmpty())
        selectNearest(Memo1->textCursor().selectionStart(), SearchDirection::Backward);
}

void EditorPage::replaceNext()
{
    if (edMemoFind->text().isEmpty()
        || !selectNearest(Memo1->textCursor().selectionStart(), SearchDirection::Forward))
        return;
    const std::optional<QString> replacement = Memo1->acceptedText(edMemoReplace->text());
    if (!replacement)
        return;
    QTextCursor cursor = Memo1->textCursor();
    cursor.beginEditBlock();
    cursor.insertText(*replacement);
    cursor.endEditBlock();
    Memo1->setTextCursor(cursor);
}

void EditorPage::bbMemoReplaceAllClick()
{
    const QString findText = edMemoFind->text();
    if (findText.isEmpty())
        return;
    const std::optional<QString> replacement = Memo1->acceptedText(edMemoReplace->text());
    if (!replacement)
        return;
    const QString text = documentText();
    QList<qsizetype> found;
    for (qsizetype at = nearestOccurrence(text, findText, 0, SearchDirection::Forward, searchCase()); at >= 0;
         at = nearestOccurrence(text, findText, at + findText.size(), SearchDirection::Forward, searchCase()))
        found.append(at);
    if (found.isEmpty()) {
        emit statusMessage(langMessageText(m_loaded.LngFileName, Msg::TextNotFound, findText));
        return;
    }
    // From the last occurrence back, so that the offsets of those before
    // stay as they were found; one edit block is one undo step.
    QTextCursor cursor(Memo1->document());
    cursor.beginEditBlock();
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        cursor.setPosition(int(*it));
        cursor.setPosition(int(*it + findText.size()), QTextCursor::KeepAnchor);
        cursor.insertText(*replacement);
    }
    cursor.endEditBlock();
    // The caret after the first replacement, where the user's eye starts.
    cursor.setPosition(int(found.first() + replacement->size()));
    Memo1->setTextCursor(cursor);
    emit statusMessage(langMessageText(m_loaded.LngFileName, Msg::OccurrencesReplaced, findText,
                                       NumToStr(qint32(found.size()))));
}
