#include "EditorPage.h"

#include "UMisc.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

// Find and replace: each works on the first occurrence in the editor's text,
// counted from its start, and says so with message 7 when there is none.

namespace {

constexpr qint32 NotFoundMessage = 7;

// Turns a to z into A to Z and leaves every other character as it is.
void foldAsciiLetters(QString &text)
{
    for (QChar &ch : text) {
        const char16_t unit = ch.unicode();
        if (unit >= u'a' && unit <= u'z')
            ch = QChar(char16_t(unit - (u'a' - u'A')));
    }
}

// True when the offset falls between the two halves of a character that
// takes two UTF-16 units.
bool splitsCharacter(const QString &text, qsizetype offset)
{
    return offset > 0 && offset < text.size() && text.at(offset - 1).isHighSurrogate()
        && text.at(offset).isLowSurrogate();
}

// The offset of the first occurrence of needle that neither starts nor ends
// inside a character; -1 when there is none.
qsizetype firstWholeOccurrence(const QString &text, const QString &needle)
{
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        if (!splitsCharacter(text, at) && !splitsCharacter(text, at + needle.size()))
            return at;
    }
    return -1;
}

} // namespace

void EditorPage::bbMemoFindClick()
{
    const QString findText = edMemoFind->text();
    if (!findText.isEmpty())
        MemoFindDialogFind(findText);
}

void EditorPage::MemoFindDialogFind(const QString &findText)
{
    QString text = documentText();
    QString folded = findText;
    foldAsciiLetters(text);
    foldAsciiLetters(folded);
    const qsizetype at = firstWholeOccurrence(text, folded);
    if (at < 0) {
        ShowLangMessage(m_state.LngFileName, MessageKind::Error, NotFoundMessage, findText, {});
        return;
    }
    Memo1->setFocus();
    Memo1->setTextCursor(occurrence(int(at), int(findText.size())));
}

void EditorPage::bbMemoReplaceClick()
{
    const QString findText = edMemoFind->text();
    if (!findText.isEmpty())
        MemoReplaceDialogReplace(findText, edMemoReplace->text());
}

void EditorPage::MemoReplaceDialogReplace(const QString &findText, const QString &replaceText)
{
    const qsizetype at = firstWholeOccurrence(documentText(), findText);
    if (at < 0) {
        ShowLangMessage(m_state.LngFileName, MessageKind::Error, NotFoundMessage, findText, {});
        return;
    }
    // One edit block: the editor's undo takes the whole replace back at once.
    QTextCursor cursor = occurrence(int(at), int(findText.size()));
    cursor.beginEditBlock();
    cursor.insertText(replaceText);
    cursor.endEditBlock();
    Memo1->setTextCursor(cursor);
}

QTextCursor EditorPage::occurrence(int from, int length) const
{
    QTextCursor cursor(Memo1->document());
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    return cursor;
}
