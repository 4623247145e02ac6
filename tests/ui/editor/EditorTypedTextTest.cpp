// What the editor takes in is what it saves: line breaks typed or pasted as
// line separators are the file's own line breaks, and a NUL character, which
// no text file can keep, is refused.

#include "EditorFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

#include <functional>

namespace {

const QString NulRefused = QStringLiteral(
    "The text holds a NUL character, which a text file cannot keep, so it was not inserted into the editor.");

// The helpers are public because the rows' lambdas call them through a reference to this class,
// while each test is a derived class, which may not use protected members through such a
// reference.
class EditorTypedTextTest : public EditorTest {
public:
    void click(const char *item) const
    {
        auto *action = form->findChild<QAction *>(QString::fromLatin1(item));
        // Leaves the helper when no action has that name, before the null pointer is used.
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(editor(), Qt::Key(key), modifiers);
    }
};

TEST_F(EditorTypedTextTest, ALineBreakTypedOrPastedIsSavedAsTheFilesLineBreak)
{
    struct Case {
        const char *what;
        QByteArray before;
        std::function<void(const EditorTypedTextTest &)> breakLine;
        // Raw bytes, so that both the encoding and the kind of line break must survive the save.
        QByteArray after;
    };
    const auto shiftEnter = [](int key) {
        // Captures the key by value, as the returned function runs after shiftEnter has ended.
        return [key](const EditorTypedTextTest &test) { test.press(key, Qt::ShiftModifier); };
    };
    const auto paste = [](const EditorTypedTextTest &test) {
        QApplication::clipboard()->setText(QStringLiteral("\u2028"));
        test.click("pasteAction");
    };
    const Case cases[] = {
        {"Shift+Return, Windows-1252 with CR LF", "gr\xFC\r\n", shiftEnter(Qt::Key_Return), "x\r\ngr\xFC\r\n"},
        {"Shift+Enter of the keypad, Windows-1252 with CR LF", "gr\xFC\r\n", shiftEnter(Qt::Key_Enter),
         "x\r\ngr\xFC\r\n"},
        {"Shift+Return, UTF-8 with LF", "gr\xC3\xBC\n", shiftEnter(Qt::Key_Return), "x\ngr\xC3\xBC\n"},
        {"Return, Windows-1252 with CR LF", "gr\xFC\r\n", [](const EditorTypedTextTest &t) { t.press(Qt::Key_Return); },
         "x\r\ngr\xFC\r\n"},
        {"a pasted line separator, Windows-1252 with CR LF", "gr\xFC\r\n", paste, "x\r\ngr\xFC\r\n"},
        {"a pasted line separator, UTF-8 with LF", "gr\xC3\xBC\n", paste, "x\ngr\xC3\xBC\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(QStringLiteral("file.txt"), c.before);
        editor()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor(), QStringLiteral("x"));
        c.breakLine(*this);
        // The x, the old line and the empty one after its break make three blocks. A break kept as
        // a line separator would leave two.
        EXPECT_EQ(editor()->blockCount(), 3);
        // The raw text is asked because toPlainText() turns a line separator into a newline and so
        // would hide it.
        EXPECT_FALSE(editor()->document()->toRawText().contains(QChar::LineSeparator));
        EXPECT_TRUE(save());
        EXPECT_EQ(folder.read(QStringLiteral("file.txt")), c.after);
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// Whichever way a NUL character comes, the text stays as it was and the
// user is told; the English message stands in for the language file's.
TEST_F(EditorTypedTextTest, ANulCharacterIsRefusedWithAMessage)
{
    // The letters around the NUL show whether the insertion is refused as a whole or merely
    // stripped to "ab".
    const QString nul = QStringLiteral("a") + QChar(QChar::Null) + QStringLiteral("b");
    struct Case {
        const char *what;
        std::function<void()> insert;
    };
    const Case cases[] = {
        {"pasted by the popup menu",
         [&] {
             QApplication::clipboard()->setText(nul);
             click("pasteAction");
         }},
        {"pasted by the editor's own paste",
         [&] {
             QApplication::clipboard()->setText(nul);
             editor()->paste();
         }},
        {"typed",
         [&] {
             // Key code 0, with the character only in the event's text, sent straight to the
             // editor.
             QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(QChar::Null)));
             QApplication::sendEvent(editor(), &key);
         }},
        {"as the replacement of a replace", [&] { replace(QStringLiteral("text"), nul); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row begins from a newly opened, unmodified text, so the modified flag below speaks
        // for this row alone.
        open(QStringLiteral("file.txt"), "some text\r\n");
        boxes.boxes.clear();
        c.insert();
        EXPECT_EQ(editorContent(), QStringLiteral("some text\n"));
        EXPECT_FALSE(page().isModified());
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Warning);
        EXPECT_EQ(boxes.boxes[0].text, NulRefused);
    }
}

TEST_F(EditorTypedTextTest, TheLanguageFileNamesTheRefusedNul)
{
    // Entry 39, added to the messages before the new start, takes the place of the English text
    // that the other test expects.
    ASSERT_TRUE(start(settings(), editorMessages() + "39=Kein NUL.\r\n"));
    QApplication::clipboard()->setText(QStringLiteral("a") + QChar(QChar::Null));
    click("pasteAction");
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Kein NUL."));
    // The letter before the NUL is not kept either.
    EXPECT_TRUE(editorContent().isEmpty());
}

} // namespace
