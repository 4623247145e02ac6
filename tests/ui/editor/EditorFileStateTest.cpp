// What the Editor page shows of the file it edits: its name with the folder
// in the tooltip, its encoding and line breaks, the caret label of the file
// just opened, the window caption after Save As, and the fixed-width font
// that the text and the printout share.

#include "EditorFixture.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class EditorFileStateTest : public EditorTest {
protected:
    QLabel *fileName() const { return control<QLabel>("fileNameLabel"); }
    QString format() const { return control<QLabel>("fileFormatLabel")->text(); }
};

TEST_F(EditorFileStateTest, ShowsTheFileItsEncodingAndLineBreaks)
{
    // Plain ASCII and an empty file count as UTF-8, and an empty file, having no line break to go
    // by, shows CR LF. The bytes FC DF are not valid UTF-8, so that file is shown as Windows-1252.
    // Its literal is split because the "e" would otherwise be read as another hex digit of \xDF.
    struct Case {
        const char *name;
        QByteArray bytes;
        QString format;
    } const cases[] = {
        {"crlf.txt", "one\r\ntwo", "UTF-8, CR LF"},
        {"lf.txt", "one\ntwo", "UTF-8, LF"},
        {"sub/cp1252.h", "Gr\xFC\xDF" "e\n", "Windows-1252, LF"},
        {"nothing.txt", "", "UTF-8, CR LF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = open(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(fileName()->text(), QFileInfo(path).fileName());
        EXPECT_EQ(fileName()->toolTip(), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        EXPECT_EQ(format(), c.format);
    }

    // A new text has no file yet: it shows the name from message 10 and the test folder, and the
    // format of the empty file above.
    button("newButton")->click();
    EXPECT_EQ(fileName()->text(), QStringLiteral("NewFile.txt"));
    EXPECT_EQ(fileName()->toolTip(), QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(format(), QStringLiteral("UTF-8, CR LF"));
}

TEST_F(EditorFileStateTest, SavingTextThatWindows1252CannotHoldShowsUtf8)
{
    open(QStringLiteral("old.txt"), "caf\xE9\r\n");
    EXPECT_EQ(format(), QStringLiteral("Windows-1252, CR LF"));
    // Windows-1252 has the euro sign but not U+4E2D, so it is the second character that forces the
    // change of encoding. The line breaks stay CR LF.
    type(QStringLiteral("\u20AC\u4E2D "));
    button("saveButton")->click();
    EXPECT_EQ(format(), QStringLiteral("UTF-8, CR LF"));
}

TEST_F(EditorFileStateTest, CaretLabelStartsAtTheTopOfEachFileOpened)
{
    open(QStringLiteral("a.txt"), "first\r\nsecond");
    // Ctrl+End puts the caret behind the last character. Both numbers count from 1, so the six
    // letters of "second" on the second line give X:7 Y:2.
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(curPos(), QStringLiteral("X:7 Y:2"));

    // The caret was left at X:7 Y:2, so a label not refreshed on opening would show here.
    open(QStringLiteral("b.txt"), "other");
    EXPECT_EQ(curPos(), QStringLiteral("X:1 Y:1"));
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(curPos(), QStringLiteral("X:6 Y:1"));
    button("newButton")->click();
    EXPECT_EQ(curPos(), QStringLiteral("X:1 Y:1"));
}

TEST_F(EditorFileStateTest, AfterSaveAsThePageAndTheCaptionNameTheNewFile)
{
    open(QStringLiteral("mine.txt"), "mine");
    const QString copy = folder.filePath(QStringLiteral("copy/of-mine.txt"));
    // The target folder has to exist before the save, and the dialog's answer has to be planned
    // before the click that opens it.
    QDir(folder.path()).mkdir(QStringLiteral("copy"));
    boxes.planFiles({copy});
    button("saveAsButton")->click();
    EXPECT_EQ(folder.read(QStringLiteral("copy/of-mine.txt")), "mine");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Letters:of-mine.txt"));
    EXPECT_EQ(fileName()->text(), QStringLiteral("of-mine.txt"));
    EXPECT_EQ(fileName()->toolTip(), QDir::toNativeSeparators(folder.filePath(QStringLiteral("copy"))));
}

TEST_F(EditorFileStateTest, TextAndPrintoutUseTheSystemFixedWidthFont)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EXPECT_EQ(editor()->font().family(), fixed.family());
    // QFontInfo describes the font actually in use, which can differ from the one asked for.
    EXPECT_TRUE(QFontInfo(editor()->font()).fixedPitch());

    editor()->setPlainText(QStringLiteral("iiii\nWWWW"));
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    boxes.planPrintFiles({pdf});
    button("printButton")->click();
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    // This also fails when pdffonts cannot be started, so a missing tool is not taken for a wrong
    // font.
    ASSERT_TRUE(fonts.waitForFinished(30000));
    // The PDF names the font file's family, without blanks.
    const QString family = QFontInfo(editor()->font()).family().remove(QLatin1Char(' '));
    const QString listed = QString::fromUtf8(fonts.readAllStandardOutput());
    // The listing is a whole table, so the name is searched for in it: "DejaVu Sans Mono", for
    // one, is looked up as "DejaVuSansMono".
    EXPECT_TRUE(listed.contains(family, Qt::CaseInsensitive)) << listed.toStdString();
}

TEST_F(EditorFileStateTest, PrintoutKeepsClearOfThePageEdges)
{
    editor()->setPlainText(QStringLiteral("Top left corner"));
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    boxes.planPrintFiles({pdf});
    button("printButton")->click();
    // pdftotext's boxes give each word's place in points from the top left.
    QProcess boxes;
    // From its declaration on, this process hides the fixture's member of the same name, so the
    // print file has to be planned before it. The last argument "-" sends the result to standard
    // output.
    boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(boxes.waitForFinished(30000));
    // Captures the left and top edge of a word; the first match is the word nearest the start of
    // the output.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
    const QRegularExpressionMatch first = word.match(QString::fromUtf8(boxes.readAllStandardOutput()));
    ASSERT_TRUE(first.hasMatch());
    // 15 mm is 42.5 points; a few points of the font's own side bearing aside.
    EXPECT_GE(first.captured(1).toDouble(), 40.0);
    // yMin is measured downwards from the top edge, so a larger value means a wider top margin.
    // The limit of 40 points is about 14.1 mm.
    EXPECT_GE(first.captured(2).toDouble(), 40.0);
}
