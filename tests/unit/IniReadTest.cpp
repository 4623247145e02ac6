/*
 * Checks what a read of an INI value gives. A table of small files covers the parsing rules, and
 * separate tests cover missing files, the length limit and changes on disk. The tests put
 * settings.ini into a fresh TestFolder, or leave it out, and ask for it by its bare name through
 * readIniString. A key without a value shows up as the marker "<default>", which none of the files
 * contains.
 */
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <gtest/gtest.h>

namespace {

const QString Ini = QStringLiteral("settings.ini");

// Takes UTF-8, so a case can spell names beyond ASCII as byte escapes.
QString read(const char *section, const char *key, const char *def = "<default>")
{
    return readIniString(Ini, QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(def));
}

struct ReadCase {
    const char *name;
    // Goes to disk byte for byte and so may hold text that is not UTF-8, while section, key and
    // expected are decoded as UTF-8.
    const char *file;
    const char *section;
    const char *key;
    const char *expected;
};

class IniReadRules : public testing::TestWithParam<ReadCase> {};

} // namespace

TEST_P(IniReadRules, ReadsAsTheProfileFunctionsDo)
{
    TestFolder folder;
    folder.write(Ini, GetParam().file);
    EXPECT_EQ(read(GetParam().section, GetParam().key), QString::fromUtf8(GetParam().expected));
}

// Blanks and tabs around a value go first, then one matching pair of quotes, so ""Ann"" keeps one
// pair. An empty result counts as missing, even when it was quoted. A header name ends at the
// first ], and a key at the first =, so Name=a=b gives a=b. In windows1252 the byte EB is followed
// by a blank, which is not valid UTF-8, so the text is read as Windows-1252, where EB is ë and 80
// is €.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadRules, testing::Values(
    ReadCase{"plain", "[Options]\r\nName=Ann\r\n", "Options", "Name", "Ann"},
    ReadCase{"sectionCase", "[options]\r\nName=Ann\r\n", "OPTIONS", "Name", "Ann"},
    ReadCase{"keyCase", "[Options]\r\nNAME=Ann\r\n", "Options", "name", "Ann"},
    ReadCase{"blanksAroundNames", "  [ Options ]  \r\n  Name  =  Ann Lee  \r\n", "Options", "Name", "Ann Lee"},
    ReadCase{"blanksInCallerNames", "[Options]\r\nName=Ann\r\n", " Options ", " Name\t", "Ann"},
    ReadCase{"tabsTrimmed", "[Options]\r\n\tName\t=\tAnn\t\r\n", "Options", "Name", "Ann"},
    ReadCase{"doubleQuotes", "[Options]\r\nName=\" Ann \"\r\n", "Options", "Name", " Ann "},
    ReadCase{"singleQuotes", "[Options]\r\nName='Ann'\r\n", "Options", "Name", "Ann"},
    ReadCase{"onePairOnly", "[Options]\r\nName=\"\"Ann\"\"\r\n", "Options", "Name", "\"Ann\""},
    ReadCase{"unmatchedQuotes", "[Options]\r\nName=\"Ann'\r\n", "Options", "Name", "\"Ann'"},
    ReadCase{"loneQuote", "[Options]\r\nName=\"\r\n", "Options", "Name", "\""},
    ReadCase{"quotedEmpty", "[Options]\r\nName=\"\"\r\n", "Options", "Name", "<default>"},
    ReadCase{"firstEquals", "[Options]\r\nName=a=b\r\n", "Options", "Name", "a=b"},
    ReadCase{"headerEndsAtFirstBracket", "[Options]junk]\r\nName=Ann\r\n", "Options", "Name", "Ann"},
    ReadCase{"headerWithBracketInName", "[Opt]ions]\r\nName=Ann\r\n", "Opt", "Name", "Ann"},
    ReadCase{"comment", "[Options]\r\n;Name=Old\r\nName=Ann\r\n", "Options", "Name", "Ann"},
    ReadCase{"indentedComment", "[Options]\r\n  ; Name=Old\r\n", "Options", "Name", "<default>"},
    ReadCase{"hashIsNoComment", "[Options]\r\n#Name=Ann\r\n", "Options", "#Name", "Ann"},
    ReadCase{"firstDuplicateKey", "[Options]\r\nName=Ann\r\nname=Bob\r\n", "Options", "Name", "Ann"},
    ReadCase{"firstDuplicateSection", "[Options]\r\nName=Ann\r\n[OPTIONS]\r\nName=Bob\r\nMail=b@x\r\n",
             "Options", "Mail", "<default>"},
    ReadCase{"linesBeforeFirstSection", "Name=Ann\r\n[Options]\r\n", "Options", "Name", "<default>"},
    ReadCase{"keyInOtherSection", "[A]\r\nName=Ann\r\n[B]\r\n", "B", "Name", "<default>"},
    ReadCase{"emptyValue", "[Options]\r\nName=\r\n", "Options", "Name", "<default>"},
    ReadCase{"blankValue", "[Options]\r\nName=   \r\n", "Options", "Name", "<default>"},
    ReadCase{"missingKey", "[Options]\r\nMail=x\r\n", "Options", "Name", "<default>"},
    ReadCase{"missingSection", "[Options]\r\nName=Ann\r\n", "Other", "Name", "<default>"},
    ReadCase{"lfOnly", "[Options]\nName=Ann\nMail=a@x\n", "Options", "Mail", "a@x"},
    ReadCase{"noFinalBreak", "[Options]\r\nName=Ann", "Options", "Name", "Ann"},
    ReadCase{"lineWithoutEquals", "[Options]\r\nName\r\nMail=m\r\n", "Options", "Name", "<default>"},
    ReadCase{"unclosedHeaderIsNoSection", "[Options]\r\n[Other\r\nName=Ann\r\n", "Options", "Name", "Ann"},
    ReadCase{"emptySectionName", "[]\r\nName=Ann\r\n", "", "Name", "Ann"},
    ReadCase{"utf8", "[Options]\r\nName=Zo\xC3\xAB \xE2\x82\xAC\r\n", "Options", "Name", "Zo\xC3\xAB \xE2\x82\xAC"},
    ReadCase{"utf8Bom", "\xEF\xBB\xBF[Options]\r\nName=Ann\r\n", "Options", "Name", "Ann"},
    ReadCase{"windows1252", "[Options]\r\nName=Zo\xEB \x80\r\n", "Options", "Name", "Zo\xC3\xAB \xE2\x82\xAC"},
    ReadCase{"windows1252Names", "[\xC4nderung]\r\nS\xFC\xDF=1\r\n", "\xC3\xA4NDERUNG", "S\xC3\x9C\xC3\x9F", "1"}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(IniRead, MissingFileGivesTheDefault)
{
    // Nothing is written to this folder, so settings.ini is missing. The reads further down add a
    // missing folder and an empty file name.
    TestFolder folder;
    EXPECT_EQ(read("Options", "Name", "Author"), QStringLiteral("Author"));
    EXPECT_EQ(readIniString(QStringLiteral("no/such/folder/x.ini"), QStringLiteral("A"), QStringLiteral("B"),
                         QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(readIniString(QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(IniRead, ValuesAreCutAt2047Characters)
{
    TestFolder folder;
    const QString letters(3000, QLatin1Char('a'));
    // U+00E4 takes two bytes in UTF-8, so a limit counted in bytes would cut this value at about
    // half the letters.
    const QString umlauts(3000, QChar(0xE4));
    // A character beyond the Basic Multilingual Plane takes two UTF-16 units
    // and counts as one character.
    QString clefs = QString(2046, QLatin1Char('b'));
    for (int i = 0; i < 10; ++i)
        clefs += QStringLiteral("\U0001D11E");
    // The quotes around Q come off before the cut; otherwise the opening quote would use up one of
    // the 2047 characters. E has exactly the limit and must come back whole.
    folder.write(Ini, "[S]\r\nA=" + letters.toUtf8() + "\r\nU=" + umlauts.toUtf8() + "\r\nQ=\"" + letters.toUtf8()
                          + "\"\r\nC=" + clefs.toUtf8() + "\r\nE=" + letters.left(2047).toUtf8() + "\r\n");

    EXPECT_EQ(read("S", "A"), letters.left(2047));
    EXPECT_EQ(read("S", "U"), umlauts.left(2047));
    EXPECT_EQ(read("S", "Q"), letters.left(2047));
    // 2046 letters and one clef are 2047 characters but 2046 + 2 = 2048 UTF-16 units, so the cut
    // must not split the pair.
    EXPECT_EQ(read("S", "C"), clefs.left(2046 + 2));
    EXPECT_EQ(read("S", "E"), letters.left(2047));
}

TEST(IniRead, SeesEveryChangeOnDisk)
{
    TestFolder folder;
    // Rewritten in place, same size, same inode, within the same clock tick.
    for (const char *value : {"A", "B", "C", "D"}) {
        // A copy in memory that is checked by size, inode and time alone would still give the
        // previous letter.
        folder.write(Ini, QByteArray("[S]\r\nK=") + value + "\r\n");
        EXPECT_EQ(read("S", "K"), QString::fromLatin1(value));
    }
    QFile::remove(folder.filePath(Ini));
    EXPECT_EQ(read("S", "K"), QStringLiteral("<default>"));
    // A file that was found missing must be looked for again at the next read.
    folder.write(Ini, "[S]\r\nK=E\r\n");
    EXPECT_EQ(read("S", "K"), QStringLiteral("E"));
}
