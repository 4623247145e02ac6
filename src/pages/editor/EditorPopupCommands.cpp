/*
 * Builds the editor's context menu from a table and carries out its commands on the text cursor of
 * m_editorText. Each row with a handler becomes an action that calls a member function of the
 * page. The two inserting commands share insertAtCaret(), while copy() and cut() share
 * selectedPlainText(). createPopupMenu() needs the editor widget, so the constructor calls it
 * after createControls(). Edits made here reach the modified flag through the textChanged
 * connection set up in connectHandlers().
 */
#include "pages/editor/EditorPage.h"

#include "controls/Commands.h"
#include "controls/FormBuilders.h"
#include "catalogue/Options.h"
#include "core/text/LineBreaks.h"
#include "pages/editor/EditorTextEdit.h"
#include "core/RegionalFormats.h"
#include "language/CaptionTable.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTextCursor>

// The editor's popup menu, opened by a right click into the editor:
// inserting the date and the author data, clearing, selecting, and the
// clipboard commands.

namespace {

QString orDefaultAuthor(const QString &value)
{
    return value.isEmpty() ? DefaultAuthorName : value;
}

} // namespace

void EditorPage::createPopupMenu()
{
    m_editorMenu = named(new QMenu(this), "editorMenu");
    struct Item {
        const char *name;
        const char *caption; // empty: a separator
        void (EditorPage::*handler)();
    };
    const Item items[] = {
        {"insertDateAndTimeAction", PopupCaption::InsertDateAndTime, &EditorPage::insertDateAndTime},
        {"insertAuthorInfoAction", PopupCaption::InsertAuthorInfo, &EditorPage::insertAuthorInfo},
        {"editorMenuSeparator1", "", nullptr},
        {"clearAction", PopupCaption::ClearMemo, &EditorPage::clearText},
        {"selectAllAction", PopupCaption::SelectAll, &EditorPage::selectAll},
        {"editorMenuSeparator2", "", nullptr},
        {"copyAction", PopupCaption::CopyClipboard, &EditorPage::copy},
        {"cutAction", PopupCaption::CutClipboard, &EditorPage::cut},
        {"pasteAction", PopupCaption::PasteClipboard, &EditorPage::paste},
        {"editorMenuSeparator3", "", nullptr},
        // Listed, but without a command.
        {"sendTextHeading", PopupCaption::SendText, nullptr},
    };
    for (const Item &item : items) {
        const QString name = QString::fromLatin1(item.name);
        if (!*item.caption) {
            m_editorMenu->addSeparator()->setObjectName(name);
            continue;
        }
        // Stays empty for a row with a null handler, so that no null member pointer is ever
        // called.
        std::function<void()> handler;
        if (item.handler)
            handler = [this, run = item.handler] { (this->*run)(); };
        m_editorMenu->addAction(createCommand(this, name, QString::fromLatin1(item.caption), std::move(handler)));
    }

    // The menu takes the place of the editor's own context menu.
    m_editorText->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the viewport's coordinates, as the editor is a scroll area, hence
    // the mapping through viewport() and not the editor itself.
    connect(m_editorText, &QWidget::customContextMenuRequested, m_editorMenu,
            [this](const QPoint &pos) { m_editorMenu->popup(m_editorText->viewport()->mapToGlobal(pos)); });
}

void EditorPage::insertAtCaret(const QString &text)
{
    // No value means the text was refused: the document, selection and caret then stay as they
    // are.
    const std::optional<QString> accepted = m_editorText->acceptedText(text);
    if (!accepted)
        return;
    QTextCursor cursor = m_editorText->textCursor();
    // Moving the position without KeepAnchor drops the cursor's selection, so insertText() adds to
    // the text instead of replacing it. With characters 3 to 7 selected, the new text goes in at
    // 7.
    cursor.setPosition(cursor.selectionEnd());
    cursor.beginEditBlock();
    cursor.insertText(*accepted);
    cursor.endEditBlock();
    // The caret goes to the end of the line, not just behind the insertion: "X" put between "ab"
    // and "cd" leaves it after "d".
    cursor.movePosition(QTextCursor::EndOfBlock);
    m_editorText->setTextCursor(cursor);
}

void EditorPage::insertDateAndTime()
{
    insertAtCaret(regionalShortDate());
}

void EditorPage::insertAuthorInfo()
{
    const Options options = readOptions(m_loaded.settingsFile);
    const QString blank = QStringLiteral(" ");
    insertAtCaret(orDefaultAuthor(options.name) + blank + orDefaultAuthor(options.eMail) + blank + regionalShortDate()
                  + blank);
}

void EditorPage::clearText()
{
    m_editorText->setFocus();
    m_editorText->selectAll();
    QTextCursor cursor = m_editorText->textCursor();
    // An empty editor has nothing to select, and its modified flag is left alone.
    if (!cursor.hasSelection())
        return;
    // Removed through the cursor rather than clear(), so that the editor's
    // undo can still bring the text back.
    cursor.removeSelectedText();
    m_editorText->setTextCursor(cursor);
    setModified(true);
}

void EditorPage::selectAll()
{
    m_editorText->selectAll();
}

QString EditorPage::selectedPlainText() const
{
    QString text = paragraphsAsLineBreaks(m_editorText->textCursor().selectedText());
    // Breaks within a paragraph are separate characters from those between paragraphs and need
    // their own replacement.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void EditorPage::copy()
{
    // Without a selection the clipboard keeps its content.
    if (m_editorText->textCursor().hasSelection())
        QGuiApplication::clipboard()->setText(selectedPlainText());
}

void EditorPage::cut()
{
    QTextCursor cursor = m_editorText->textCursor();
    if (!cursor.hasSelection())
        return;
    // Must come before the removal, since selectedPlainText() reads the editor's current
    // selection.
    QGuiApplication::clipboard()->setText(selectedPlainText());
    cursor.removeSelectedText();
    m_editorText->setTextCursor(cursor);
}

void EditorPage::paste()
{
    m_editorText->paste();
}
