/*
 * Holds writes, key deletions and section erasures against the exact bytes they leave in the file,
 * so a change to a neighbouring line shows as a failure. A table of cases runs through one
 * parameterized test that lays down a file, sets one key, compares the bytes and reads the value
 * back. The remaining tests make several calls in a row on one file, where later expectations
 * build on earlier edits, or check refusals and the file's mode, inode and time stamp. Each test
 * makes its own TestFolder before the first call, because the settings functions are mostly given
 * just the bare name in Ini.
 */
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString Ini = QStringLiteral("settings.ini");

bool write(const char *section, const char *key, const char *value)
{
    return writeIniString(Ini, QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value));
}

// The marker "<default>" tells a missing key from one with an empty value.
QString read(const char *section, const char *key)
{
    return readIniString(Ini, QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("<default>"));
}

// One write with the file's bytes before and after it. The bytes are C strings, so a case cannot
// hold a NUL, and the name has to be valid and unique as part of a test name.
struct WriteCase {
    const char *name;
    const char *before;
    const char *section;
    const char *key;
    const char *value;
    const char *after;
};

class IniWritePlacement : public testing::TestWithParam<WriteCase> {};

} // namespace

TEST_P(IniWritePlacement, ChangesOnlyItsOwnLine)
{
    TestFolder folder;
    folder.write(Ini, GetParam().before);
    ASSERT_TRUE(write(GetParam().section, GetParam().key, GetParam().value));
    EXPECT_EQ(folder.read(Ini), QByteArray(GetParam().after));
    // The bytes show how a value is stored, this shows what a caller gets: \" padded \" in the
    // file comes back without the quotes but with its blanks.
    EXPECT_EQ(read(GetParam().section, GetParam().key), QString::fromUtf8(GetParam().value));
}

// A replaced line is written afresh as key=value: "  k = old  " becomes "k=new", with the file's
// spelling of the key. New keys follow the last key of the first section of that name, ahead of
// comments and empty lines; new sections go to the end of the file. Breaks follow the file, or are
// CR LF where it has none, as with a bare "[A]". Quotes are put around values with outer blanks or
// enclosed in quotes, so 'x' is stored as "'x'", while say "hi" stays as it is.
INSTANTIATE_TEST_SUITE_P(Cases, IniWritePlacement, testing::Values(
    WriteCase{"replaceInPlace", "; top\r\n[A]\r\nK=old\r\nL=1\r\n\r\n[B]\r\nK=b\r\n", "A", "K", "new",
              "; top\r\n[A]\r\nK=new\r\nL=1\r\n\r\n[B]\r\nK=b\r\n"},
    WriteCase{"replaceOtherCase", "[a]\r\n  k = old  \r\n", "A", "K", "new", "[a]\r\nk=new\r\n"},
    WriteCase{"replaceFirstDuplicate", "[A]\r\nK=1\r\nK=2\r\n[a]\r\nK=3\r\n", "A", "K", "x",
              "[A]\r\nK=x\r\nK=2\r\n[a]\r\nK=3\r\n"},
    WriteCase{"newKeyAfterLastKey", "[A]\r\nK=1\r\n; note\r\n\r\n[B]\r\nK=2\r\n", "A", "New", "v",
              "[A]\r\nK=1\r\nNew=v\r\n; note\r\n\r\n[B]\r\nK=2\r\n"},
    WriteCase{"newKeyAfterDuplicateKeys", "[A]\r\nK=1\r\nK=2\r\n\r\n", "A", "L", "v", "[A]\r\nK=1\r\nK=2\r\nL=v\r\n\r\n"},
    WriteCase{"newKeyInEmptySection", "[A]\r\n\r\n[B]\r\n", "A", "K", "v", "[A]\r\nK=v\r\n\r\n[B]\r\n"},
    WriteCase{"newKeyInFirstOfDuplicates", "[A]\r\nK=1\r\n[B]\r\n[A]\r\nL=2\r\n", "a", "M", "v",
              "[A]\r\nK=1\r\nM=v\r\n[B]\r\n[A]\r\nL=2\r\n"},
    WriteCase{"newKeyAtEndWithoutBreak", "[A]\r\nK=1", "A", "L", "v", "[A]\r\nK=1\r\nL=v\r\n"},
    WriteCase{"newKeyAfterBareHeader", "[A]", "A", "L", "v", "[A]\r\nL=v\r\n"},
    WriteCase{"newSectionAtEnd", "[A]\r\nK=1\r\n", "B", "K", "v", "[A]\r\nK=1\r\n[B]\r\nK=v\r\n"},
    WriteCase{"newSectionAfterMissingBreak", "[A]\r\nK=1", "B", "K", "v", "[A]\r\nK=1\r\n[B]\r\nK=v\r\n"},
    WriteCase{"newSectionBehindComments", "[A]\r\n; end\r\n", "B", "K", "v", "[A]\r\n; end\r\n[B]\r\nK=v\r\n"},
    WriteCase{"namesTrimmed", "", " B ", " K ", "v", "[B]\r\nK=v\r\n"},
    WriteCase{"lfFileGetsLf", "[A]\nK=1\n", "A", "L", "v", "[A]\nK=1\nL=v\n"},
    WriteCase{"lfFileNewSection", "[A]\nK=1", "B", "L", "v", "[A]\nK=1\n[B]\nL=v\n"},
    WriteCase{"lfFileReplace", "x\n[A]\nK=1\n", "A", "K", "2", "x\n[A]\nK=2\n"},
    WriteCase{"bomKept", "\xEF\xBB\xBF[A]\r\nK=1\r\n", "A", "K", "2", "\xEF\xBB\xBF[A]\r\nK=2\r\n"},
    WriteCase{"bomOnly", "\xEF\xBB\xBF", "A", "K", "1", "\xEF\xBB\xBF[A]\r\nK=1\r\n"},
    WriteCase{"bytesBeforeFirstSectionKept", "K=top\r\n\x01garbage\r\n[A]\r\nK=1\r\n", "A", "K", "2",
              "K=top\r\n\x01garbage\r\n[A]\r\nK=2\r\n"},
    WriteCase{"valueWithBlanksQuoted", "[A]\r\n", "A", "K", " padded ", "[A]\r\nK=\" padded \"\r\n"},
    WriteCase{"quotedValueQuotedAgain", "[A]\r\n", "A", "K", "'x'", "[A]\r\nK=\"'x'\"\r\n"},
    WriteCase{"innerQuotesKept", "[A]\r\n", "A", "K", "say \"hi\"", "[A]\r\nK=say \"hi\"\r\n"},
    WriteCase{"valueWithEquals", "[A]\r\n", "A", "K", "a=b", "[A]\r\nK=a=b\r\n"},
    WriteCase{"utf8Value", "[A]\r\nK=Zo\xC3\xAB\r\n", "A", "K", "\xE2\x82\xAC", "[A]\r\nK=\xE2\x82\xAC\r\n"}),
    [](const testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

TEST(IniWrite, CreatesAMissingFileWithCrLf)
{
    TestFolder folder;
    // The first write creates the file, the second adds to the section just made, and the third
    // appends another section. With no break in the file to follow, CR LF is used.
    ASSERT_TRUE(write("Options", "Name", "Ann"));
    ASSERT_TRUE(write("Options", "Mail", "a@x"));
    ASSERT_TRUE(write("DevTypes", "Number", "0"));
    EXPECT_EQ(folder.read(Ini), QByteArray("[Options]\r\nName=Ann\r\nMail=a@x\r\n[DevTypes]\r\nNumber=0\r\n"));
}

TEST(IniWrite, RefusesWhenTheFolderIsMissing)
{
    TestFolder folder;
    // A missing folder is not created for the file, and an empty file name is refused in the same
    // way.
    EXPECT_FALSE(writeIniString(QStringLiteral("nowhere/settings.ini"), QStringLiteral("A"), QStringLiteral("K"),
                             QStringLiteral("v")));
    EXPECT_FALSE(writeIniString(QString(), QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("v")));
}

TEST(IniWrite, RefusesAFileWithoutOwnerWriteBit)
{
    TestFolder folder;
    const QByteArray before = "[A]\r\nK=1\r\n";
    const QString path = folder.write(Ini, before);
    // On POSIX systems, renaming a new file over an old one needs write permission for the folder,
    // not for the file. A write done that way would not be stopped by this mode, so the refusal
    // has to come from the settings functions.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);

    // Replacing a value, adding a key, adding a section, deleting and erasing are tried in turn,
    // since each changes the file in a different way.
    EXPECT_FALSE(write("A", "K", "2"));
    EXPECT_FALSE(write("A", "L", "2"));
    EXPECT_FALSE(write("B", "K", "2"));
    EXPECT_FALSE(deleteIniKey(Ini, QStringLiteral("A"), QStringLiteral("K")));
    EXPECT_FALSE(eraseIniSection(Ini, QStringLiteral("A")));
    EXPECT_EQ(folder.read(Ini), before);
    EXPECT_EQ(read("A", "K"), QStringLiteral("1"));
    // Nothing to change is no refusal.
    EXPECT_TRUE(write("A", "K", "1"));
    EXPECT_TRUE(deleteIniKey(Ini, QStringLiteral("A"), QStringLiteral("Absent")));
    EXPECT_TRUE(eraseIniSection(Ini, QStringLiteral("Absent")));

    // With the owner's write bit back the same write succeeds, which shows that the mode alone
    // caused the refusals.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    EXPECT_TRUE(write("A", "K", "2"));
    EXPECT_EQ(folder.read(Ini), QByteArray("[A]\r\nK=2\r\n"));
}

TEST(IniWrite, KeepsThePermissions)
{
    TestFolder folder;
    const QString path = folder.write(Ini, "[A]\r\nK=1\r\n");
    const QByteArray local = QFile::encodeName(path);
    // 0640 differs from both 0644, the usual result of a umask of 022, and 0600, common for
    // temporary files. A file put in place with default permissions would therefore be noticed.
    ASSERT_EQ(::chmod(local.constData(), 0640), 0);
    ASSERT_TRUE(write("A", "K", "2"));
    struct stat info {};
    ASSERT_EQ(::stat(local.constData(), &info), 0);
    // st_mode also holds the file type, which the mask removes before the comparison.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(IniWrite, AnUnchangedValueWritesNothing)
{
    TestFolder folder;
    // The blanks and quotes matter: the value read is already "same", so the write must leave the
    // line alone and not tidy it to k=same.
    const QString path = folder.write(Ini, "[A]\r\n  k =  \"same\"  \r\n");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    EXPECT_TRUE(write("A", "K", "same"));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // A new file moved over the old one would have another inode, and a rewrite in place would
    // touch the modification time.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(folder.read(Ini), QByteArray("[A]\r\n  k =  \"same\"  \r\n"));
}

TEST(IniWrite, RefusesWhatWouldBreakTheLineStructure)
{
    TestFolder folder;
    const QByteArray before = "[A]\r\nK=1\r\n";
    folder.write(Ini, before);
    // A break in a value would end the line and turn the rest into a line of its own; in a section
    // name it could add a header.
    EXPECT_FALSE(write("A", "K", "two\r\nlines"));
    EXPECT_FALSE(write("A", "K", "two\nlines"));
    EXPECT_FALSE(write("A\n[B]", "K", "v"));
    EXPECT_FALSE(write("A]", "K", "v"));
    // The first equals sign ends the key, so this line would read back as key K with the value
    // "L=v". A key starting with ; would read as a comment, and one starting with [ looks like a
    // header.
    EXPECT_FALSE(write("A", "K=L", "v"));
    EXPECT_FALSE(write("A", ";K", "v"));
    EXPECT_FALSE(write("A", "[K", "v"));
    // Built from a QChar because the helper takes C strings, which would end at the NUL and write
    // a plain "a".
    EXPECT_FALSE(writeIniString(Ini, QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("a") + QChar(0) + "b"));
    EXPECT_EQ(folder.read(Ini), before);
}

TEST(IniDelete, RemovesTheKeyLine)
{
    TestFolder folder;
    folder.write(Ini, "[A]\r\nK=1\r\n; c\r\nL=2\r\n[B]\r\nK=3\r\n");
    // Names are matched without regard to letter case. The comment between the two keys stays, and
    // so does the key of the same name in [B].
    EXPECT_TRUE(deleteIniKey(Ini, QStringLiteral("a"), QStringLiteral("k")));
    EXPECT_EQ(folder.read(Ini), QByteArray("[A]\r\n; c\r\nL=2\r\n[B]\r\nK=3\r\n"));
    EXPECT_EQ(read("A", "K"), QStringLiteral("<default>"));
    EXPECT_EQ(read("B", "K"), QStringLiteral("3"));
    // Gone already, or never there: done, and the file stays as it is.
    EXPECT_TRUE(deleteIniKey(Ini, QStringLiteral("A"), QStringLiteral("K")));
    EXPECT_TRUE(deleteIniKey(Ini, QStringLiteral("C"), QStringLiteral("K")));
    EXPECT_EQ(folder.read(Ini), QByteArray("[A]\r\n; c\r\nL=2\r\n[B]\r\nK=3\r\n"));
    // Deleting from a file that does not exist counts as done and must not create it.
    EXPECT_TRUE(deleteIniKey(QStringLiteral("absent.ini"), QStringLiteral("A"), QStringLiteral("K")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("absent.ini")));
}

TEST(IniDelete, TheNextDuplicateShowsThrough)
{
    TestFolder folder;
    folder.write(Ini, "[A]\r\nK=1\r\nK=2");
    // One call removes one line. K=1 is the line that reads find, so it goes first and K=2 takes
    // its place; the second call then leaves just the header.
    EXPECT_TRUE(deleteIniKey(Ini, QStringLiteral("A"), QStringLiteral("K")));
    EXPECT_EQ(folder.read(Ini), QByteArray("[A]\r\nK=2"));
    EXPECT_EQ(read("A", "K"), QStringLiteral("2"));
    EXPECT_TRUE(deleteIniKey(Ini, QStringLiteral("A"), QStringLiteral("K")));
    EXPECT_EQ(folder.read(Ini), QByteArray("[A]\r\n"));
}

TEST(IniErase, RemovesHeaderAndKeyLines)
{
    TestFolder folder;
    folder.write(Ini, "[A]\r\nK=1\r\n[Gone]\r\nK=2\r\n; kept\r\n\r\nL=3\r\n[C]\r\nK=4\r\n");
    EXPECT_TRUE(eraseIniSection(Ini, QStringLiteral("gone")));
    // L=3 goes too, although a comment and an empty line separate it from the other key. Those two
    // lines stay and now stand below the keys of [A].
    EXPECT_EQ(folder.read(Ini), QByteArray("[A]\r\nK=1\r\n; kept\r\n\r\n[C]\r\nK=4\r\n"));
    EXPECT_EQ(read("Gone", "K"), QStringLiteral("<default>"));
    EXPECT_EQ(read("C", "K"), QStringLiteral("4"));
    EXPECT_TRUE(eraseIniSection(Ini, QStringLiteral("Gone")));
    EXPECT_TRUE(eraseIniSection(QStringLiteral("absent.ini"), QStringLiteral("A")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("absent.ini")));
}

TEST(IniErase, TheNextDuplicateShowsThrough)
{
    TestFolder folder;
    folder.write(Ini, "[A]\r\nK=1\r\n[B]\r\n[a]\r\nK=2\r\n");
    // Only the first section of that name is erased, together with its own keys. After that [a] is
    // the one found, so the new key L lands there and the header keeps its small letter.
    EXPECT_TRUE(eraseIniSection(Ini, QStringLiteral("A")));
    EXPECT_EQ(folder.read(Ini), QByteArray("[B]\r\n[a]\r\nK=2\r\n"));
    EXPECT_EQ(read("A", "K"), QStringLiteral("2"));
    EXPECT_TRUE(write("A", "L", "3"));
    EXPECT_EQ(folder.read(Ini), QByteArray("[B]\r\n[a]\r\nK=2\r\nL=3\r\n"));
}

TEST(IniWrite, ReadsBackWhatWasWritten)
{
    TestFolder folder;
    const QStringList values = {QStringLiteral("plain"), QStringLiteral(" lead"), QStringLiteral("trail "),
                                QStringLiteral("\"q\""), QStringLiteral("'q'"), QStringLiteral("\""),
                                QStringLiteral("a;b"), QStringLiteral("[x]"), QStringLiteral("Zoë €"),
                                QStringLiteral("\U0001D11E"), QStringLiteral("tab\tinside")};
    // All values are written before any is read, so each must also survive the writes that follow
    // it. Among them are a lone quote, a semicolon that must not start a comment, and "[x]", which
    // is no header because K7= stands before it.
    for (qsizetype i = 0; i < values.size(); ++i)
        ASSERT_TRUE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("K") + QString::number(i), values[i]));
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(readIniString(Ini, QStringLiteral("S"), QStringLiteral("K") + QString::number(i), QString()), values[i]);
}
