// Settings files as the editors of Windows save them: old Macintosh line
// breaks, names in the writer's own letter case, UTF-16 and UTF-8 with a
// byte order mark.

#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

const QString Ini = QStringLiteral("settings.ini");

// "<default>" stands in none of the test files as a value, so getting it back means that the key
// was not found or the file not read.
QString read(const char *section, const char *key)
{
    return readIniString(Ini, QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("<default>"));
}

// The arguments are UTF-8, whatever encoding the file has, so a test can write è as C3 A8 and
// expect the single byte E8 in a Windows-1252 file.
bool write(const char *section, const char *key, const char *value)
{
    return writeIniString(Ini, QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value));
}

// The bytes of a literal that holds NUL bytes, without its closing NUL.
template <std::size_t N>
QByteArray withNuls(const char (&literal)[N])
{
    // N counts the closing NUL. Without an explicit length the array would end at the first NUL,
    // which in little endian text comes right after the first letter.
    return QByteArray(literal, N - 1);
}

// A new encoder for each call puts the mark at the start of each result: FF FE for little endian,
// FE FF for big endian.
QByteArray utf16WithBom(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

// One edit and the exact bytes of the file before and after it. The name becomes part of the
// test's name, so it takes only letters, digits and underscores and must be unique within its
// suite.
struct EditCase {
    const char *name;
    const char *before;
    const char *section;
    const char *key;
    const char *value;  // nullptr: delete the key; key nullptr too: erase the section
    const char *after;
};

// The value is looked at first, then the key, so a case with a value must also have a key. The
// result is that of the settings function: false when the edit is refused.
bool edit(const EditCase &c)
{
    if (c.value)
        return write(c.section, c.key, c.value);
    if (c.key)
        return deleteIniKey(Ini, QString::fromUtf8(c.section), QString::fromUtf8(c.key));
    return eraseIniSection(Ini, QString::fromUtf8(c.section));
}

// Shared by the LoneCr, Spelling and Utf8Bom tables below, so each of their rows runs through the
// same test body.
class IniEditsOfForeignFiles : public testing::TestWithParam<EditCase> {};

} // namespace

TEST(IniLoneCr, EveryLineIsRead)
{
    struct Case {
        const char *name;
        const char *file;
    };
    const Case cases[] = {
        {"crOnly", "; top\r[Options]\rName=Ann\r\rMail=a@x\r[Other]\rName=Bob\r"},
        {"noFinalBreak", "[Options]\rName=Ann\rMail=a@x\r[Other]\rName=Bob"},
        {"mixed", "[Options]\r\nName=Ann\rMail=a@x\n[Other]\r\rName=Bob\n"},
        {"crBeforeCrLf", "[Options]\rName=Ann\r\r\nMail=a@x\r\r[Other]\rName=Bob"},
    };
    // All four files hold the same three values, so one set of checks serves them. Name stands in
    // both sections with different values, which shows a header that was run into the line before
    // it. In crBeforeCrLf, CR CR LF is a lone CR followed by an empty line that ends in CR LF.
    for (const Case &c : cases) {
        TestFolder folder;
        folder.write(Ini, c.file);
        EXPECT_EQ(read("Options", "Name"), QStringLiteral("Ann")) << c.name;
        EXPECT_EQ(read("Options", "Mail"), QStringLiteral("a@x")) << c.name;
        EXPECT_EQ(read("Other", "Name"), QStringLiteral("Bob")) << c.name;
    }
}

// A write changes only its own line and writes new lines in the style of the
// file's first line break.
TEST_P(IniEditsOfForeignFiles, ChangeOnlyTheirOwnLines)
{
    TestFolder folder;
    const EditCase &c = GetParam();
    folder.write(Ini, c.before);
    ASSERT_TRUE(edit(c));
    EXPECT_EQ(folder.read(Ini), QByteArray(c.after));
    // Reading back uses the names as the case spells them, which may differ in letter case from
    // those in the file. Deleted keys and erased sections are judged by the bytes alone.
    if (c.value) {
        EXPECT_EQ(read(c.section, c.key), QString::fromUtf8(c.value));
    }
}

// A last line without a break gets one before anything is added: "[A]\rK=1" plus L=v becomes
// "[A]\rK=1\rL=v\r". A new key goes behind the section's last key, ahead of the empty line.
// Erasing [A] leaves its comment, which then opens the file.
INSTANTIATE_TEST_SUITE_P(LoneCr, IniEditsOfForeignFiles, testing::Values(
    EditCase{"replace", "[A]\rK=1\rL=2\r", "A", "K", "x", "[A]\rK=x\rL=2\r"},
    EditCase{"newKey", "[A]\rK=1\r\r[B]\rK=2\r", "A", "L", "v", "[A]\rK=1\rL=v\r\r[B]\rK=2\r"},
    EditCase{"newKeyAtEnd", "[A]\rK=1", "A", "L", "v", "[A]\rK=1\rL=v\r"},
    EditCase{"newSection", "[A]\rK=1", "B", "L", "v", "[A]\rK=1\r[B]\rL=v\r"},
    EditCase{"deleteKey", "[A]\rK=1\rL=2\r", "A", "K", nullptr, "[A]\rL=2\r"},
    EditCase{"eraseSection", "[A]\rK=1\r; c\r[B]\rK=2\r", "A", nullptr, nullptr, "; c\r[B]\rK=2\r"}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// Writing a name in another letter case keeps the file's own spelling.
INSTANTIATE_TEST_SUITE_P(Spelling, IniEditsOfForeignFiles, testing::Values(
    EditCase{"key", "[Data]\r\nkey4=old\r\n", "Data", "KEY4", "new", "[Data]\r\nkey4=new\r\n"},
    EditCase{"keyWithBlanks", "[Data]\r\n  MixedCase = old\r\n", "Data", " mixedcase ", "new", "[Data]\r\nMixedCase=new\r\n"},
    EditCase{"section", "[section]\r\nK=1\r\n", "SECTION", "L", "2", "[section]\r\nK=1\r\nL=2\r\n"},
    EditCase{"both", "[SeCtIoN]\r\nkEy=1\r\n", "section", "KEY", "2", "[SeCtIoN]\r\nkEy=2\r\n"},
    EditCase{"nonAscii", "[\xC3\x84nderung]\r\ngr\xC3\xB6\xC3\x9F" "e=1\r\n", "\xC3\xA4NDERUNG", "GR\xC3\x96\xC3\x9F" "E", "2",
             "[\xC3\x84nderung]\r\ngr\xC3\xB6\xC3\x9F" "e=2\r\n"},
    EditCase{"windows1252", "[Data]\r\ngr\xF6\xDF" "e=\xE9\r\n", "Data", "GR\xC3\x96\xC3\x9F" "E", "\xC3\xA8",
             "[Data]\r\ngr\xF6\xDF" "e=\xE8\r\n"},
    EditCase{"windows1252BecomingUtf8", "[Data]\r\ngr\xF6\xDF" "e=\xE9\r\n", "Data", "GR\xC3\x96\xC3\x9F" "E",
             "\xE2\x86\x92", "[Data]\r\ngr\xC3\xB6\xC3\x9F" "e=\xE2\x86\x92\r\n"}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// The three bytes of the mark are not part of the first line, so erasing the section at the top
// leaves them directly in front of [B].
INSTANTIATE_TEST_SUITE_P(Utf8Bom, IniEditsOfForeignFiles, testing::Values(
    EditCase{"replace", "\xEF\xBB\xBF[A]\r\nK=1\r\n", "A", "K", "2", "\xEF\xBB\xBF[A]\r\nK=2\r\n"},
    EditCase{"newSection", "\xEF\xBB\xBF[A]\r\nK=1", "B", "K", "\xC3\xA9", "\xEF\xBB\xBF[A]\r\nK=1\r\n[B]\r\nK=\xC3\xA9\r\n"},
    EditCase{"deleteKey", "\xEF\xBB\xBF[A]\r\nK=1\r\nL=2\r\n", "A", "K", nullptr, "\xEF\xBB\xBF[A]\r\nL=2\r\n"},
    EditCase{"eraseFirstSection", "\xEF\xBB\xBF[A]\r\nK=1\r\n[B]\r\n", "A", nullptr, nullptr, "\xEF\xBB\xBF[B]\r\n"}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// What Windows Notepad saves as "Unicode" (UTF-16 LE) or "Unicode big endian".
TEST(IniUtf16, IsReadAndWrittenBackAsUtf16WithTheSameMark)
{
    // U+1D11E lies beyond U+FFFF and takes two UTF-16 units, so the text also checks that
    // surrogate pairs survive the round trip.
    const QString before = QStringLiteral("; Einstellungen\r\n[Options]\r\nName=Zoë\r\nMail=a@x\r\n[Größe]\r\nWert=東京 \U0001D11E\r\n");
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        SCOPED_TRACE(encoding == QStringConverter::Utf16LE ? "little endian" : "big endian");
        TestFolder folder;
        folder.write(Ini, utf16WithBom(before, encoding));
        EXPECT_EQ(read("options", "NAME"), QStringLiteral("Zoë"));
        // Letter case is ignored, but ß is not matched by SS, so this name finds nothing while
        // "größe" below finds the section.
        EXPECT_EQ(read("GRÖSSE", "wert"), QStringLiteral("<default>"));
        EXPECT_EQ(read("größe", "wert"), QStringLiteral("東京 \U0001D11E"));

        ASSERT_TRUE(write("Options", "MAIL", "ü@x"));
        // The expected file is kept as text, changed along with each edit and encoded anew. The
        // comparison thus covers the mark, the byte order and all untouched lines.
        QString after = before;
        after.replace(QStringLiteral("Mail=a@x"), QStringLiteral("Mail=ü@x"));
        EXPECT_EQ(folder.read(Ini), utf16WithBom(after, encoding));

        ASSERT_TRUE(write("Neu", "K", "\xF0\x9D\x84\x9E"));
        ASSERT_TRUE(deleteIniKey(Ini, QStringLiteral("Options"), QStringLiteral("Name")));
        after.replace(QStringLiteral("Name=Zoë\r\n"), QString());
        after += QStringLiteral("[Neu]\r\nK=\U0001D11E\r\n");
        EXPECT_EQ(folder.read(Ini), utf16WithBom(after, encoding));
        EXPECT_EQ(read("Neu", "K"), QStringLiteral("\U0001D11E"));
    }
}

TEST(IniUtf16, AFileThatIsNoWellFormedUtf16IsLeftAlone)
{
    // The first ends in half a CR. In the second, 00 D8 is the high surrogate U+D800, followed by
    // a CR instead of a low surrogate. The third has a whole zero unit as its value.
    const QByteArray cases[] = {
        withNuls("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0v\0\r"),                 // an odd number of bytes
        withNuls("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\x00\xD8\r\0\n\0"),      // a lone surrogate
        withNuls("\xFE\xFF\0[\0S\0]\0\r\0\n\0K\0=\0\0\0\r\0\n"),          // a NUL character
    };
    for (const QByteArray &bytes : cases) {
        TestFolder folder;
        folder.write(Ini, bytes);
        // Section and key precede the damage, yet nothing is read from the file: one bad unit
        // rules out the whole of it. Writing is refused as well, so the bytes that could not be
        // decoded are not lost.
        EXPECT_EQ(read("S", "K"), QStringLiteral("<default>"));
        EXPECT_FALSE(write("S", "K", "new"));
        EXPECT_EQ(folder.read(Ini), bytes);
    }
}
