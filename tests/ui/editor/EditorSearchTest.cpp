// Find and replace on the Editor page: the letter case each one ignores,
// the first occurrence from the start, message 7, the focus afterwards, and
// one undo step for a replace.

#include "EditorFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

#include <functional>

namespace {

const QString NotFound = QStringLiteral("Cannot find '%1'.");

// An occurrence as the editor shows it selected; an empty text: message 7.
struct Selected {
    int start;
    QString text;
};

} // namespace

class EditorSearchTest : public EditorTest {
protected:
    QLineEdit *findField() const { return control<QLineEdit>("findEdit"); }
    QLineEdit *replaceField() const { return control<QLineEdit>("replaceEdit"); }

    void fillFields(const QString &findText, const QString &replaceText) const
    {
        findField()->setText(findText);
        replaceField()->setText(replaceText);
    }

    // Takes the lower end of the selection as its start, whichever end holds the caret.
    // selectedText() gives a line break as U+2029, so an expected text should stay within one
    // line.
    Selected selection() const
    {
        const QTextCursor cursor = editor()->textCursor();
        return {cursor.selectionStart(), cursor.selectedText()};
    }

    // The window shown and active, so that the focus can move.
    void showActive()
    {
        form->show();
        form->activateWindow();
        // A failed wait ends only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// Each row runs Find and then Replace on the same text. After Find for "hello" the word HELLO is
// selected, yet Replace does not count it as an occurrence, because its letter case differs.
TEST_F(EditorSearchTest, FindFoldsTheAsciiLettersOnlyAndReplaceFoldsNothing)
{
    const QString smiley = QStringLiteral("\U0001F600");
    // The first of the smiley's two UTF-16 units, a high surrogate. It is no character by itself,
    // so it must not match inside a whole one.
    const QString highHalf(QChar(smiley.at(0)));
    struct Case {
        const char *what;
        QString text;
        QString findText;
        // The start counts UTF-16 units from the beginning of the text: Line on the second line of
        // its row stands at 5 + 1 + 7 = 13.
        Selected found;         // an empty text: message 7
        QString afterReplace;   // by "#"; empty: message 7 and the text unchanged
    } const cases[] = {
        {"lower case finds capitals; Replace then reports it missing", "say HELLO", "hello", {4, "HELLO"}, {}},
        {"capitals find lower case", "say hello", "HELLO", {4, "hello"}, {}},
        {"the same case is found by both", "one two two", "two", {4, "two"}, "one # two"},
        {"an accented small letter does not find its capital", "CAFÉ", "café", {0, {}}, {}},
        {"an accented letter finds itself", "Café", "CAFé", {0, "Café"}, {}},
        {"the first occurrence from the start", "x ab AB ab", "ab", {2, "ab"}, "x # AB ab"},
        {"on a later line", "first\nsecond Line", "line", {13, "Line"}, {}},
        {"not there at all", "abc", "abd", {0, {}}, {}},
        {"a character of two UTF-16 units is matched whole", "x" + smiley + "y", smiley, {1, smiley}, "x#y"},
        {"half of such a character never matches", "x" + smiley + "y", highHalf, {0, {}}, {}},
        {"half of such a character joined to a letter", "x" + smiley, "x" + highHalf, {0, {}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.boxes.clear();
        // Set directly, so no file encoding comes in, and with a fresh caret: the check below for
        // no selection relies on that.
        editor()->setPlainText(c.text);
        const QString original = editorContent();
        find(c.findText);
        if (c.found.text.isEmpty()) {
            EXPECT_EQ(boxTexts(), QStringList{NotFound.arg(c.findText)});
            EXPECT_FALSE(editor()->textCursor().hasSelection());
        } else {
            EXPECT_TRUE(boxes.boxes.isEmpty());
            EXPECT_EQ(selection().start, c.found.start);
            EXPECT_EQ(selection().text, c.found.text);
        }

        boxes.boxes.clear();
        replace(c.findText, QStringLiteral("#"));
        if (c.afterReplace.isEmpty()) {
            EXPECT_EQ(boxTexts(), QStringList{NotFound.arg(c.findText)});
            EXPECT_EQ(editorContent(), original);
        } else {
            EXPECT_TRUE(boxes.boxes.isEmpty());
            EXPECT_EQ(editorContent(), c.afterReplace);
        }
    }
}

TEST_F(EditorSearchTest, EmptySearchFieldDoesNothing)
{
    open(QStringLiteral("a.txt"), "some text");
    const char *const buttons[] = {"findButton", "replaceButton"};
    for (const char *name : buttons) {
        SCOPED_TRACE(name);
        // The replacement is a word of the text, so a button that searched for the wrong field's
        // content would select or change something.
        fillFields({}, QStringLiteral("some"));
        button(name)->click();
        EXPECT_TRUE(boxes.boxes.isEmpty());
        EXPECT_EQ(editorContent(), QStringLiteral("some text"));
        EXPECT_FALSE(editor()->textCursor().hasSelection());
        EXPECT_FALSE(page().isModified());
    }
}

TEST_F(EditorSearchTest, FindPressedTwiceSelectsTheSameFirstOccurrence)
{
    open(QStringLiteral("a.txt"), "word\r\nword\r\nword");
    fillFields(QStringLiteral("WORD"), {});
    // A search that went on from the selection would reach offset 5 at the second press. This
    // button starts at the beginning each time, unlike F3.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        button("findButton")->click();
        EXPECT_EQ(selection().start, 0);
        EXPECT_EQ(selection().text, QStringLiteral("word"));
    }
    EXPECT_FALSE(page().isModified()) << "finding changes nothing";
}

TEST_F(EditorSearchTest, EachReplaceWorksOnTheFirstOccurrenceAtThatMoment)
{
    struct Case {
        const char *what;
        QString text;
        QString findText;
        QString replaceText;
        // One click for each entry. After the first click "a cat" is selected, which is no
        // occurrence of "cat", so the next click searches from the start and takes the cat inside
        // it, giving "a a cat".
        QStringList afterEachClick;
    } const cases[] = {
        {"a replacement holding the search text", "cat", "cat", "a cat", {"a cat", "a a cat", "a a a cat"}},
        {"a replacement found inside itself", "tic", "tic", "tictac", {"tictac", "tictactac"}},
        {"an empty replacement deletes one occurrence per click", "ab ab ab", "ab", "", {" ab ab", "  ab"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(QStringLiteral("a.txt"), c.text.toUtf8());
        fillFields(c.findText, c.replaceText);
        for (const QString &expected : c.afterEachClick) {
            button("replaceButton")->click();
            EXPECT_EQ(editorContent(), expected);
        }
        EXPECT_TRUE(page().isModified());
        EXPECT_EQ(modifiedBox(), Qt::Checked);
        EXPECT_TRUE(boxes.boxes.isEmpty());
    }
}

TEST_F(EditorSearchTest, ReplaceSelectsTheNewTextAndUndoesInOneStep)
{
    open(QStringLiteral("a.txt"), "one two\r\nthree");
    replace(QStringLiteral("two"), QStringLiteral("2 and 2"));
    EXPECT_EQ(editorContent(), QStringLiteral("one 2 and 2\nthree"));
    EXPECT_EQ(selection().start, 4);
    EXPECT_EQ(selection().text, QStringLiteral("2 and 2"));

    // Removing the old word and inserting the new one count as one step; with two, the first undo
    // would leave "one " on the first line.
    editor()->undo();
    EXPECT_EQ(editorContent(), QStringLiteral("one two\nthree"));
}

// Replace works on the occurrence the user sees selected. Without one it
// works on the first, which may be far off screen: it selects the new text,
// scrolls to it and names its line in the status bar.
TEST_F(EditorSearchTest, ReplaceWorksOnTheSelectedOccurrenceElseShowsWhereItActed)
{
    QByteArray text = "two\r\n";
    for (int line = 2; line <= 300; ++line)
        text += line == 250 ? "two\r\n" : "line\r\n";
    const int secondTwo = 4 + 248 * 5;  // "two\n" then 248 lines "line\n"
    struct Case {
        const char *what;
        std::function<void()> select;
        Selected replaced;  // where the new text stands, selected
        QString note;       // the status bar's
    } const cases[] = {
        {"the occurrence F3 selected", [this] { trigger("findNextAction"); trigger("findNextAction"); },
         {secondTwo, "2"}, {}},
        {"no selection", [this] { editor()->moveCursor(QTextCursor::End); }, {0, "2"},
         QStringLiteral("'two' replaced in line 1.")},
        {"a selection that is no occurrence", [this] { trigger("findNextAction"); editor()->moveCursor(QTextCursor::End, QTextCursor::KeepAnchor); },
         {0, "2"}, QStringLiteral("'two' replaced in line 1.")},
    };
    // Shown, since scrolling and the caret's rectangle need a laid-out viewport. The focus is not
    // checked here, so the window need not be active.
    form->show();
    ui(form).pages()->setCurrentWidget(ui(form).editorPage());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(QStringLiteral("long.txt"), text);
        QApplication::processEvents();
        form->statusBar()->clearMessage();
        fillFields(QStringLiteral("two"), QStringLiteral("2"));
        c.select();
        button("replaceButton")->click();
        // Lets pending layout and scrolling finish before the caret's place is read.
        QApplication::processEvents();
        EXPECT_EQ(selection().start, c.replaced.start);
        EXPECT_EQ(selection().text, c.replaced.text);
        EXPECT_EQ(editorContent().count(QStringLiteral("two")), 1);
        EXPECT_EQ(form->statusBar()->currentMessage(), c.note);
        // Given in viewport coordinates, hence the comparison with the viewport's own rectangle.
        const QRect caret = editor()->cursorRect();
        EXPECT_TRUE(editor()->viewport()->rect().contains(caret)) << "the new text is on screen";
        EXPECT_TRUE(boxes.boxes.isEmpty());
    }
}

TEST_F(EditorSearchTest, FindMovesTheFocusIntoTheEditorAndReplaceDoesNot)
{
    showActive();
    ui(form).pages()->setCurrentWidget(ui(form).editorPage());
    open(QStringLiteral("a.txt"), "alpha beta");
    struct Case {
        const char *button;
        QString findText;
        bool focusInEditor;
    } const cases[] = {
        {"findButton", "BETA", true},
        {"findButton", "gamma", false},
        {"replaceButton", "beta", false},
        {"replaceButton", "gamma", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.findText.toStdString());
        // Replacing beta by beta keeps the text as it is, so the rows can share one opened file.
        fillFields(c.findText, QStringLiteral("beta"));
        findField()->setFocus();
        // Fatal, because with the focus nowhere the rows that expect it outside the editor would
        // pass for the wrong reason.
        ASSERT_EQ(QApplication::focusWidget(), findField());
        // click() does not give the button the focus as a mouse click can, so a move of the focus
        // comes from the command.
        button(c.button)->click();
        EXPECT_EQ(QApplication::focusWidget() == editor(), c.focusInEditor);
    }
}

TEST_F(EditorSearchTest, NotFoundKeepsTheSelection)
{
    open(QStringLiteral("a.txt"), "alpha beta");
    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(1);
    // Anchor 1 and caret 3 select "lp" in alpha, which neither button may drop when gamma is
    // missing.
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    editor()->setTextCursor(cursor);
    fillFields(QStringLiteral("gamma"), {});
    for (const char *name : {"findButton", "replaceButton"}) {
        SCOPED_TRACE(name);
        button(name)->click();
        EXPECT_EQ(selection().start, 1);
        EXPECT_EQ(selection().text, QStringLiteral("lp"));
    }
    // One box for each button, as nothing clears the list between the clicks.
    EXPECT_EQ(boxTexts(), QStringList({NotFound.arg("gamma"), NotFound.arg("gamma")}));
}
