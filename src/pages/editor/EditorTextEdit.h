#pragma once

#include <QPlainTextEdit>

#include <optional>

class QMimeData;

// The Editor page's text field. It holds only text that a text file can
// keep as the user sees it: a line break typed with Shift+Enter, or pasted
// as a line separator, is an ordinary line break (QPlainTextEdit would keep
// U+2028, which the file's line breaks cannot stand for), and text holding a
// NUL character is refused, so that a saved file can always be opened again.
class EditorTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

    // The text as the editor takes it in, each line separator an ordinary
    // line break; nothing, after nulRefused, when it holds a NUL character.
    std::optional<QString> acceptedText(const QString &text);

signals:
    // Text holding a NUL character was not inserted.
    void nulRefused();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};
