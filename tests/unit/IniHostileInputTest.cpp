// Names, values and files shaped the way an attacker would shape them.

#include "core/ini/IniDocument.h"
#include "support/TestFolder.h"
#include "core/text/TextFile.h"
#include "core/Files.h"
#include "core/ini/IniAccess.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString Ini = QStringLiteral("settings.ini");
const QString Default = QStringLiteral("<default>");
// In UTF-8 this character is the bytes EF BB BF, the same as the byte order mark at the start of a
// file, so a decoder that strips marks from single names or values would lose it.
const QString Bom = QString(QChar(0xFEFF));

// Goes through the same access functions as the writes and so shows what this process sees, in
// contrast to readFresh.
QString read(const QString &section, const QString &key)
{
    return readIniString(Ini, section, key, Default);
}

// What a new process reading the file from disk would find.
QString readFresh(const TestFolder &folder, const QString &section, const QString &key)
{
    // The document is built from the bytes on disk alone. value() takes folded names and gives no
    // value for a missing key, hence foldIniName and the fallback to Default.
    const IniDocument fresh(folder.read(Ini));
    return fresh.value(foldIniName(section), foldIniName(key)).value_or(Default);
}

// One write: its section, key and value.
struct WriteCase {
    // Becomes the suffix of the test's name, which GoogleTest limits to ASCII letters, digits and
    // underscores and which must be unique within the suite.
    const char *name;
    QString section;
    QString key;
    QString value;
};

class IniLeadingBom : public testing::TestWithParam<WriteCase> {};

struct TwinCase {
    const char *name;
    QString sectionA, keyA;  // differ from the B names only by a leading U+FEFF
    QString sectionB, keyB;
};

class IniBomTwins : public testing::TestWithParam<TwinCase> {};

class IniLoneSurrogate : public testing::TestWithParam<WriteCase> {};

// High and Low are the two halves of U+1D11E. Alone or in the wrong order they have no valid UTF-8
// form.
const QString High = QString(QChar(0xD834));
const QString Low = QString(QChar(0xDD1E));

} // namespace

TEST_P(IniLeadingBom, IsPartOfTheNameOrValue)
{
    // The three starts are no file, a file without a mark, and a file with a mark and LF breaks.
    // An empty start leaves the file missing instead of writing an empty one.
    for (const QByteArray &start : {QByteArray(), QByteArray("[S]\r\nK=old\r\n"), QByteArray("\xEF\xBB\xBF[S]\nK=o\n")}) {
        TestFolder folder;
        if (!start.isEmpty())
            folder.write(Ini, start);
        const WriteCase &c = GetParam();
        ASSERT_TRUE(writeIniString(Ini, c.section, c.key, c.value));
        EXPECT_EQ(read(c.section, c.key), c.value);
        EXPECT_EQ(readFresh(folder, c.section, c.key), c.value);
    }
}

// valueOnlyBom would read as Default if the mark were dropped, since an empty value counts as
// missing. twoBoms catches code that drops just one mark.
INSTANTIATE_TEST_SUITE_P(Cases, IniLeadingBom, testing::Values(
    WriteCase{"section", Bom + QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")},
    WriteCase{"key", QStringLiteral("S"), Bom + QStringLiteral("K"), QStringLiteral("v")},
    WriteCase{"value", QStringLiteral("S"), QStringLiteral("K"), Bom + QStringLiteral("v")},
    WriteCase{"valueOnlyBom", QStringLiteral("S"), QStringLiteral("K"), Bom},
    WriteCase{"twoBoms", Bom + Bom + QStringLiteral("S"), Bom + Bom + QStringLiteral("K"), Bom + Bom + QStringLiteral("v")},
    WriteCase{"all", Bom + QStringLiteral("S"), Bom + QStringLiteral("K"), Bom + QStringLiteral("v")}),
    [](const testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

// Two names that differ by a leading U+FEFF are two names: both writes land,
// and this process and a new one read the same two values.
TEST_P(IniBomTwins, AreTwoNamesForThisProcessAndTheNext)
{
    TestFolder folder;
    const TwinCase &c = GetParam();
    // If the two names were taken for one, the second write would replace the first value and both
    // reads below would give "second".
    ASSERT_TRUE(writeIniString(Ini, c.sectionA, c.keyA, QStringLiteral("first")));
    ASSERT_TRUE(writeIniString(Ini, c.sectionB, c.keyB, QStringLiteral("second")));
    EXPECT_EQ(read(c.sectionA, c.keyA), QStringLiteral("first"));
    EXPECT_EQ(read(c.sectionB, c.keyB), QStringLiteral("second"));
    EXPECT_EQ(readFresh(folder, c.sectionA, c.keyA), QStringLiteral("first"));
    EXPECT_EQ(readFresh(folder, c.sectionB, c.keyB), QStringLiteral("second"));
}

INSTANTIATE_TEST_SUITE_P(Cases, IniBomTwins, testing::Values(
    TwinCase{"section", Bom + QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("S"), QStringLiteral("K")},
    TwinCase{"key", QStringLiteral("S"), Bom + QStringLiteral("K"), QStringLiteral("S"), QStringLiteral("K")},
    TwinCase{"plainFirst", QStringLiteral("S"), QStringLiteral("K"), Bom + QStringLiteral("S"), QStringLiteral("K")}),
    [](const testing::TestParamInfo<TwinCase> &info) { return std::string(info.param.name); });

TEST_P(IniLoneSurrogate, IsRefusedAndChangesNothing)
{
    TestFolder folder;
    const QByteArray before = "[S]\r\nK=old\r\n";
    folder.write(Ini, before);
    const WriteCase &c = GetParam();
    EXPECT_FALSE(writeIniString(Ini, c.section, c.key, c.value));
    EXPECT_EQ(folder.read(Ini), before);
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("old"));

    // The refusal has to come before the file is created, or new.ini would be left behind.
    EXPECT_FALSE(writeIniString(QStringLiteral("new.ini"), c.section, c.key, c.value));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("new.ini")));
}

// In pairReversed both halves are present but in the wrong order, so a check that merely counts
// halves would let it pass. In highBeforeHigh the last two units form a proper pair and the first
// is left alone.
INSTANTIATE_TEST_SUITE_P(Cases, IniLoneSurrogate, testing::Values(
    WriteCase{"highInValue", QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a") + High},
    WriteCase{"lowInValue", QStringLiteral("S"), QStringLiteral("K"), Low + QStringLiteral("a")},
    WriteCase{"pairReversed", QStringLiteral("S"), QStringLiteral("K"), Low + High},
    WriteCase{"highBeforeHigh", QStringLiteral("S"), QStringLiteral("K"), High + High + Low},
    WriteCase{"inKey", QStringLiteral("S"), QStringLiteral("K") + High, QStringLiteral("v")},
    WriteCase{"inSection", Low + QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")}),
    [](const testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

TEST(IniLoneSurrogate, AWholePairIsStored)
{
    TestFolder folder;
    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("K"), High + Low));
    // The halves combine to 0x10000 + (0x34 << 10) + 0x11E = 0x1D11E, which takes four bytes in
    // UTF-8.
    EXPECT_EQ(folder.read(Ini), QByteArray("[S]\r\nK=\xF0\x9D\x84\x9E\r\n"));
}

// A write through a link whose file is not there yet makes the file where the
// link points; the link stays a link.
TEST(IniDanglingLink, TheFileIsMadeWhereTheLinkPoints)
{
    struct Case {
        const char *name;
        const char *linkTarget;
        QStringList moreLinks;  // link name, target, ...
        const char *made;       // the file that comes into being
    };
    // A relative target is resolved from the folder that holds the link. In the last case
    // settings.ini points to sub/hop, whose target real.ini therefore means sub/real.ini and not a
    // file beside settings.ini.
    const Case cases[] = {
        {"sameFolder", "real.ini", {}, "real.ini"},
        {"subFolder", "sub/real.ini", {}, "sub/real.ini"},
        {"throughAnotherLink", "second", {QStringLiteral("second"), QStringLiteral("sub/real.ini")}, "sub/real.ini"},
        {"relativeToTheLinksFolder", "sub/hop", {QStringLiteral("sub/hop"), QStringLiteral("real.ini")}, "sub/real.ini"},
    };
    for (const Case &c : cases) {
        TestFolder folder;
        // Writing a file here makes the folder sub, which the links and the new file need.
        folder.write(QStringLiteral("sub/placeholder"), "");
        ASSERT_EQ(::symlink(c.linkTarget, "settings.ini"), 0) << c.name;
        // The entries are pairs of link name and target, while symlink takes the target first,
        // hence i + 1 before i.
        for (qsizetype i = 0; i + 1 < c.moreLinks.size(); i += 2)
            ASSERT_EQ(::symlink(c.moreLinks[i + 1].toUtf8().constData(), c.moreLinks[i].toUtf8().constData()), 0);

        ASSERT_TRUE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"))) << c.name;
        // Renaming a new file onto settings.ini itself would turn the link into a plain file.
        EXPECT_TRUE(QFileInfo(Ini).isSymLink()) << c.name;
        EXPECT_EQ(folder.read(QString::fromUtf8(c.made)), QByteArray("[S]\r\nK=v\r\n")) << c.name;
        EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("v")) << c.name;
    }
}

// The two links point at each other, so there is no end at which a file could be made: the write
// fails, the link stays, and a read gives the default.
TEST(IniDanglingLink, ALoopOfLinksIsRefused)
{
    TestFolder folder;
    ASSERT_EQ(::symlink("other.ini", "settings.ini"), 0);
    ASSERT_EQ(::symlink("settings.ini", "other.ini"), 0);
    EXPECT_FALSE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_TRUE(QFileInfo(Ini).isSymLink());
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("K")), Default);
}

// The system would read a name only up to its NUL and so find another file.
TEST(NameWithNul, IsNeverAFile)
{
    TestFolder folder;
    const QByteArray content = "[S]\r\nK=v\r\n";
    folder.write(QStringLiteral("plain.ini"), content);
    const QString nul(QChar(0));
    // Cut at the NUL, the first three would name the existing plain.ini, the third by its full
    // path, and the last would be empty.
    const QString names[] = {
        QStringLiteral("plain.ini") + nul,
        QStringLiteral("plain.ini") + nul + QStringLiteral("junk"),
        folder.filePath(QStringLiteral("plain.ini")) + nul + QStringLiteral(".txt"),
        nul + QStringLiteral("plain.ini"),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(isExistingFile(name));
        EXPECT_EQ(locateFile(name), QString());
        EXPECT_EQ(readIniString(name, QStringLiteral("S"), QStringLiteral("K"), Default), Default);
        EXPECT_FALSE(writeIniString(name, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("w")));
        // In IniGroupTest deletions on a missing file succeed, so false here shows that the name
        // itself is refused.
        EXPECT_FALSE(deleteIniKey(name, QStringLiteral("S"), QStringLiteral("K")));
        EXPECT_FALSE(eraseIniSection(name, QStringLiteral("S")));
        EXPECT_THROW(readFileBytes(name), FileError);
        EXPECT_EQ(folder.read(QStringLiteral("plain.ini")), content);
    }
}
