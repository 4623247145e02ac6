/*
 * Prints the editor's text into PDF files and reads them back with the pdftotext and pdfinfo
 * programs, which must be installed for the tests to pass. The print helper fills the editor,
 * queues the output path with the scripted dialogs and clicks the button; the tests then compare
 * the text line by line or look at page count and page size. Failures and cancelled dialogs are
 * judged by the recorded boxes and dialog calls instead.
 */
#include "EditorFixture.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

QString pdfText(const QString &pdf)
{
    QProcess process;
    // The "-" makes pdftotext write to standard output, so no text file is left in the test
    // folder.
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Pages" and "Page size" of pdfinfo.
QString pdfInfo(const QString &pdf, const QString &field)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(process.waitForFinished(30000));
    // The multiline option lets ^ and $ match at each line of the output. A field that is not
    // found gives an empty string, which toInt() turns into 0.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).trimmed();
}

QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    // pdftotext puts a form feed between pages, so it separates lines here as well; otherwise it
    // could stick to the first line of the next page.
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\\n\\f]")))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

class EditorPrintTest : public EditorTest {
protected:
    // Prints the editor's text into a PDF file of the test folder.
    QString print(const QString &text, const char *name = "out.pdf")
    {
        editor()->setPlainText(text);
        const QString pdf = folder.filePath(QString::fromLatin1(name));
        // Must come before the click, because the print dialog is answered while the click is
        // being handled.
        boxes.planPrintFiles({pdf});
        button("printButton")->click();
        EXPECT_TRUE(QFile::exists(pdf));
        return pdf;
    }
};

TEST_F(EditorPrintTest, ManyLinesFillSeveralPagesInOrderWithoutPageNumbers)
{
    QStringList lines;
    for (int n = 1; n <= 200; ++n)
        lines << QStringLiteral("Line %1 of the text").arg(n, 3, 10, QLatin1Char('0'));
    const QString pdf = print(lines.join(QLatin1Char('\n')));
    EXPECT_GE(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), 2);
    // Equality with the full list also rules out page numbers and headers, which would show up as
    // extra lines.
    EXPECT_EQ(nonEmptyLines(pdfText(pdf)), lines);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(EditorPrintTest, LongLineIsWrappedAndComplete)
{
    QStringList words;
    for (int n = 1; n <= 63; ++n)
        words << QStringLiteral("word%1").arg(n, 3, 10, QLatin1Char('0'));
    // 63 words of 7 letters and 62 spaces make 503 characters; the cut to 500 leaves "word"
    // without its digits at the end, so a lost tail would be noticed.
    const QString line = words.join(QLatin1Char(' ')).left(500);
    const QStringList printed = nonEmptyLines(pdfText(print(QStringLiteral("before\n") + line + QStringLiteral("\nafter"))));
    // "before", "after" and at least two pieces of the long line, which proves that it was
    // wrapped.
    ASSERT_GE(printed.size(), 4);
    EXPECT_EQ(printed.first(), QStringLiteral("before"));
    EXPECT_EQ(printed.last(), QStringLiteral("after"));
    // Joining the pieces with one space gives the line back only if it was broken at its spaces
    // and nothing was dropped.
    EXPECT_EQ(printed.mid(1, printed.size() - 2).join(QLatin1Char(' ')), line);
}

TEST_F(EditorPrintTest, EmptyEditorPrintsAnEmptyJob)
{
    const QString pdf = print(QString());
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(pdfText(pdf).trimmed().isEmpty());
}

TEST_F(EditorPrintTest, PrinterSetupIsUsedByTheNextPrint)
{
    boxes.printerSetupChoice = [](QPrinter &printer) { printer.setPageOrientation(QPageLayout::Landscape); };
    button("printSetupButton")->click();
    const QString size = pdfInfo(print(QStringLiteral("landscape")), QStringLiteral("Page size"));
    const QRegularExpressionMatch points = QRegularExpression(QStringLiteral("([\\d.]+) x ([\\d.]+)")).match(size);
    ASSERT_TRUE(points.hasMatch()) << size.toStdString();
    // pdfinfo gives width before height, so landscape means that the first number is the larger.
    EXPECT_GT(points.captured(1).toDouble(), points.captured(2).toDouble()) << size.toStdString();
    ASSERT_EQ(boxes.dialogCalls.size(), 2);
    EXPECT_EQ(boxes.dialogCalls[0].type, ScriptedDialogs::DialogCall::PrinterSetup);
    EXPECT_EQ(boxes.dialogCalls[1].type, ScriptedDialogs::DialogCall::Print);
}

TEST_F(EditorPrintTest, CancelledPrintDialogPrintsNothing)
{
    editor()->setPlainText(QStringLiteral("text"));
    // No output file was planned, so the scripted dialog counts as cancelled: it is recorded, and
    // no message follows.
    button("printButton")->click();
    EXPECT_EQ(boxes.dialogCalls.size(), 1);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(EditorPrintTest, PrintThatCannotStartNamesTheOutput)
{
    // The folders in this path are never created, so the printer cannot open its output.
    const QString pdf = folder.filePath(QStringLiteral("no/such/folder/out.pdf"));
    editor()->setPlainText(QStringLiteral("text"));
    boxes.planPrintFiles({pdf});
    button("printButton")->click();
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    EXPECT_TRUE(boxes.boxes[0].text.contains(pdf)) << boxes.boxes[0].text.toStdString();
}

} // namespace
