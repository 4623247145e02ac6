/*
 * Checks what the main window shows, reports and copies for the template entry of the current grid
 * row. A test writes settings and template files into the test folder, opens a window whose grid
 * lists the entries, clicks a row with show() and then reads the view, title, labels, message
 * boxes or clipboard. Settings and templates have to be in place before show(), since that click
 * reads them. The clipboard starts with a marker text, so a copy that must not happen is noticed
 * by the marker being gone.
 */
#include "TemplateOutputFixture.h"
#include "support/WindowControls.h"

#include "core/RegionalFormats.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextCursor>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using TemplateView = TemplateOutputFixture;

TEST_F(TemplateView, ShowsTheEntryOfTheCurrentRowFilledIn)
{
    // EMail is empty and WebSite missing, and both are filled with default values. Time is missing
    // too, which leaves %Time as it stands, and only the first %Name is replaced.
    writeSettings("Name=Ann\r\nEMail=\r\nDate=1\r\n");
    folder.write(QStringLiteral("Template/letter.txt"), "Dear %Name,\r\n<%EMail> %WebSite\r\n%Date %Time %Name\r\n");
    folder.write(QStringLiteral("Template/note.txt"), "Note by %Name");
    open({{QStringLiteral("Letter"), QStringLiteral("letter.txt")},
          {QStringLiteral("Note"), QStringLiteral("note.txt")},
          {QStringLiteral("Other"), QStringLiteral("other.txt")}});

    // Row 2 comes first, so that view and label have to change again for row 1. In the label the
    // second number is the row and the one in parentheses the number of entries.
    show(2);
    EXPECT_EQ(view(), QStringLiteral("Note by Ann"));
    EXPECT_EQ(ui(form).entryInfoLabel()->text(), QStringLiteral("1/2 (3)"));

    show(1);
    EXPECT_EQ(view(), QStringLiteral("Dear Ann,\n<author@example.org> www.example.org\n") + regionalShortDate() +
                          QStringLiteral(" %Time %Name\n"));
    EXPECT_EQ(ui(form).entryInfoLabel()->text(), QStringLiteral("1/1 (3)"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Letters:Letter - letter.txt"));
    EXPECT_EQ(page()->selection().entryName, QStringLiteral("Letter"));
    EXPECT_EQ(page()->selection().entryFile, QStringLiteral("letter.txt"));
    EXPECT_EQ(ui(form).statusPanels(1)->text(), QStringLiteral("Letter"));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// The value counts as text once its quotes are taken off: "1" and '1' switch the filling on, while
// 01, though equal as a number, does not.
TEST_F(TemplateView, DateAndTimeAreFilledOnlyWhenTheirSwitchReadsOne)
{
    folder.write(QStringLiteral("Template/t.txt"), "[%Date][%Time]");
    const struct {
        QByteArray lines; // [Options] lines for both switches; empty: keys missing
        bool fills;
    } cases[] = {
        {"Date=1\r\nTime=1\r\n", true},
        {"Date=\"1\"\r\nTime='1'\r\n", true},
        {"Date=yes\r\nTime=yes\r\n", false},
        {"Date=2\r\nTime=2\r\n", false},
        {"Date=01\r\nTime=01\r\n", false},
        {"Date=\r\nTime=\r\n", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        writeSettings(c.lines);
        open({{QStringLiteral("T"), QStringLiteral("t.txt")}});
        // The clock can move on to the next second while the template is filled in, so the time
        // before and the time after are both accepted.
        const QString before = regionalLongTime();
        show(1);
        const QString after = regionalLongTime();
        if (c.fills) {
            const QString datePart = QLatin1Char('[') + regionalShortDate() + QStringLiteral("][");
            EXPECT_TRUE(view() == datePart + before + QLatin1Char(']') || view() == datePart + after + QLatin1Char(']'))
                << view().toStdString();
        } else {
            EXPECT_EQ(view(), QStringLiteral("[%Date][%Time]"));
        }
    }
}

// The window stays open and the same row is clicked again; each click reads the settings file
// anew. The window's path stays valid because writeSettings() writes to the same file name.
TEST_F(TemplateView, AuthorValuesAreReadAfreshAtEveryShow)
{
    folder.write(QStringLiteral("Template/t.txt"), "%Name|%EMail|%WebSite");
    open({{QStringLiteral("T"), QStringLiteral("t.txt")}});
    show(1);
    EXPECT_EQ(view(), QStringLiteral("Ann|ann@mail.test|ann.test"));

    writeSettings("Name=Bob\r\n");
    show(1);
    EXPECT_EQ(view(), QStringLiteral("Bob|author@example.org|www.example.org"));

    writeSettings("Name=\r\nEMail=\r\nWebSite=\r\n");
    show(1);
    EXPECT_EQ(view(), QStringLiteral("Author|author@example.org|www.example.org"));

    QFile::remove(iniPath);
    show(1);
    EXPECT_EQ(view(), QStringLiteral("Author|author@example.org|www.example.org"));
}

TEST_F(TemplateView, ReadsWindows1252AndUtf8Templates)
{
    // In Windows-1252 fc, df, 80 and a0 are ü, ß, € and the no-break space; fc cannot occur in
    // UTF-8. The literal is split before the e because e is a hex digit and would be read as part
    // of the escape before it.
    folder.write(QStringLiteral("Template/cp1252.txt"), "Gr\xfc\xdf" "e \x80 \xa0%Name");
    folder.write(QStringLiteral("Template/utf8.txt"), "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac %Name");
    open({{QStringLiteral("A"), QStringLiteral("cp1252.txt")}, {QStringLiteral("B"), QStringLiteral("utf8.txt")}});
    show(1);
    EXPECT_EQ(view(), QStringLiteral("Grüße € \u00a0Ann"));
    show(2);
    EXPECT_EQ(view(), QStringLiteral("Grüße € Ann"));
}

TEST_F(TemplateView, BackslashesInFolderAndFileNamesAreFolderSeparators)
{
    folder.write(QStringLiteral("Tpl/Sub/more/x.txt"), "found %Name");
    open({{QStringLiteral("X"), QStringLiteral("more\\x.txt")}});
    form->useSettings({iniPath, {}, QStringLiteral("Tpl\\Sub\\")});
    show(1);
    EXPECT_EQ(view(), QStringLiteral("found Ann"));

    form->useSettings({iniPath, {}, folder.filePath(QStringLiteral("Tpl")) + QStringLiteral("\\Sub\\")});
    // Without this the text left by the first half would satisfy the check below.
    ui(form).templateView()->clear();
    show(1);
    EXPECT_EQ(view(), QStringLiteral("found Ann"));
}

TEST_F(TemplateView, WhatIsNotAFileClearsTheViewWithoutABox)
{
    folder.write(QStringLiteral("Template/good.txt"), "good");
    QDir().mkpath(folder.filePath(QStringLiteral("Template/folder.txt")));
    // A plain open of a FIFO for reading waits until something opens it for writing, so the test
    // would hang if the entry were opened like an ordinary file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("Template/fifo.txt"))).constData(), 0600), 0);
    open({{QStringLiteral("Good"), QStringLiteral("good.txt")},
          {QStringLiteral("Missing"), QStringLiteral("missing.txt")},
          {QStringLiteral("Empty"), QString()},
          {QStringLiteral("Folder"), QStringLiteral("folder.txt")},
          {QStringLiteral("Fifo"), QStringLiteral("fifo.txt")}});
    for (int row = 2; row <= 5; ++row) {
        SCOPED_TRACE(row);
        // The good text goes first, so that an emptied view can be told from one left untouched.
        show(1);
        ASSERT_EQ(view(), QStringLiteral("good"));
        show(row);
        EXPECT_EQ(view(), QString());
        EXPECT_EQ(form->windowTitle(),
                  QStringLiteral("Quorvel - Letters:") + page()->selection().entryName + QStringLiteral(" - ") +
                      page()->selection().entryFile);
    }
    // The loop builds its title from the page's own selection; the fixed titles here check that
    // selection too.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Letters:Fifo - fifo.txt"));
    show(3);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Letters:Empty - "));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// A name that climbs out of the template folder is refused whatever stands
// there: the view names it, nothing is copied, and the editor does not open it.
TEST_F(TemplateView, TemplateFileOutsideTheTemplateFolderIsNamedAndNotUsed)
{
    folder.write(QStringLiteral("Template/good.txt"), "good");
    // This file exists one level above the template folder, so the empty view below does not come
    // from a missing file.
    folder.write(QStringLiteral("secret.txt"), "secret of %Name");
    // The second name goes down into a, which the test does not create, and up twice:
    // Template/a/../../secret.txt is secret.txt in the test folder.
    const QString names[] = {QStringLiteral("../secret.txt"), QStringLiteral("a/../../secret.txt"),
                             QStringLiteral("..\\secret.txt")};
    open({{QStringLiteral("Good"), QStringLiteral("good.txt")},
          {QStringLiteral("Out"), names[0]},
          {QStringLiteral("Up"), names[1]},
          {QStringLiteral("Windows"), names[2]}});
    // The Edit button's message comes from the language file.
    form->useSettings({iniPath, folder.write(QStringLiteral("quorvel.lng"), "[Messages]\r\n"), QStringLiteral("Template/")});
    for (int row = 2; row <= 4; ++row) {
        const QString &name = names[row - 2];
        SCOPED_TRACE(name.toStdString());
        show(1);
        ASSERT_EQ(view(), QStringLiteral("good"));
        show(row);
        EXPECT_EQ(view(), QString());
        // Only the backslashes are turned here; the '..' parts go into the expected path as
        // written.
        const QString path =
            folder.filePath(QStringLiteral("Template/") + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
        // The refusal appears as placeholder text, which is not part of the document, so view() is
        // empty and there is nothing to copy.
        EXPECT_EQ(ui(form).templateView()->placeholderText(),
                  QStringLiteral("The template file '%1' lies outside the template folder, so it is not used.").arg(path));
        copyToClipboard();
        EXPECT_EQ(clipboard(), Marker);
        EXPECT_TRUE(boxes.boxes.isEmpty());

        // Showing the entry raised no box, while pressing Edit raises one with the same text.
        ui(form).editTemplateButton()->click();
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Warning);
        EXPECT_EQ(boxes.boxes[0].text,
                  QStringLiteral("The template file '%1' lies outside the template folder, so it is not used.").arg(path));
        EXPECT_NE(ui(form).editorPage()->currentFile(), path);
        boxes.boxes.clear();
    }
}

// A file that exists but cannot be read: its error box names it, and the view
// does not go on showing the previous entry's text under this entry's name.
TEST_F(TemplateView, UnreadableTemplateShowsAnErrorNamingTheFile)
{
    folder.write(QStringLiteral("Template/good.txt"), "good");
    QString unreadable;
    if (::geteuid() != 0) {
        unreadable = folder.write(QStringLiteral("Template/locked.txt"), "secret %Name");
        QFile::setPermissions(unreadable, QFileDevice::Permissions());
    } else {
        // Permissions do not stop root; reading this one fails for everybody.
        unreadable = QStringLiteral("/proc/self/mem");
    }
    open({{QStringLiteral("Good"), QStringLiteral("good.txt")}, {QStringLiteral("Locked"), unreadable}});
    // With no template folder set, the names in the grid are full paths, as the unreadable one is
    // already. The good entry was listed by its bare name and so gets its full path in the next
    // line.
    form->useSettings({iniPath, {}, {}});
    ui(form).setCell(0, 1, folder.filePath(QStringLiteral("Template/good.txt")));
    show(1);
    ASSERT_EQ(view(), QStringLiteral("good"));

    show(2);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    EXPECT_TRUE(boxes.boxes[0].text.contains(unreadable)) << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(view(), QString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Letters:Locked - ") + unreadable);

    copyToClipboard();
    EXPECT_EQ(clipboard(), Marker);
}

TEST_F(TemplateView, HugeTemplateIsRefusedWithItsNameAndSize)
{
    folder.write(QStringLiteral("Template/good.txt"), "good");
    QFile huge(folder.filePath(QStringLiteral("Template/huge.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // resize() extends the file without the test writing its content. The size is 20971520 bytes
    // and the box says 20.0 MB, so a megabyte counts as 1024 * 1024 bytes.
    ASSERT_TRUE(huge.resize(20 * 1024 * 1024));
    huge.close();
    open({{QStringLiteral("Good"), QStringLiteral("good.txt")}, {QStringLiteral("Huge"), QStringLiteral("huge.txt")}});
    show(1);
    show(2);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    EXPECT_TRUE(boxes.boxes[0].text.contains(folder.filePath(QStringLiteral("Template/huge.txt"))))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("20.0 MB"))) << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(view(), QString());
}

TEST_F(TemplateView, TemplatesTooLongToLayOutQuicklyAreRefused)
{
    // 40000 line breaks are reported as 40000 lines, so the last break does not start a line of
    // its own.
    folder.write(QStringLiteral("Template/lines.txt"), QByteArray("x\r\n").repeated(40000));
    folder.write(QStringLiteral("Template/line.txt"), "short\r\n" + QByteArray(70000, 'w') + "\r\nshort");
    // A word of 60000 characters is still shown and a line of 70000 is refused, so the limit lies
    // between the two.
    const QByteArray longWord(60000, 'w');
    folder.write(QStringLiteral("Template/word.txt"), "%Name " + longWord);
    open({{QStringLiteral("Lines"), QStringLiteral("lines.txt")},
          {QStringLiteral("Line"), QStringLiteral("line.txt")},
          {QStringLiteral("Word"), QStringLiteral("word.txt")}});
    const struct {
        int row;
        const char *file;
        const char *problem;
    } refused[] = {{1, "Template/lines.txt", "40000 lines"}, {2, "Template/line.txt", "a line of 70000 characters"}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.file);
        // Boxes collect from turn to turn, and the check below wants exactly one.
        boxes.boxes.clear();
        show(c.row);
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
        EXPECT_TRUE(boxes.boxes[0].text.contains(folder.filePath(QString::fromLatin1(c.file))))
            << boxes.boxes[0].text.toStdString();
        EXPECT_TRUE(boxes.boxes[0].text.contains(QString::fromLatin1(c.problem))) << boxes.boxes[0].text.toStdString();
        EXPECT_EQ(view(), QString());
    }

    boxes.boxes.clear();
    show(3);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(view(), QStringLiteral("Ann ") + QString::fromLatin1(longWord));
}

TEST_F(TemplateView, ClipboardGetsTheViewWithLfLineBreaksAndTheFileStaysAsItWas)
{
    // The text has CR LF pairs, an empty line, a lone CR, a no-break space and a tab. A pair and a
    // lone CR each become one LF; the no-break space and the tab are kept.
    const QByteArray bytes = "Dear %Name,\r\n\r\nline\rwith\xc2\xa0nbsp\ttab\r\n%Name %EMail\r\n";
    const QString path = folder.write(QStringLiteral("Template/letter.txt"), bytes);
    open({{QStringLiteral("Letter"), QStringLiteral("letter.txt")}});
    // The second turn shows and copies the entry once more and must give the same text, although
    // the view is already filled and selected.
    for (int i = 0; i < 2; ++i) {
        show(1);
        copyToClipboard();
        EXPECT_EQ(clipboard(), QStringLiteral("Dear Ann,\n\nline\nwith\u00a0nbsp\ttab\n%Name ann@mail.test\n"));
        // Copying leaves the whole text selected. characterCount() also counts the end of the last
        // paragraph, which cannot be selected: here 51 characters against 50 selected.
        EXPECT_EQ(ui(form).templateView()->textCursor().selectedText().size(), ui(form).templateView()->document()->characterCount() - 1);
    }
    EXPECT_EQ(folder.read(QStringLiteral("Template/letter.txt")), bytes);
    EXPECT_EQ(QFileInfo(path).size(), bytes.size());
}

// An empty file and a missing one both give an empty view. Copying it must not put an empty text
// in place of the marker.
TEST_F(TemplateView, EmptyViewLeavesTheClipboardAsItWas)
{
    folder.write(QStringLiteral("Template/empty.txt"), "");
    open({{QStringLiteral("Empty"), QStringLiteral("empty.txt")}, {QStringLiteral("Missing"), QStringLiteral("no.txt")}});
    show(1);
    copyToClipboard();
    EXPECT_EQ(clipboard(), Marker);
    show(2);
    copyToClipboard();
    EXPECT_EQ(clipboard(), Marker);
}

} // namespace
