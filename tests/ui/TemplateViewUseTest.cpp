/*
 * Writes small template files, fills the catalogue with entries that name them, selects one by its
 * row and checks the view, the placeholder, the clipboard and the status bar. The files are in
 * place before the row is shown, because showing is what reads them. A copy then renders the entry
 * again, with the settings and the clock as they are at that moment, and the scroll, time and
 * author tests rest on this second rendering.
 */
#include "TemplateOutputFixture.h"
#include "support/WindowControls.h"

#include "core/RegionalFormats.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

#include <sys/stat.h>

// The template view as a user meets it: readable, scrollable, telling what
// is missing, and taking the moment of the copy for the date and time.

namespace {

using TemplateViewUse = TemplateOutputFixture;

// Relative luminance and contrast ratio as the WCAG define them.
double luminance(const QColor &colour)
{
    // Undoes the sRGB gamma of one channel in the range 0 to 1: a value of 0.02 takes the linear
    // branch and gives about 0.0015, while 1.0 takes the other and gives 1.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

QString statusMessage(const std::unique_ptr<MainWindow> &form)
{
    return form->statusBar()->currentMessage();
}

TEST_F(TemplateViewUse, ViewReadsInTheNormalTextColourInAFixedFontWithoutWrapping)
{
    folder.write(QStringLiteral("Template/code.txt"), "int main()\r\n{\r\n\treturn 0;\r\n}\r\n");
    open({{QStringLiteral("Code"), QStringLiteral("code.txt")}});
    show(1);
    QPlainTextEdit *view = ui(form).templateView();

    EXPECT_TRUE(view->isEnabled());
    const QPalette palette = view->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QApplication::palette().color(QPalette::Active, QPalette::Text));
    // 4.5 is the least contrast that WCAG level AA accepts for text of normal size. Equality with
    // the application's colour alone would also hold under an unreadable palette.
    EXPECT_GE(contrast(palette.color(QPalette::Active, QPalette::Text), palette.color(QPalette::Active, QPalette::Base)), 4.5);
    EXPECT_TRUE(QFontInfo(view->font()).fixedPitch()) << view->font().family().toStdString();
    EXPECT_EQ(view->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Qt measures tab stops in pixels, so eight columns have to be worked out from the width of a
    // space in the view's own font.
    EXPECT_DOUBLE_EQ(view->tabStopDistance(), 8 * QFontMetricsF(view->font()).horizontalAdvance(QLatin1Char(' ')));
}

TEST_F(TemplateViewUse, ViewIsReachedByTabButTakesNoTypedInput)
{
    folder.write(QStringLiteral("Template/t.txt"), "text");
    open({{QStringLiteral("T"), QStringLiteral("t.txt")}});
    show(1);
    QPlainTextEdit *shown = ui(form).templateView();

    EXPECT_TRUE(shown->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(shown->tabChangesFocus());
    EXPECT_TRUE(shown->isReadOnly());
    // The key event goes straight to the widget, so the result does not depend on which window is
    // active, and sendEvent returns after it has been handled.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(shown, &press);
    EXPECT_EQ(view(), QStringLiteral("text"));
}

TEST_F(TemplateViewUse, ScrollBarsReachTheEndOfALongTemplate)
{
    QByteArray bytes;
    for (int line = 1; line <= 300; ++line)
        bytes += "line " + QByteArray::number(line) + "\r\n";
    bytes += QByteArray(500, 'w') + " end\r\n";
    folder.write(QStringLiteral("Template/long.txt"), bytes);
    open({{QStringLiteral("Long"), QStringLiteral("long.txt")}});
    form->show();
    show(1);
    // The scroll ranges follow from the laid-out size of the view, so the pending show and layout
    // events must run before they are read.
    QApplication::processEvents();
    QPlainTextEdit *view = ui(form).templateView();

    for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
        EXPECT_TRUE(bar->isEnabled());
        EXPECT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        EXPECT_EQ(bar->value(), bar->maximum());
    }
    // Blocks count from 0 and the text has about 300 of them, so a top line beyond 250 means that
    // the bar moved the text itself and not just its handle.
    EXPECT_GT(view->cursorForPosition(QPoint(1, 1)).blockNumber(), 250);

    // A copy shows the entry afresh where the reader had scrolled to.
    const int line = view->verticalScrollBar()->value();
    copyToClipboard();
    EXPECT_EQ(view->verticalScrollBar()->value(), line);
    EXPECT_TRUE(clipboard().endsWith(QStringLiteral(" end\n")));
}

// A template file that cannot be shown: the placeholder names it, and the
// clipboard keeps what it held.
TEST_F(TemplateViewUse, MissingOrUnreadableFileShowsAPlaceholderNamingIt)
{
    folder.write(QStringLiteral("Template/good.txt"), "good");
    // A folder where the file should be cannot be read as a template, for
    // root too.
    QDir().mkpath(folder.filePath(QStringLiteral("Template/folder.txt")));
    open({{QStringLiteral("Good"), QStringLiteral("good.txt")},
          {QStringLiteral("Missing"), QStringLiteral("missing.txt")},
          {QStringLiteral("Folder"), QStringLiteral("folder.txt")}});
    // Rows passed to show() count from 1, so 2 and 3 are the second and third entries above.
    const struct {
        int row;
        const char *file;
        const char *text;
    } cases[] = {{2, "Template/missing.txt", "The template file '%1' was not found."},
                 {3, "Template/folder.txt", "The template file '%1' could not be shown."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // Going back to the readable entry fills the view and clears the placeholder, so what the
        // next step finds comes from the failing row and not from the case before.
        show(1);
        ASSERT_EQ(view(), QStringLiteral("good"));
        EXPECT_EQ(ui(form).templateView()->placeholderText(), QString());

        show(c.row);
        EXPECT_EQ(view(), QString());
        EXPECT_EQ(ui(form).templateView()->placeholderText(),
                  QString::fromLatin1(c.text).arg(folder.filePath(QString::fromLatin1(c.file))));
        copyToClipboard();
        EXPECT_EQ(clipboard(), Marker);
        EXPECT_EQ(statusMessage(form), QString());
    }
}

TEST_F(TemplateViewUse, FileThatCannotBeReadShowsAPlaceholderBesideTheErrorBox)
{
    const QString path = folder.write(QStringLiteral("Template/locked.txt"), "secret");
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0), 0);
    // Permission bits do not hold back root, so the test tries the file itself and skips when it
    // opens.
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without read permission";
    open({{QStringLiteral("Locked"), QStringLiteral("locked.txt")}});

    show(1);
    EXPECT_EQ(view(), QString());
    EXPECT_EQ(ui(form).templateView()->placeholderText(),
              QStringLiteral("The template file '%1' could not be shown.").arg(path));
    // Showing the row has already raised the box, before the copy below. The size is asserted
    // because the next line reads the first element.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.contains(path)) << boxes.boxes[0].text.toStdString();
    copyToClipboard();
    EXPECT_EQ(clipboard(), Marker);
}

TEST_F(TemplateViewUse, PlaceholderAndStatusTextsComeFromTheLanguageFile)
{
    folder.write(QStringLiteral("Template/good.txt"), "good");
    open({{QStringLiteral("Good"), QStringLiteral("good.txt")}, {QStringLiteral("Missing"), QStringLiteral("no.txt")}});
    // Message 20 is the text for the missing file and 22 the one for the copy. In the first, %s
    // takes the path and %% becomes one percent sign.
    form->useSettings({iniPath, folder.write(QStringLiteral("quorvel.lng"), "[Messages]\r\n20=Fehlt: %s (100%%)\r\n22=Kopiert.\r\n"),
                       QStringLiteral("Template/")});
    show(2);
    EXPECT_EQ(ui(form).templateView()->placeholderText(),
              QStringLiteral("Fehlt: %1 (100%)").arg(folder.filePath(QStringLiteral("Template/no.txt"))));
    show(1);
    copyToClipboard();
    EXPECT_EQ(statusMessage(form), QStringLiteral("Kopiert."));
}

TEST_F(TemplateViewUse, CopySaysSoInTheStatusBar)
{
    folder.write(QStringLiteral("Template/t.txt"), "text");
    open({{QStringLiteral("T"), QStringLiteral("t.txt")}});
    show(1);
    EXPECT_EQ(statusMessage(form), QString());
    copyToClipboard();
    EXPECT_EQ(clipboard(), QStringLiteral("text"));
    EXPECT_EQ(statusMessage(form), QStringLiteral("The template was copied to the clipboard."));
}

TEST_F(TemplateViewUse, CopyTakesTheTimeOfTheCopyNotOfTheSelection)
{
    writeSettings("Time=1\r\n");
    folder.write(QStringLiteral("Template/t.txt"), "%Time");
    open({{QStringLiteral("T"), QStringLiteral("t.txt")}});
    show(1);
    const QString shownAt = view();
    ASSERT_FALSE(shownAt.isEmpty());
    // The clock's next second, without a fixed sleep.
    QElapsedTimer waited;
    waited.start();
    // Waits at most 3 seconds and keeps handling events meanwhile; if the clock text has not
    // changed by then, the assertion below stops the test.
    while (regionalLongTime() == shownAt && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_NE(regionalLongTime(), shownAt);

    // The second may turn during the copy, so the clock is read on both sides and either reading
    // is accepted.
    const QString before = regionalLongTime();
    copyToClipboard();
    const QString after = regionalLongTime();
    EXPECT_NE(clipboard(), shownAt);
    EXPECT_TRUE(clipboard() == before || clipboard() == after) << clipboard().toStdString();
}

TEST_F(TemplateViewUse, CopyTakesAuthorDataSavedAfterTheSelection)
{
    folder.write(QStringLiteral("Template/t.txt"), "by %Name <%EMail>");
    open({{QStringLiteral("T"), QStringLiteral("t.txt")}});
    show(1);
    ASSERT_EQ(view(), QStringLiteral("by Ann <ann@mail.test>"));

    // The settings file changes behind the form, with no new call to useSettings, so the copy has
    // to read the author data from it again.
    writeSettings("Name=Bob\r\nEMail=bob@mail.test\r\n");
    copyToClipboard();
    EXPECT_EQ(clipboard(), QStringLiteral("by Bob <bob@mail.test>"));
    EXPECT_EQ(view(), QStringLiteral("by Bob <bob@mail.test>"));
}

} // namespace
