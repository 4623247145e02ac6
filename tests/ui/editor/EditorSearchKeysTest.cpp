// The Editor page from the keyboard: the file keys, Ctrl+F, F3 and Shift+F3
// from the caret round the text's end, Enter in the find and replace fields,
// "Match case", and Replace all as one undo step; notes in the status bar
// instead of boxes.

#include "EditorFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

namespace {

// Shown when F3 or Enter passes the text's end; the other note is for Shift+F3 passing the start.
// An empty note in a test means that the search did not wrap.
const QString WrappedToStart = QStringLiteral("The search went on from the start of the text.");
const QString WrappedToEnd = QStringLiteral("The search went on from the end of the text.");

} // namespace

class EditorSearchKeysTest : public EditorTest {
protected:
    // Shortcuts and focus changes work only in an active window, so the keys have to wait for it.
    // If the wait fails, the fatal assertion in SetUp keeps the test body from running.
    void SetUp() override
    {
        EditorTest::SetUp();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The file keys act only while this page is the current one, so it comes to the front
        // before the first key.
        ui(form).pages()->setCurrentWidget(ui(form).editorPage());
    }

    QLineEdit *findField() const { return control<QLineEdit>("findEdit"); }
    QLineEdit *replaceField() const { return control<QLineEdit>("replaceEdit"); }
    QString statusNote() const { return form->statusBar()->currentMessage(); }

    // Moves the caret without KeepAnchor, so an old selection is dropped and the next search
    // starts from a bare position. textCursor() gives a copy, which has to be set back.
    void setCaret(int position) const
    {
        QTextCursor cursor = editor()->textCursor();
        cursor.setPosition(position);
        editor()->setTextCursor(cursor);
    }

    // The key pressed and released in the widget, which has the focus.
    static void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        widget->setFocus();
        QTest::keyClick(widget, key, modifiers);
    }

    // Prepares a search: the text to find, "Match case", a fresh status bar.
    void search(const QString &findText, bool matchCase)
    {
        findField()->setText(findText);
        control<QCheckBox>("matchCaseCheckBox")->setChecked(matchCase);
        // With the old message gone, an empty statusNote() afterwards proves that the key itself
        // wrote nothing.
        form->statusBar()->clearMessage();
        boxes.boxes.clear();
    }
};

TEST_F(EditorSearchKeysTest, F3AndShiftF3FindFromTheCaretRoundTheEnd)
{
    // Offsets:          0   4   8   12
    const QByteArray text = "one Two two TWO";
    struct Case {
        const char *what;
        Qt::KeyboardModifiers modifiers; // with F3
        // With it, "two" fits only offset 8. From caret 9 that word begins too early, so the
        // search goes round and finds it again.
        bool matchCase;
        // Carets 5 and 13 lie inside a word, which F3 must then skip. Behind 13, inside TWO,
        // nothing follows, so the search goes round and stops at Two, offset 4.
        int caret;
        int found; // -1: not found
        QString note;
    } const cases[] = {
        {"next from the start, any case", Qt::NoModifier, false, 0, 4, {}},
        {"next from inside a word", Qt::NoModifier, false, 5, 8, {}},
        {"next round the end", Qt::NoModifier, false, 13, 4, WrappedToStart},
        {"next with match case", Qt::NoModifier, true, 0, 8, {}},
        {"next with match case, round to itself", Qt::NoModifier, true, 9, 8, WrappedToStart},
        {"previous from the end", Qt::ShiftModifier, false, 15, 12, {}},
        {"previous round the start", Qt::ShiftModifier, false, 4, 12, WrappedToEnd},
        {"previous with match case", Qt::ShiftModifier, true, 15, 8, {}},
    };
    // One open serves all rows, since a search changes only the selection and each row sets its
    // own caret.
    open(QStringLiteral("a.txt"), text);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        search(QStringLiteral("two"), c.matchCase);
        setCaret(c.caret);
        press(editor(), Qt::Key_F3, c.modifiers);
        EXPECT_EQ(editor()->textCursor().selectionStart(), c.found);
        EXPECT_EQ(editor()->textCursor().selectedText().toLower(), QStringLiteral("two"));
        EXPECT_EQ(statusNote(), c.note);
        EXPECT_EQ(QApplication::focusWidget(), editor());
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_FALSE(page().isModified());
}

TEST_F(EditorSearchKeysTest, RepeatedF3WalksThroughEveryOccurrence)
{
    // A line break counts as one position in the document although the file has CR LF, so the
    // three words start at 0, 3 and 6.
    open(QStringLiteral("a.txt"), "ab\r\nAB\r\nab");
    search(QStringLiteral("ab"), false);
    // No caret is set between the presses: each search goes on behind the selection that the last
    // one left, and the fourth comes back to 0.
    const int expected[] = {0, 3, 6, 0};
    for (int start : expected) {
        press(editor(), Qt::Key_F3);
        EXPECT_EQ(editor()->textCursor().selectionStart(), start);
    }
    EXPECT_EQ(statusNote(), WrappedToStart);
}

TEST_F(EditorSearchKeysTest, EnterInTheFindFieldFindsTheNextOccurrence)
{
    open(QStringLiteral("a.txt"), "word Word word");
    search(QStringLiteral("word"), false);
    // Inside the first word, so the search must pass it: the next start is 5, not 0.
    setCaret(1);
    press(findField(), Qt::Key_Return);
    EXPECT_EQ(editor()->textCursor().selectionStart(), 5);
    EXPECT_EQ(QApplication::focusWidget(), findField()) << "typing in the field goes on";
    // Key_Enter is the keypad's key, Key_Return the main one; both must search. This press goes on
    // from the selection at 5.
    press(findField(), Qt::Key_Enter);
    EXPECT_EQ(editor()->textCursor().selectionStart(), 10);
}

TEST_F(EditorSearchKeysTest, KeysThatFindNothingSayItInTheStatusBarWithoutABox)
{
    open(QStringLiteral("a.txt"), "alpha Beta");
    const struct {
        const char *what;
        QWidget *widget;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString findText;
        bool matchCase;
    } cases[] = {
        {"F3", editor(), Qt::Key_F3, Qt::NoModifier, "gamma", false},
        {"Shift+F3", editor(), Qt::Key_F3, Qt::ShiftModifier, "gamma", false},
        {"F3 with match case", editor(), Qt::Key_F3, Qt::NoModifier, "beta", true},
        {"Enter in the find field", findField(), Qt::Key_Return, Qt::NoModifier, "gamma", false},
        {"Enter in the replace field", replaceField(), Qt::Key_Return, Qt::NoModifier, "gamma", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A bare caret away from both ends of the text shows whether a failed search moved it.
        setCaret(2);
        search(c.findText, c.matchCase);
        press(c.widget, c.key, c.modifiers);
        EXPECT_EQ(statusNote(), "Cannot find '" + c.findText + "'.");
        EXPECT_TRUE(boxes.boxes.isEmpty());
        EXPECT_EQ(editor()->textCursor().position(), 2);
        EXPECT_EQ(editorContent(), QStringLiteral("alpha Beta"));
    }
}

TEST_F(EditorSearchKeysTest, CtrlFPutsTheFocusIntoTheFindFieldWithItsTextSelected)
{
    open(QStringLiteral("a.txt"), "text");
    findField()->setText(QStringLiteral("earlier"));
    press(editor(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), findField());
    EXPECT_EQ(findField()->selectedText(), QStringLiteral("earlier"));
    EXPECT_EQ(editorContent(), QStringLiteral("text"));
}

TEST_F(EditorSearchKeysTest, CtrlSOAndNRunTheFileCommands)
{
    const QString path = open(QStringLiteral("a.txt"), "old");
    type(QStringLiteral("new "));

    press(editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), "new old");
    EXPECT_FALSE(page().isModified());

    // With no file planned the open dialog ends as cancelled, so the text and its name must
    // survive the key.
    boxes.planFiles({});
    press(editor(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(boxes.dialogCalls.size(), 1);
    EXPECT_EQ(boxes.dialogCalls[0].type, ScriptedDialogs::DialogCall::OpenFile);
    EXPECT_EQ(page().currentFile(), path) << "the dialog was cancelled";

    // The save above left the text unmodified, so New needs no planned answer to an unsaved-text
    // question. Pressing it in the find field shows that the key does not depend on the editor's
    // focus.
    press(findField(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(editorContent(), QString());
    EXPECT_EQ(page().currentFile(), QStringLiteral("NewFile.txt"));
}

TEST_F(EditorSearchKeysTest, FileKeysWorkWhileTheEditorPageIsShown)
{
    open(QStringLiteral("a.txt"), "old");
    type(QStringLiteral("new "));
    // The focus outside the page, as after a click on its tab.
    press(ui(form).okButton(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), "new old");

    // A fresh change gives the next check its meaning: had Ctrl+S run on the other page, the file
    // would now differ.
    type(QStringLiteral("newer "));
    ui(form).pages()->setCurrentWidget(ui(form).templatesPage());
    press(ui(form).commentEdit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), "new old") << "not on another page";
    EXPECT_TRUE(page().isModified());
}

TEST_F(EditorSearchKeysTest, EnterInTheReplaceFieldReplacesOneOccurrenceAfterAnother)
{
    open(QStringLiteral("a.txt"), "cat Cat cat");
    search(QStringLiteral("cat"), true);
    replaceField()->setText(QStringLiteral("a cat"));
    // Caret 1 lies inside the first cat, and Cat does not match, so the first press replaces the
    // last word, at 8.
    setCaret(1);
    // The search goes on behind the new text, so the cat inside a replacement is not taken at
    // once. The second press therefore wraps to offset 0, and the third, starting at 5, reaches
    // the cat that the first press inserted, now at 12.
    const QString afterEachPress[] = {"cat Cat a cat", "a cat Cat a cat", "a cat Cat a a cat"};
    const QString notes[] = {{}, WrappedToStart, {}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Without this the wrap note of the second press would still stand at the third, which
        // expects none.
        form->statusBar()->clearMessage();
        press(replaceField(), Qt::Key_Return);
        EXPECT_EQ(editorContent(), afterEachPress[i]);
        EXPECT_EQ(statusNote(), notes[i]);
    }
    EXPECT_TRUE(page().isModified());
    editor()->undo();
    EXPECT_EQ(editorContent(), afterEachPress[1]) << "each replacement is one undo step";
}

TEST_F(EditorSearchKeysTest, ReplaceAllReplacesEveryOccurrenceInOneUndoStep)
{
    struct Case {
        const char *what;
        QString text;
        QString findText;
        QString replaceText;
        bool matchCase;
        QString after;
        // Counts the occurrences in the original text: "ab ab" gives 2, because the inserted
        // "abab" is not searched again, though it holds the search text twice.
        int count;
    } const cases[] = {
        {"any case", "Tab tab TAB", "tab", "x", false, "x x x", 3},
        {"match case", "Tab tab TAB", "tab", "x", true, "Tab x TAB", 1},
        {"a replacement holding the search text", "ab ab", "ab", "abab", false, "abab abab", 2},
        {"an empty replacement deletes", "a-b-c", "-", "", false, "abc", 2},
        {"across lines", "x\ny\nx", "x", "z", false, "z\ny\nz", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(QStringLiteral("a.txt"), c.text.toUtf8());
        search(c.findText, c.matchCase);
        replaceField()->setText(c.replaceText);
        button("replaceAllButton")->click();
        EXPECT_EQ(editorContent(), c.after);
        EXPECT_EQ(statusNote(), QStringLiteral("Occurrences of '%1' replaced: %2.").arg(c.findText).arg(c.count));
        EXPECT_TRUE(page().isModified());
        EXPECT_TRUE(boxes.boxes.isEmpty());
        // A single call must bring back "Tab tab TAB" after three replacements; with one step for
        // each, two of them would remain.
        editor()->undo();
        EXPECT_EQ(editorContent(), c.text) << "one undo step takes all back";
    }
}

TEST_F(EditorSearchKeysTest, ReplaceAllThatFindsNothingSaysSoAndChangesNothing)
{
    open(QStringLiteral("a.txt"), "Tab");
    search(QStringLiteral("tab"), true);
    button("replaceAllButton")->click();
    EXPECT_EQ(editorContent(), QStringLiteral("Tab"));
    EXPECT_EQ(statusNote(), QStringLiteral("Cannot find 'tab'."));
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_FALSE(page().isModified());
}
