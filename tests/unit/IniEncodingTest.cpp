/*
 * Checks that an edit keeps the meaning of all other text in a settings file, whether it is stored
 * as Windows-1252 or UTF-8. Each test writes raw bytes, edits through the access functions and
 * compares the exact bytes afterwards, often reading values back as well. Bytes outside the edit
 * stay the same as long as the file can keep its encoding. Where the new text does not fit, or the
 * remaining bytes would be taken for another encoding, the whole file is expected to turn into
 * UTF-8.
 */
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"
#include "core/ini/IniDocument.h"

#include <gtest/gtest.h>

namespace {

const QString Ini = QStringLiteral("settings.ini");

QString read(const QString &section, const QString &key)
{
    return readIniString(Ini, section, key, QStringLiteral("<default>"));
}

// A file written on Windows: Windows-1252 text, with bytes before the first
// section, a comment and an unassigned byte (0x81) that must survive.
const QByteArray Windows1252File = "\xEF\xBB\xBF garbage \x81\xFF\r\n"
                                   "[Options]\r\n"
                                   "; Gr\xFC\xDF" "e\r\n"
                                   "Name=Zo\xEB\r\n"
                                   "Odd=\x81\x8D\r\n"
                                   "Mail=a@x\r\n";

} // namespace

TEST(IniEncoding, AWindows1252FileKeepsItsEncodingAndEveryOtherByte)
{
    TestFolder folder;
    folder.write(Ini, Windows1252File);
    // The file starts with the UTF-8 mark EF BB BF, yet 0xFF never occurs in UTF-8, so the mark
    // must not decide: 0xEB has to read as "ë".
    EXPECT_EQ(read(QStringLiteral("Options"), QStringLiteral("Name")), QStringLiteral("Zoë"));

    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("Options"), QStringLiteral("Mail"), QStringLiteral("€ Ü")));
    QByteArray expected = Windows1252File;
    expected.replace("Mail=a@x", "Mail=\x80 \xDC");
    EXPECT_EQ(folder.read(Ini), expected);

    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("Neu"), QStringLiteral("Größe"), QStringLiteral("ß")));
    // The literal is split because a hex escape takes every hex digit after it: unsplit, "\xDFe"
    // would be one escape.
    expected += "[Neu]\r\nGr\xF6\xDF" "e=\xDF\r\n";
    EXPECT_EQ(folder.read(Ini), expected);
    // Case is ignored letter by letter: "Ö" matches "ö", but "SS" does not match "ß".
    EXPECT_EQ(read(QStringLiteral("NEU"), QStringLiteral("GRÖSSE")), QStringLiteral("<default>"));
    EXPECT_EQ(read(QStringLiteral("NEU"), QStringLiteral("GRÖßE")), QStringLiteral("ß"));
}

TEST(IniEncoding, TextWindows1252CannotHoldTurnsTheFileIntoUtf8)
{
    TestFolder folder;
    folder.write(Ini, Windows1252File);
    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("Options"), QStringLiteral("Mail"), QStringLiteral("Łódź 東京")));

    // Nothing is lost: every byte reads as the character it was.
    QByteArray expected = QByteArray("\xEF\xBB\xBF garbage \xC2\x81\xC3\xBF\r\n"
                                     "[Options]\r\n"
                                     "; Gr\xC3\xBC\xC3\x9F" "e\r\n"
                                     "Name=Zo\xC3\xAB\r\n"
                                     "Odd=\xC2\x81\xC2\x8D\r\n")
        + QStringLiteral("Mail=Łódź 東京\r\n").toUtf8();
    // The leading EF BB BF stays as the mark and is not converted as three characters, while 0x81,
    // which Windows-1252 leaves unassigned, becomes U+0081, stored as C2 81.
    EXPECT_EQ(folder.read(Ini), expected);
    EXPECT_EQ(read(QStringLiteral("Options"), QStringLiteral("Name")), QStringLiteral("Zoë"));
    EXPECT_EQ(read(QStringLiteral("Options"), QStringLiteral("Odd")), QStringLiteral("\u0081\u008D"));
    EXPECT_EQ(read(QStringLiteral("Options"), QStringLiteral("Mail")), QStringLiteral("Łódź 東京"));
}

TEST(IniEncoding, AnEditThatLeavesOnlyUtf8LookingBytesKeepsTheMeaning)
{
    TestFolder folder;
    // "Ã©" in Windows-1252 is C3 A9, which alone would read as UTF-8 "é".
    folder.write(Ini, "[S]\r\nA=\xC3\xA9\r\nB=caf\xE9\r\n");
    // The 0xE9 in B is followed by a line break, which is not valid UTF-8, so the whole file reads
    // as Windows-1252, A included.
    ASSERT_EQ(read(QStringLiteral("S"), QStringLiteral("A")), QStringLiteral("Ã©"));

    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("plain")));
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("A")), QStringLiteral("Ã©"));
    // B held the only byte that ruled out UTF-8. With it gone the file is converted, "Ã" to C3 83
    // and "©" to C2 A9.
    EXPECT_EQ(folder.read(Ini), QByteArray("[S]\r\nA=\xC3\x83\xC2\xA9\r\nB=plain\r\n"));
}

TEST(IniEncoding, DeletingTheLastWindows1252ByteKeepsTheMeaning)
{
    TestFolder folder;
    folder.write(Ini, "[S]\r\nA=\xC3\xA9\r\nB=caf\xE9\r\n[T]\r\nC=\xE9\r\n");
    ASSERT_TRUE(deleteIniKey(Ini, QStringLiteral("S"), QStringLiteral("B")));
    // The 0xE9 in [T] still marks the file as Windows-1252, so A keeps its two bytes until that
    // section goes too.
    EXPECT_EQ(folder.read(Ini), QByteArray("[S]\r\nA=\xC3\xA9\r\n[T]\r\nC=\xE9\r\n"));
    ASSERT_TRUE(eraseIniSection(Ini, QStringLiteral("T")));
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("A")), QStringLiteral("Ã©"));
    EXPECT_EQ(folder.read(Ini), QByteArray("[S]\r\nA=\xC3\x83\xC2\xA9\r\n"));
}

TEST(IniEncoding, AnAsciiFileTakesNewTextAsUtf8)
{
    TestFolder folder;
    folder.write(Ini, "[S]\nA=plain\n");
    // Pure ASCII is the same in both encodings, so "ë" could be stored either way; UTF-8 is
    // expected, as is the file's own "\n".
    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("Zoë")));
    EXPECT_EQ(folder.read(Ini), QByteArray("[S]\nA=plain\nB=Zo\xC3\xAB\n"));
}

// "ÿþ" at the start of a Windows-1252 file is the UTF-16 byte order mark:
// an edit that would make the file read as UTF-16 turns it into UTF-8.
TEST(IniEncoding, AWindows1252FileNeverComesToReadAsUtf16)
{
    struct Case {
        const char *name;
        QByteArray before;
        QByteArray after;
    };
    // Each file is 15 bytes long, an odd number that the two-byte units of UTF-16 cannot fill.
    // Adding "\r[S]\rL=v\r" as single bytes would make it 24, which they can, so the mark's two
    // bytes have to be converted.
    const Case cases[] = {
        {"littleEndianMark", "\xFF\xFE]\rK=1\r[A]\rL=2", "\xC3\xBF\xC3\xBE]\rK=1\r[A]\rL=2\r[S]\rL=v\r"},
        {"bigEndianMark", "\xFE\xFF]\rK=1\r[A]\rL=2", "\xC3\xBE\xC3\xBF]\rK=1\r[A]\rL=2\r[S]\rL=v\r"},
    };
    for (const Case &c : cases) {
        TestFolder folder;
        folder.write(Ini, c.before);
        ASSERT_TRUE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("v"))) << c.name;
        EXPECT_EQ(folder.read(Ini), c.after) << c.name;
        EXPECT_EQ(read(QStringLiteral("A"), QStringLiteral("L")), QStringLiteral("2")) << c.name;
        EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("L")), QStringLiteral("v")) << c.name;
    }
}

// The file is looked at in blocks: one Windows-1252 letter or one NUL byte
// decides how the whole file reads, wherever it stands among the blocks.
TEST(IniEncoding, OneByteAnywhereInALongFileDecidesItsEncoding)
{
    QByteArray ascii = "[S]\nName=plain\n";
    while (ascii.size() < 300)
        ascii += "; a comment line of ASCII text\n";
    // The text is 325 bytes long, the 15 of the first two lines and ten comments of 31, and each
    // position is tried in turn.
    for (qsizetype at = 0; at < ascii.size(); ++at) {
        QByteArray latin = ascii;
        // 0xEB opens a three-byte sequence in UTF-8, and only ASCII or the end of the text
        // follows, so it is invalid at every position.
        latin[at] = '\xEB';
        const IniDocument windows1252(latin);
        EXPECT_EQ(windows1252.encoding(), TextEncoding::Windows1252) << "\xEB at " << at;
        QByteArray binary = ascii;
        binary[at] = '\0';
        EXPECT_FALSE(IniDocument(binary).isText()) << "NUL at " << at;
    }
    // The unchanged text is the counterpart: it shows that the single byte made the difference
    // above. value() is given folded names, hence "s" and "name".
    const IniDocument plain(ascii);
    EXPECT_TRUE(plain.isText());
    EXPECT_EQ(plain.encoding(), TextEncoding::Utf8);
    EXPECT_EQ(plain.value(QStringLiteral("s"), QStringLiteral("name")), QStringLiteral("plain"));
}
