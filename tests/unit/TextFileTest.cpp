/*
 * Checks the path between bytes on disk and text in memory. decodeText picks one encoding for the
 * whole input and reports it, encodeText writes text back and reports the encoding it really used,
 * and the read functions either deliver a complete file or throw a FileError.
 */
#include "support/TestFolder.h"
#include "core/text/TextFile.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(TextFile, DecodesUtf8ElseWindows1252)
{
    EXPECT_EQ(decodeText("Zo\xC3\xAB").text, QStringLiteral("Zoë"));
    EXPECT_EQ(decodeText("Zo\xC3\xAB").encoding, TextEncoding::Utf8);
    // 0xEB opens a three-byte UTF-8 sequence, but a space follows. That makes the whole text
    // Windows-1252, where 0x80 is the euro sign.
    EXPECT_EQ(decodeText("Zo\xEB \x80").text, QStringLiteral("Zoë €"));
    EXPECT_EQ(decodeText("Zo\xEB").encoding, TextEncoding::Windows1252);
    // Overlong forms and encoded surrogates are no UTF-8.
    EXPECT_EQ(decodeText("\xC0\xAF").encoding, TextEncoding::Windows1252);
    EXPECT_EQ(decodeText("\xED\xA0\x80").encoding, TextEncoding::Windows1252);
    // These bytes would be U+110000, one past the last Unicode code point.
    EXPECT_EQ(decodeText("\xF4\x90\x80\x80").encoding, TextEncoding::Windows1252);
    EXPECT_EQ(decodeText("\xF0\x9D\x84\x9E").text, QStringLiteral("\U0001D11E"));
    EXPECT_EQ(decodeText("").encoding, TextEncoding::Utf8);
}

// The range includes the five bytes to which Windows-1252 assigns no character, such as 0x81. They
// too must decode to something that encodes back to the same byte.
TEST(TextFile, EveryWindows1252ByteRoundTrips)
{
    QByteArray all;
    for (int byte = 1; byte < 256; ++byte)
        all += char(byte);
    all += '\xFF';  // not UTF-8
    const DecodedText decoded = decodeText(all);
    ASSERT_EQ(decoded.encoding, TextEncoding::Windows1252);
    // Starts as the other encoding, so the check below proves that encodeText set it.
    TextEncoding used = TextEncoding::Utf8;
    EXPECT_EQ(encodeText(decoded.text, TextEncoding::Windows1252, &used), all);
    EXPECT_EQ(used, TextEncoding::Windows1252);
}

TEST(TextFile, TextWindows1252CannotHoldIsWrittenAsUtf8)
{
    TextEncoding used = TextEncoding::Windows1252;
    // One character outside Windows-1252 is enough to switch the whole text, since the result has
    // a single encoding.
    EXPECT_EQ(encodeText(QStringLiteral("Łódź"), TextEncoding::Windows1252, &used), QStringLiteral("Łódź").toUtf8());
    EXPECT_EQ(used, TextEncoding::Utf8);
    EXPECT_EQ(encodeText(QStringLiteral("Zoë"), TextEncoding::Utf8, &used), QByteArray("Zo\xC3\xAB"));
    EXPECT_EQ(used, TextEncoding::Utf8);
}

TEST(TextFile, ReadsAWholeFile)
{
    TestFolder folder;
    // The 0xE9 before "\r" is not valid UTF-8, so readTextFile has to take the Windows-1252 path
    // for all 200006 bytes.
    const QByteArray bytes = QByteArray("caf\xE9\r\n") + QByteArray(200000, 'x');
    folder.write(QStringLiteral("a.txt"), bytes);
    EXPECT_EQ(readFileBytes(QStringLiteral("a.txt")), bytes);
    EXPECT_EQ(readTextFile(QStringLiteral("a.txt")).text, QStringLiteral("café\r\n") + QString(200000, QLatin1Char('x')));
}

TEST(TextFile, ErrorsNameTheFileAndTheProblem)
{
    TestFolder folder;
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("folder")));
    // Opening a FIFO for reading normally blocks until a writer appears, so the file type must be
    // recognised without waiting, or this test would hang.
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    const struct {
        const char *name;
        const char *problem;
    } cases[] = {{"missing.txt", "No such file"}, {"folder", "folder"}, {"fifo", "not a regular file"},
                 {"/dev/null", "not a regular file"}};
    for (const auto &c : cases) {
        try {
            readFileBytes(QString::fromUtf8(c.name));
            ADD_FAILURE() << c.name << " was read";
        } catch (const FileError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

TEST(TextFile, BackslashesAreFolderSeparators)
{
    EXPECT_EQ(toLocalSeparators(QStringLiteral("Template\\sub\\a.txt")), QStringLiteral("Template/sub/a.txt"));
    EXPECT_EQ(toLocalSeparators(QStringLiteral("plain.txt")), QStringLiteral("plain.txt"));
}
