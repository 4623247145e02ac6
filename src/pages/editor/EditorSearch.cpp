#include "pages/editor/EditorPage.h"

#include "core/text/TextSearch.h"
#include "pages/editor/EditorTextEdit.h"
#include "language/Messages.h"
#include "core/Numbers.h"

#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>

#include <array>

// The Find and Replace buttons: each works on the first occurrence in the
// editor's text, counted from its start (Replace on the selected occurrence
// when there is one), and says so with message 7 when there is none.

namespace {

// a to z as A to Z; every other character as it is.
constexpr char16_t foldAsciiLetter(char16_t unit)
{
    return char16_t(unit - u'a') < 26 ? char16_t(unit - (u'a' - u'A')) : unit;
}

// The first occurrence of needle in text, from offset 0, that neither starts
// nor ends inside a character; -1 when there is none. With foldLetters the
// ASCII letters match in either case. Horspool's search, folding as it reads,
// so that the text is neither copied nor changed.
qsizetype firstWholeOccurrence(const QString &text, const QString &needle, bool foldLetters)
{
    const auto fold = [foldLetters](QChar ch) { return foldLetters ? foldAsciiLetter(ch.unicode()) : ch.unicode(); };
    const qsizetype length = needle.size();
    const qsizetype last = length - 1;
    // How far the search may move on, by the low byte of the text's unit
    // under the needle's last place; units sharing a low byte share the
    // shortest move.
    std::array<qsizetype, 256> shift;
    shift.fill(length);
    for (qsizetype i = 0; i < last; ++i)
        shift[fold(needle.at(i)) & 0xFF] = last - i;
    const char16_t lastUnit = fold(needle.at(last));
    for (qsizetype at = 0; at + length <= text.size();) {
        const char16_t unit = fold(text.at(at + last));
        if (unit == lastUnit) {
            qsizetype i = 0;
            while (i < last && fold(text.at(at + i)) == fold(needle.at(i)))
                ++i;
            if (i == last && wholeCharacters(text, at, length))
                return at;
        }
        at += shift[unit & 0xFF];
    }
    return -1;
}

} // namespace

void EditorPage::find()
{
    const QString findText = m_findEdit->text();
    if (findText.isEmpty())
        return;
    const qsizetype at = firstWholeOccurrence(documentText(), findText, true);
    if (at < 0) {
        showLanguageMessage(m_loaded.languageFile, MessageKind::Error, Messages::TextNotFound, findText, {});
        return;
    }
    m_editorText->setFocus();
    m_editorText->setTextCursor(occurrence(int(at), int(findText.size())));
}

void EditorPage::replace()
{
    const QString findText = m_findEdit->text();
    if (findText.isEmpty())
        return;
    // The occurrence the user sees selected (found by F3, say); else the
    // first one, which is then shown and named, as it may be off screen.
    QTextCursor cursor = m_editorText->textCursor();
    const bool selectedIsOccurrence = cursor.selectedText() == findText;
    if (!selectedIsOccurrence) {
        const qsizetype at = firstWholeOccurrence(documentText(), findText, false);
        if (at < 0) {
            showLanguageMessage(m_loaded.languageFile, MessageKind::Error, Messages::TextNotFound, findText, {});
            return;
        }
        cursor = occurrence(int(at), int(findText.size()));
    }
    const std::optional<QString> replacement = m_editorText->acceptedText(m_replaceEdit->text());
    if (!replacement)
        return;
    const int start = cursor.selectionStart();
    // One edit block: the editor's undo takes the whole replace back at once.
    cursor.beginEditBlock();
    cursor.insertText(*replacement);
    cursor.endEditBlock();
    m_editorText->setTextCursor(occurrence(start, int(replacement->size())));
    m_editorText->ensureCursorVisible();
    if (!selectedIsOccurrence) {
        emit statusMessage(languageMessageText(m_loaded.languageFile, Messages::ReplacedInLine, findText,
                                               decimalText(qint32(m_editorText->document()->findBlock(start).blockNumber() + 1))));
    }
}

QTextCursor EditorPage::occurrence(int from, int length) const
{
    QTextCursor cursor(m_editorText->document());
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    return cursor;
}
