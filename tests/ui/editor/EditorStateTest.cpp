/*
 * Checks the state that the Editor page keeps around its text: the file name, the modified flag
 * with its check box, the caret label, and the fate of unsaved text when a command would drop it.
 * The tests change the text or the caret, run a command through its button or an event, and then
 * compare the page, the boxes and the files in the test folder. Answers to questions and file
 * dialogs are planned in boxes before the command runs, and the same object records what was
 * shown.
 */
#include "EditorFixture.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <functional>

namespace {

// Sends the release alone, with no press before it, so the caret stays where the test put it and
// only the label reacts. sendEvent() returns after the widget has handled the event.
void releaseKey(QWidget *widget, int key)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Puts the caret in the line (0-based) after column characters.
void placeCaret(QPlainTextEdit *editor, int line, int column, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor)
{
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(editor->document()->findBlockByNumber(line).position() + column, mode);
    editor->setTextCursor(cursor);
}

TEST_F(EditorTest, StartsEmptyAndUnmodified)
{
    EXPECT_TRUE(editorContent().isEmpty());
    EXPECT_TRUE(page().currentFile().isEmpty());
    EXPECT_FALSE(page().isModified());
    EXPECT_EQ(modifiedBox(), Qt::Unchecked);
    // The label before any key; after a key release it counts from 1 and is written with capitals.
    EXPECT_EQ(curPos(), QStringLiteral("x:0 y:0"));
}

TEST_F(EditorTest, ModifiedFlagFollowsTheTextNotTheCheckBox)
{
    open(QStringLiteral("a.txt"), "text");
    type(QStringLiteral("more "));
    EXPECT_TRUE(page().isModified());
    EXPECT_EQ(modifiedBox(), Qt::Checked);

    // A click by hand changes only the box's look.
    button("modifiedCheckBox")->click();
    EXPECT_NE(modifiedBox(), Qt::Checked);
    EXPECT_TRUE(page().isModified());

    // The text was modified already, yet the box gets its tick back: a later change of the text
    // sets it too, not just the first.
    type(QStringLiteral("x"));
    EXPECT_EQ(modifiedBox(), Qt::Checked);
}

TEST_F(EditorTest, CaretLabelFollowsKeyReleasesOnly)
{
    open(QStringLiteral("a.txt"), "first\r\nsecond\r\nthird line");
    placeCaret(editor(), 2, 4);
    releaseKey(editor(), Qt::Key_Right);
    EXPECT_EQ(curPos(), QStringLiteral("X:5 Y:3"));

    // Moving the caret without a key (a mouse click, a command) leaves it.
    placeCaret(editor(), 0, 0);
    EXPECT_EQ(curPos(), QStringLiteral("X:5 Y:3"));

    // With text selected, the end of the selection counts.
    placeCaret(editor(), 1, 3, QTextCursor::KeepAnchor);
    releaseKey(editor(), Qt::Key_Shift);
    EXPECT_EQ(curPos(), QStringLiteral("X:4 Y:2"));
    placeCaret(editor(), 1, 6);
    placeCaret(editor(), 0, 2, QTextCursor::KeepAnchor);
    releaseKey(editor(), Qt::Key_Shift);
    EXPECT_EQ(curPos(), QStringLiteral("X:7 Y:2"));
}

TEST_F(EditorTest, FocusGivesAnEmptyFileNameTheDefaultName)
{
    const QString caption = form->windowTitle();
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(editor(), &focusIn);
    EXPECT_EQ(page().currentFile(), QStringLiteral("NewFile.txt"));
    EXPECT_EQ(form->windowTitle(), caption);

    const QString path = open(QStringLiteral("a.txt"), "text");
    QApplication::sendEvent(editor(), &focusIn);
    EXPECT_EQ(page().currentFile(), path);
}

TEST_F(EditorTest, NewAsksThenEmptiesTheEditor)
{
    open(QStringLiteral("a.txt"), "text");
    ui(form).pages()->setCurrentWidget(ui(form).optionsPage());
    placeCaret(editor(), 0, 2);
    // Brings the label to X:3 Y:1 first, so that the X:1 Y:1 expected below can only come from
    // New.
    releaseKey(editor(), Qt::Key_Right);
    type(QStringLiteral("more "));
    // The answer must be planned before the click, which returns only after the question has been
    // dealt with.
    boxes.planChoices({UnsavedTextChoice::Discard});

    button("newButton")->click();
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].type, ScriptedDialogs::Box::SaveDiscardCancel);
    EXPECT_TRUE(editorContent().isEmpty());
    EXPECT_EQ(page().currentFile(), QStringLiteral("NewFile.txt"));
    EXPECT_FALSE(page().isModified());
    EXPECT_EQ(modifiedBox(), Qt::Unchecked);
    EXPECT_EQ(ui(form).pages()->currentWidget(), ui(form).optionsPage());
    EXPECT_EQ(curPos(), QStringLiteral("X:1 Y:1")) << "the caret of the new text";
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), "text");
}

// After Save in the unsaved-text question about a text never saved, the
// command goes on only when Save As saved the text: a cancelled or failed
// Save As keeps the window, the text and its name as they were.
TEST_F(EditorTest, UnsavedTextIsNeverDroppedAfterSave)
{
    struct Command {
        const char *name;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"OK button", [this] { ui(form).okButton()->click(); }},
        {"title-bar close", [this] { form->close(); }},
        {"New", [this] { button("newButton")->click(); }},
        {"Open", [this] { button("openButton")->click(); }},
    };
    const QString failing = folder.filePath(QStringLiteral("no/such/folder/saved.txt"));
    for (const Command &command : commands) {
        // An empty name stands for a cancelled dialog; the other one lies in a folder that does
        // not exist, so writing it fails.
        for (const QString &saveAs : {QString(), failing}) {
            // From the second pass on, the text that the last pass kept is still unsaved, so New
            // must be told to drop it.
            boxes.planChoices({UnsavedTextChoice::Discard});
            button("newButton")->click();
            const QString path = page().currentFile();
            type(QStringLiteral("unsaved keep"));
            form->show();
            boxes.boxes.clear();
            boxes.dialogCalls.clear();
            boxes.planChoices({UnsavedTextChoice::Save});
            // The second name is there for a command that wrongly goes on to another dialog: the
            // count of dialogs and the check for never.txt would show it.
            boxes.planFiles({saveAs, folder.filePath(QStringLiteral("never.txt"))});

            command.run();
            const std::string what = std::string(command.name) + (saveAs.isEmpty() ? ", cancelled" : ", failed");
            EXPECT_TRUE(form->isVisible()) << what;
            EXPECT_EQ(editorContent(), QStringLiteral("unsaved keep")) << what;
            EXPECT_EQ(page().currentFile(), path) << what;
            EXPECT_TRUE(page().isModified()) << what;
            // Only the Save As dialog was shown, never the open dialog.
            ASSERT_EQ(boxes.dialogCalls.size(), 1) << what;
            EXPECT_EQ(boxes.dialogCalls[0].type, ScriptedDialogs::DialogCall::SaveFile) << what;
            EXPECT_FALSE(QFile::exists(folder.filePath(path))) << what;
        }
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("never.txt"))));
}

// Save in the question saves a text read from a file to that file, without
// a dialog, and the command goes on.
TEST_F(EditorTest, SaveWithTheTextSavedLetsTheCommandGoOn)
{
    const QString next = folder.write(QStringLiteral("next.txt"), "next");
    open(QStringLiteral("a.txt"), "keep");
    type(QStringLiteral("unsaved "));
    boxes.planChoices({UnsavedTextChoice::Save});
    // Meant for the open dialog. Had the save asked for a name as well, two dialogs would be
    // counted below.
    boxes.planFiles({next});

    button("openButton")->click();
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), "unsaved keep");
    EXPECT_EQ(folder.read(QStringLiteral("a.txt.bak")), "keep");
    ASSERT_EQ(boxes.dialogCalls.size(), 1);
    EXPECT_EQ(boxes.dialogCalls[0].type, ScriptedDialogs::DialogCall::OpenFile);
    EXPECT_EQ(editorContent(), QStringLiteral("next"));
    EXPECT_EQ(page().currentFile(), next);
}

TEST_F(EditorTest, FormatErrorInAMessageEndsTheCommandWithAnErrorBox)
{
    // Message 10 is the default file name. A format place in it makes New end in an error, and the
    // box must give the message's number.
    ASSERT_TRUE(start(settings(), editorMessages().replace("10=NewFile.txt", "10=New%d.txt")));
    button("newButton")->click();
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("10"))) << boxes.boxes[0].text.toStdString();
}

} // namespace
