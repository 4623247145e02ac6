#include "support/DesktopTools.h"
#include "pages/editor/EditorPage.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The editor's Copy and Paste on the X11 clipboard of the test run's server,
// with xclip as the other program.

namespace {

constexpr int WaitMs = 20000;

class EditorClipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.resize(600, 400);
        page.show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        if (xclip.state() != QProcess::NotRunning) {
            xclip.kill();
            xclip.waitForFinished();
        }
    }

    QPlainTextEdit *editor() const { return page.findChild<QPlainTextEdit *>(QStringLiteral("editorText")); }

    // What xclip reads from the clipboard. The event loop runs meanwhile, so
    // that this process can hand its text over.
    QByteArray readWithXclip()
    {
        const QString out = scratch.filePath(QStringLiteral("out"));
        xclip.setStandardOutputFile(out);
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        EXPECT_TRUE(waitUntil([this] { return xclip.state() == QProcess::NotRunning; }, WaitMs));
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // xclip owns the clipboard with these bytes until it is ended.
    void ownWithXclip(const QByteArray &bytes)
    {
        const QString in = scratch.filePath(QStringLiteral("in"));
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        // -quiet keeps xclip in the foreground, so that it can be ended here.
        xclip.setStandardInputFile(QProcess::nullDevice());
        xclip.setStandardOutputFile(QProcess::nullDevice());
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-i"), QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"), in});
        ASSERT_TRUE(xclip.waitForStarted(WaitMs));
    }

    // No language file is set: its error boxes are recorded, not shown.
    ScriptedDialogs boxes;
    LoadedSettings loaded;
    EditorPage page{loaded};
    QTemporaryDir scratch;
    QProcess xclip;
};

TEST_F(EditorClipboard, CopyOfTwoLinesGivesLfTextToOtherPrograms)
{
    editor()->setPlainText(QStringLiteral("first line\nsecond line\nthird"));
    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(0);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor()->setTextCursor(cursor);

    page.findChild<QAction *>(QStringLiteral("copyAction"))->trigger();
    EXPECT_EQ(readWithXclip(), QByteArray("first line\nsecond line"));
}

TEST_F(EditorClipboard, PasteTakesTheTextOfAnotherProgram)
{
    const QByteArray text = "from xclip\nwith ümlauts";
    ownWithXclip(text);
    ASSERT_TRUE(waitUntil([&] { return QApplication::clipboard()->text() == QString::fromUtf8(text); }, WaitMs))
        << "xclip did not take the clipboard";
    editor()->setPlainText(QStringLiteral("[]"));
    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(1);
    editor()->setTextCursor(cursor);

    page.findChild<QAction *>(QStringLiteral("pasteAction"))->trigger();
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("[from xclip\nwith ümlauts]"));
    EXPECT_TRUE(page.isModified());
}

} // namespace
