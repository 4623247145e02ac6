/*
 * Tests looking up a numbered message in a language file, filling in up to two arguments, and
 * returning, showing or asking it. Scripted dialogs stand in for real boxes: they record each box
 * and give planned answers. Many tests therefore check two things, the returned value and which
 * boxes appeared. The distinction that runs through them is between a missing message, which is
 * silent, a missing file, which is reported in a box, and a bad format, which throws.
 */
#include "core/MessageFormat.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "language/Messages.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Box = ScriptedDialogs::Box;

// Each entry serves a case: 3 is present but empty, 4 is absent, 13 is a placeholder alone, and 14
// holds a placeholder that is not supported.
const QByteArray languageFile = "[Global]\r\n"
                                "OK=OK\r\n"
                                "[Messages]\r\n"
                                "2=The settings file '%s' was not found.\r\n"
                                "3=\r\n"
                                "5=%s and %s, 100%%\r\n"
                                "6=Plain text.\r\n"
                                "8=Save '%s' first?\r\n"
                                "13=%s\r\n"
                                "14=Count: %d\r\n"
                                "-1=negative\r\n";

class LangMessages : public ::testing::Test {
protected:
    void SetUp() override { lng = folder.write(QStringLiteral("quorvel.lng"), languageFile); }

    TestFolder folder;
    ScriptedDialogs dialogs;
    QString lng;
};

TEST_F(LangMessages, GetFormatsTheStoredText)
{
    EXPECT_EQ(languageMessage(lng, 2, QStringLiteral("/data/quorvel.ini"), {}),
              QStringLiteral("The settings file '/data/quorvel.ini' was not found."));
    // Arguments fill the placeholders from left to right and "%%" becomes a single percent sign.
    EXPECT_EQ(languageMessage(lng, 5, QStringLiteral("one"), QStringLiteral("two")), QStringLiteral("one and two, 100%"));
    // Arguments without a placeholder are dropped without an error.
    EXPECT_EQ(languageMessage(lng, 6, QStringLiteral("dropped"), QStringLiteral("dropped")), QStringLiteral("Plain text."));
    EXPECT_EQ(languageMessage(lng, -1, {}, {}), QStringLiteral("negative"));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(LangMessages, RelativeNameIsTakenAgainstTheCurrentFolder)
{
    // The bare name works because the test folder is the current one while the test runs.
    EXPECT_EQ(languageMessage(QStringLiteral("quorvel.lng"), 6, {}, {}), QStringLiteral("Plain text."));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// Missing and empty messages give no box and no error.
TEST_F(LangMessages, MissingOrEmptyMessageGivesNothing)
{
    // The planned answers are Yes, so a question shown by mistake would return Yes and not the
    // None expected below.
    dialogs.planAnswers({Answer::Yes, Answer::Yes, Answer::Yes});
    // Number 3 has an empty text, 4 and 99 have no entry; all are treated alike.
    for (const qint32 number : {3, 4, 99}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(languageMessage(lng, number, QStringLiteral("a"), {}), QString());
        showLanguageMessage(lng, MessageKind::Error, number, QStringLiteral("a"), {});
        EXPECT_EQ(askLanguageMessage(lng, number, QStringLiteral("a"), {}), Answer::None);
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(LangMessages, KeyIsTheNumberWithoutLeadingZero)
{
    // The number 2 is looked up as the key "2" and compared as text, so "02" is a different key.
    folder.write(QStringLiteral("zero.lng"), "[Messages]\r\n02=leading zero\r\n");
    EXPECT_EQ(languageMessage(folder.filePath(QStringLiteral("zero.lng")), 2, {}, {}), QString());
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(LangMessages, ShowUsesTheKindAndTheFormattedText)
{
    showLanguageMessage(lng, MessageKind::Error, 2, QStringLiteral("quorvel.ini"), {});
    showLanguageMessage(lng, MessageKind::Warning, 5, QStringLiteral("x"), QStringLiteral("y"));
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[0].type, Box::Message);
    EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("The settings file 'quorvel.ini' was not found."));
    EXPECT_EQ(dialogs.boxes[1].type, Box::Message);
    EXPECT_EQ(dialogs.boxes[1].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.boxes[1].text, QStringLiteral("x and y, 100%"));
}

// A text that formats to nothing ("%s" with an empty argument) still shows its box.
TEST_F(LangMessages, PlaceholderAloneShowsAnEmptyBox)
{
    // What counts is the stored text, not the result: "%s" is not empty, so its box appears, while
    // the empty entry 3 shows none.
    showLanguageMessage(lng, MessageKind::Error, 13, {}, {});
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, QString());
}

TEST_F(LangMessages, AskReturnsTheAnswer)
{
    // Closing the box has its own value, so a caller can tell it from No.
    const QList<int> answers{Answer::Yes, Answer::No, Answer::Closed};
    dialogs.planAnswers(answers);
    for (const int expected : answers)
        EXPECT_EQ(askLanguageMessage(lng, 8, QStringLiteral("/tmp/a.txt"), {}), expected);
    ASSERT_EQ(dialogs.boxes.size(), 3);
    for (const Box &box : dialogs.boxes) {
        EXPECT_EQ(box.type, Box::Question);
        EXPECT_EQ(box.text, QStringLiteral("Save '/tmp/a.txt' first?"));
    }
}

TEST_F(LangMessages, MissingLanguageFileIsReportedAtEveryCall)
{
    const QString missing = QStringLiteral("gone.lng");
    const QString report = QStringLiteral("Languagefile 'gone.lng' not found!");
    // Two answers are enough, one for the question in each round, and neither may be used up as a
    // result.
    dialogs.planAnswers({Answer::Yes, Answer::Yes});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(languageMessage(missing, 2, QStringLiteral("a"), {}), QString());
        showLanguageMessage(missing, MessageKind::Warning, 2, QStringLiteral("a"), {});
        EXPECT_EQ(askLanguageMessage(missing, 8, QStringLiteral("a"), {}), Answer::None);
    }
    // Two rounds of three calls: the report is not held back after the first time, and even a
    // question becomes an error box.
    ASSERT_EQ(dialogs.boxes.size(), 6);
    for (const Box &box : dialogs.boxes) {
        EXPECT_EQ(box.type, Box::Message);
        EXPECT_EQ(box.kind, MessageKind::Error);
        EXPECT_EQ(box.text, report);
    }
}

TEST_F(LangMessages, FolderOrEmptyNameIsNoLanguageFile)
{
    // The name exists on disk but is a folder, so a check for mere existence would not be enough.
    QDir().mkdir(QStringLiteral("folder.lng"));
    languageMessage(QStringLiteral("folder.lng"), 2, {}, {});
    languageMessage(QString(), 2, {}, {});
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Languagefile 'folder.lng' not found!"));
    EXPECT_EQ(dialogs.boxes[1].text, QStringLiteral("Languagefile '' not found!"));
}

// Guards against keeping a file's content in memory: removal and replacement must both show at the
// next call.
TEST_F(LangMessages, LanguageFileDeletedWhileRunningCountsAtOnce)
{
    EXPECT_EQ(languageMessage(lng, 6, {}, {}), QStringLiteral("Plain text."));
    ASSERT_TRUE(QFile::remove(lng));
    EXPECT_EQ(languageMessage(lng, 6, {}, {}), QString());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Languagefile '") + lng + QStringLiteral("' not found!"));

    // The new text differs in length too, so remains of the old content would show up in the
    // comparison.
    folder.write(QStringLiteral("quorvel.lng"), "[Messages]\r\n6=Replaced, and longer than before.\r\n");
    EXPECT_EQ(languageMessage(lng, 6, {}, {}), QStringLiteral("Replaced, and longer than before."));
}

TEST_F(LangMessages, FormatErrorIsThrownAndShowsNoBox)
{
    dialogs.planAnswers({Answer::Yes});
    // All three ways in throw before any box opens, even with an argument present for the
    // unsupported "%d".
    EXPECT_THROW(languageMessage(lng, 14, QStringLiteral("3"), {}), MessageFormatError);
    EXPECT_THROW(showLanguageMessage(lng, MessageKind::Error, 14, QStringLiteral("3"), {}), MessageFormatError);
    EXPECT_THROW(askLanguageMessage(lng, 14, QStringLiteral("3"), {}), MessageFormatError);
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    try {
        // Empty arguments throw as well. The exception names the message, the file and the
        // placeholder, enough to find the faulty entry.
        showLanguageMessage(lng, MessageKind::Error, 14, {}, {});
        FAIL() << "no format error";
    } catch (const MessageFormatError &error) {
        EXPECT_EQ(error.number(), 14);
        EXPECT_EQ(error.languageFile(), lng);
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("\"%d\"")));
    }
}

} // namespace
