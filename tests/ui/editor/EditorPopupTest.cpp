// The editor's popup menu: its items, the right click that opens it, the
// insertions at the caret, clearing, selecting and the clipboard commands.

#include "EditorFixture.h"
#include "core/RegionalFormats.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Placeholder for today's short date in the expected texts.
const QString Date = QStringLiteral("<date>");

} // namespace

// Adds what the popup tests share to the editor fixture: a way to run one menu item without
// opening the menu, a way to place caret and selection, and an exact reading of the text. Each
// test sets up a text, triggers an item and then compares text, selection, clipboard or modified
// state.
class EditorPopupTest : public EditorTest {
protected:
    QMenu *menu() const { return ui(form).editorMenu(); }

    // The item is found by its object name, so a translated or changed caption does not matter
    // here. The assertion leaves only this function: after an unknown name the calling test is
    // marked failed but runs on.
    void click(const char *item) const
    {
        auto *action = form->findChild<QAction *>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    // Selects from..to of the text, the caret standing at to.
    void select(int from, int to) const
    {
        // textCursor() returns a copy, so the editor changes only when setTextCursor() hands it
        // back. Equal positions give a bare caret; from behind to gives a backward selection, as
        // with select(3, 0).
        QTextCursor cursor = editor()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor()->setTextCursor(cursor);
    }

    // toPlainText() would turn non-breaking spaces into ordinary ones, which the clipboard cases
    // must tell apart. The raw text keeps them but separates lines with U+2029, hence the
    // replacement.
    QString rawText() const { return editor()->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'); }
};

TEST_F(EditorPopupTest, ListsItsItemsInOrder)
{
    QStringList items;
    for (const QAction *action : menu()->actions())
        items.append(action->objectName() + QLatin1Char('|') + (action->isSeparator() ? QStringLiteral("-") : action->text()));
    // Comparing the whole list at once catches a missing, added or moved item as well as a changed
    // caption.
    EXPECT_EQ(items, QStringList({"insertDateAndTimeAction|Insert Date and Time",
                                  "insertAuthorInfoAction|Insert Authorinfo", "editorMenuSeparator1|-",
                                  "clearAction|Clear Memo", "selectAllAction|Select All", "editorMenuSeparator2|-",
                                  "copyAction|Copy Clipboard", "cutAction|Cut Clipboard",
                                  "pasteAction|Paste Clipboard", "editorMenuSeparator3|-", "sendTextHeading|SendText"}));
    for (const QAction *action : menu()->actions())
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
}

TEST_F(EditorPopupTest, RightClickInTheEditorOpensIt)
{
    form->show();
    ui(form).pages()->setCurrentWidget(ui(form).editorPage());
    ASSERT_FALSE(menu()->isVisible());
    const QPoint inside(20, 20);
    // A scroll area gets its mouse and context menu events through the viewport, so the event goes
    // there and the position is in viewport coordinates.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, editor()->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(editor()->viewport(), &rightClick);

    // sendEvent() returns only when the event has been handled, so this line is reached with the
    // menu open only if opening it does not wait for a choice.
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), menu()) << "the only menu open is the editor's";
    // An open popup would keep grabbing input, so it is closed before the test ends.
    menu()->close();
}

TEST_F(EditorPopupTest, InsertionsGoAtTheCaretInOneUndoStep)
{
    struct Case {
        const char *what;
        QByteArray settings; // the Options keys at the moment of the click
        QString text;
        int selectFrom;
        // The insertion goes behind the end of the selection, whichever end the caret stands at:
        // with selectFrom 3 and caret 0 in "one two" the date is still expected after "one".
        int caret; // with selectFrom, the selection
        const char *item;
        QString expected;
    } const cases[] = {
        {"in the middle of a word", {}, "hello world", 2, 2, "insertDateAndTimeAction", "he" + Date + "llo world"},
        {"after a selection, which stays", {}, "one two", 0, 3, "insertDateAndTimeAction", "one" + Date + " two"},
        {"a selection made backwards", {}, "one two", 3, 0, "insertDateAndTimeAction", "one" + Date + " two"},
        {"on a later line", {}, "a\nbc\nd", 3, 3, "insertDateAndTimeAction", "a\nb" + Date + "c\nd"},
        {"into an empty editor", {}, "", 0, 0, "insertDateAndTimeAction", Date},
        {"author defaults without the keys", {}, "", 0, 0, "insertAuthorInfoAction",
         "Author Author " + Date + " "},
        {"author defaults for empty keys", "Name=\r\nEMail=\r\n", "x", 1, 1, "insertAuthorInfoAction",
         "xAuthor Author " + Date + " "},
        {"the author data stored", "Name=Ann Lee\r\nEMail=ann@example.org\r\n", "ab", 1, 1,
         "insertAuthorInfoAction", "aAnn Lee ann@example.org " + Date + " b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The settings file as it is now, not as it was at start.
        folder.write(QStringLiteral("quorvel.ini"), settings(c.settings));
        open(QStringLiteral("a.txt"), c.text.toUtf8());
        select(c.selectFrom, c.caret);
        // Read before the click, because the insertion drops the selection.
        const QString selected = editor()->textCursor().selectedText();

        click(c.item);
        // The table holds the placeholder and the real date is filled in only here. replace()
        // works in place, so it gets a copy of the constant entry.
        const QString expected = QString(c.expected).replace(Date, regionalShortDate());
        EXPECT_EQ(rawText(), expected);
        EXPECT_EQ(editor()->textCursor().selectedText(), QString());
        // A block's length counts its closing separator, so one is taken off. In "a\nbc\nd" with a
        // ten-character date, the second line starts at 2 and has length 13, so the caret belongs
        // at 14, behind the "c" and not directly behind the date.
        const QTextBlock line = editor()->textCursor().block();
        EXPECT_EQ(editor()->textCursor().position(), line.position() + line.length() - 1) << "the caret ends the line";
        EXPECT_TRUE(page().isModified());
        EXPECT_EQ(modifiedBox(), Qt::Checked);
        // Checks that the selected words are still in the text and were not replaced. With a bare
        // caret the selection is empty and this holds trivially.
        EXPECT_TRUE(expected.contains(selected));

        // Name, address and date must form one edit; inserted as separate edits they would need
        // several undo steps.
        editor()->undo();
        EXPECT_EQ(rawText(), c.text) << "one undo step takes it back";
    }
    // With an empty date the placeholder would vanish from the expected texts, and the cases would
    // no longer show that a date was inserted.
    EXPECT_FALSE(regionalShortDate().isEmpty());
}

TEST_F(EditorPopupTest, ClearMarksTheTextModifiedOnlyWhenThereWasText)
{
    struct Case {
        const char *what;
        QByteArray file;
        Qt::CheckState box;
    } const cases[] = {
        {"an empty editor", "", Qt::Unchecked},
        {"a text", "line one\r\nline two", Qt::Checked},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = open(QStringLiteral("a.txt"), c.file);
        click("clearAction");
        EXPECT_TRUE(editorContent().isEmpty());
        // The expected box state also stands for the page's flag, so both must agree in each case.
        EXPECT_EQ(page().isModified(), c.box == Qt::Checked);
        EXPECT_EQ(modifiedBox(), c.box);
        // Clearing empties the text but does not detach it from its file.
        EXPECT_EQ(page().currentFile(), path);
        EXPECT_TRUE(boxes.boxes.isEmpty()) << "no question before clearing";
    }
    // Works on what the last case left behind, so the case with text has to stay last in the
    // table.
    editor()->undo();
    EXPECT_EQ(editorContent(), QStringLiteral("line one\nline two")) << "a cleared text can be taken back";
}

TEST_F(EditorPopupTest, SelectAllSelectsTheWholeText)
{
    open(QStringLiteral("a.txt"), "one\r\ntwo");
    click("selectAllAction");
    EXPECT_EQ(editor()->textCursor().selectionStart(), 0);
    // The file has eight bytes, but CR LF is one position in the document: 3 + 1 + 3 = 7.
    EXPECT_EQ(editor()->textCursor().selectionEnd(), 7);
    EXPECT_FALSE(page().isModified());
}

TEST_F(EditorPopupTest, ClipboardCommandsUseLfLineBreaks)
{
    // A known clipboard content, so that a command that must leave the clipboard alone can be told
    // from one that writes to it.
    const QString before = QStringLiteral("on the clipboard before");
    struct Case {
        const char *what;
        QString text;
        // Positions count a line break as one: 2 to 5 of "one\ntwo\nthree" is "e\nt", and cutting
        // it leaves "on" joined to "wo".
        int selectFrom;
        int selectTo;
        const char *item;
        QString clipboardAfter;
        QString textAfter;
        bool modified;
    } const cases[] = {
        {"copy two lines", "one\ntwo\nthree", 0, 7, "copyAction", "one\ntwo", "one\ntwo\nthree", false},
        {"copy keeps non-breaking spaces", "a\u00A0b", 0, 3, "copyAction", "a\u00A0b", "a\u00A0b", false},
        {"copy without a selection", "one", 1, 1, "copyAction", before, "one", false},
        {"cut two lines", "one\ntwo\nthree", 2, 5, "cutAction", "e\nt", "onwo\nthree", true},
        {"cut without a selection", "one", 1, 1, "cutAction", before, "one", false},
        {"paste at the caret", "ab", 1, 1, "pasteAction", before, "a" + before + "b", true},
        {"paste over a selection", "abc", 0, 2, "pasteAction", before, before + "c", true},
        {"send text", "abc", 0, 2, "sendTextHeading", before, "abc", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(QStringLiteral("a.txt"), c.text.toUtf8());
        // Set again for each case, since a copy or cut in the case before has replaced it.
        QApplication::clipboard()->setText(before);
        select(c.selectFrom, c.selectTo);
        click(c.item);
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter);
        EXPECT_EQ(rawText(), c.textAfter);
        EXPECT_EQ(page().isModified(), c.modified);
    }
}

TEST_F(EditorPopupTest, PastedWindowsLineBreaksBecomeLines)
{
    // CR LF has to count as one break and the lone CR as another. Taking CR and LF separately
    // would give four lines instead of three.
    QApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\rthree"));
    click("pasteAction");
    EXPECT_EQ(editor()->blockCount(), 3);
    EXPECT_EQ(rawText(), QStringLiteral("one\ntwo\nthree"));
}

TEST_F(EditorPopupTest, SendTextChangesNothing)
{
    open(QStringLiteral("a.txt"), "keep this");
    select(0, 4);
    click("sendTextHeading");
    EXPECT_EQ(editorContent(), QStringLiteral("keep this"));
    // The selection has to survive too, not only the text.
    EXPECT_EQ(editor()->textCursor().selectedText(), QStringLiteral("keep"));
    EXPECT_FALSE(page().isModified());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}
