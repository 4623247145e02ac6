/*
 * Filters what typing and pasting put into the editor: acceptedText turns line separators into
 * line breaks and refuses NUL, and insertFromMimeData passes pasted text through it.
 */
#include "pages/editor/EditorTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

std::optional<QString> EditorTextEdit::acceptedText(const QString &text)
{
    if (text.contains(QChar::Null)) {
        emit nulRefused();
        return std::nullopt;
    }
    QString lines = text;
    lines.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return lines;
}

void EditorTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly() && event->matches(QKeySequence::InsertLineSeparator)) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    // Accepted though nothing is inserted, so that the key press does not travel on to the parent
    // widget.
    if (event->text().contains(QChar::Null)) {
        emit nulRefused();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditorTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const std::optional<QString> text = acceptedText(source->text());
    if (!text)
        return;
    // The source belongs to the caller, so the converted text goes to the base class in an object
    // of its own.
    QMimeData plain;
    plain.setText(*text);
    QPlainTextEdit::insertFromMimeData(&plain);
}
