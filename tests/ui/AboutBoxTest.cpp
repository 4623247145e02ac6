/*
 * Checks what the about box shows after load(), how it reports a missing text file, and that
 * closing it loses nothing. The box takes file_id.diz from the current folder, so each test sets
 * up a TestFolder before loading. ScriptedDialogs records the message boxes, which lets a test
 * tell a silent load from a reported error.
 */
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "pages/about/AboutBox.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, ShowsTheAboutTextLineByLine)
{
    TestFolder folder;
    ScriptedDialogs boxes;
    // Written on Windows: CR LF, a lone CR and LF, and a Windows-1252 "e acute".
    folder.write(QStringLiteral("file_id.diz"), "Quorvel 1.0\r\nCaf\xE9 edition\rsecond\nlast");

    AboutBox about;
    about.load();

    // CR LF, the lone CR and the lone LF each count as one line break, so the text has four lines,
    // and the byte E9 becomes U+00E9.
    EXPECT_EQ(about.findChild<QPlainTextEdit *>(QStringLiteral("fileIdText"))->toPlainText(), QStringLiteral("Quorvel 1.0\nCaf\u00e9 edition\nsecond\nlast"));
    EXPECT_FALSE(about.findChild<QPlainTextEdit *>(QStringLiteral("fileIdText"))->isEnabled());
    EXPECT_TRUE(about.findChild<QLabel *>(QStringLiteral("programNameLabel"))->text().contains(QStringLiteral("Quorvel")));
    // The release date is the one the AppStream metainfo gives this version.
    QFile metainfo(sourcePath(QStringLiteral("data/desktop/org.quorvel.Quorvel.metainfo.xml")));
    // The file is reached through sourcePath() because the current folder is now the temporary
    // one.
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    // match() stops at the first release element, so the metainfo has to list the current version
    // first.
    const QRegularExpressionMatch release =
        QRegularExpression(QStringLiteral("<release version=\"[^\"]+\" date=\"([0-9-]+)\""))
            .match(QString::fromUtf8(metainfo.readAll()));
    ASSERT_TRUE(release.hasMatch());
    EXPECT_TRUE(about.findChild<QLabel *>(QStringLiteral("programNameLabel"))->text().contains(QStringLiteral("released ") + release.captured(1)))
        << about.findChild<QLabel *>(QStringLiteral("programNameLabel"))->text().toStdString();
    EXPECT_FALSE(about.findChild<QLabel *>(QStringLiteral("copyrightLabel"))->text().isEmpty());
    EXPECT_TRUE(about.findChild<QLabel *>(QStringLiteral("contactLabel"))->text().contains(QLatin1Char('@')));
    EXPECT_FALSE(about.findChild<QLabel *>(QStringLiteral("picture"))->pixmap().isNull());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quorvel"));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST(AboutBox, MissingAboutTextIsReportedAndTheBoxStillWorks)
{
    TestFolder folder;
    ScriptedDialogs boxes;

    AboutBox about;
    about.load();

    // An assertion that ends the test, since boxes[0] below needs an entry to exist.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    // The message has to give the full path, not just the file name.
    EXPECT_TRUE(boxes.boxes[0].text.contains(folder.filePath(QStringLiteral("file_id.diz"))))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(about.findChild<QPlainTextEdit *>(QStringLiteral("fileIdText"))->toPlainText().isEmpty());
    EXPECT_FALSE(about.findChild<QLabel *>(QStringLiteral("programNameLabel"))->text().isEmpty());
}

TEST(AboutBox, ClosingHidesAndKeepsTheText)
{
    TestFolder folder;
    ScriptedDialogs boxes;
    folder.write(QStringLiteral("file_id.diz"), "About text");
    AboutBox about;
    about.load();
    // The file changes after load(), so a box that read it again when shown would display the new
    // text and fail the last check.
    folder.write(QStringLiteral("file_id.diz"), "Changed while running");

    about.show();
    about.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    EXPECT_TRUE(about.isHidden());
    about.show();
    // Closing by the button and closing the window are separate routes, and both must hide the box
    // in a way that lets it be shown again.
    EXPECT_TRUE(about.close());
    EXPECT_TRUE(about.isHidden());
    about.show();
    EXPECT_EQ(about.findChild<QPlainTextEdit *>(QStringLiteral("fileIdText"))->toPlainText(), QStringLiteral("About text"));
}

} // namespace
