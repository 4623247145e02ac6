/*
 * Tests how a write group holds back edits to an INI file. While a group on a file lives, the free
 * functions called with the same file name work on pending content that reads already see, and the
 * disk changes at a commit or when the outermost group ends. The tests compare two views:
 * readIniString shows the pending content, folder.read and QFile::exists show the disk. Both use
 * bare file names, which must therefore resolve inside the TestFolder.
 */
#include "core/ini/IniFile.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

namespace {

// K stands twice in A, and A comes back as [a], so the edits meet a duplicate key and a duplicate
// section.
const QByteArray Start = "top=1\r\n[A]\r\nK=1\r\nK=dup\r\n; c\r\n[B]\r\nL=2\r\n[a]\r\nK=3\r\n";

// The same mixed stream of writes, deletions and erasures on a file.
void writeStream(const QString &file)
{
    // The b here means [B] of the file, since names match without regard to case, while New is not
    // there at first.
    const QStringList sections = {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("New")};
    const QStringList keys = {QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("M")};
    // The fixed seed gives both calls the same steps, without which the two files could not be
    // compared.
    std::mt19937 random(11);
    for (int step = 0; step < 200; ++step) {
        const QString section = sections[std::uniform_int_distribution<int>(0, 2)(random)];
        const QString key = keys[std::uniform_int_distribution<int>(0, 2)(random)];
        const int operation = std::uniform_int_distribution<int>(0, 9)(random);
        // Of ten equally likely draws, 0 erases a section, 1 and 2 delete a key, and 3 to 9 write.
        if (operation == 0)
            ASSERT_TRUE(eraseIniSection(file, section));
        else if (operation <= 2)
            ASSERT_TRUE(deleteIniKey(file, section, key));
        else
            ASSERT_TRUE(writeIniString(file, section, key, QString::number(step % 7) + QStringLiteral("ä")));
    }
}

} // namespace

TEST(IniWriteGroup, EndsAsTheWritesOneByOne)
{
    TestFolder folder;
    folder.write(QStringLiteral("single.ini"), Start);
    folder.write(QStringLiteral("grouped.ini"), Start);
    writeStream(QStringLiteral("single.ini"));
    {
        IniWriteGroup group(QStringLiteral("grouped.ini"));
        writeStream(QStringLiteral("grouped.ini"));
        EXPECT_EQ(folder.read(QStringLiteral("grouped.ini")), Start);
        EXPECT_EQ(readIniString(QStringLiteral("grouped.ini"), QStringLiteral("A"), QStringLiteral("K"), QString()),
                  readIniString(QStringLiteral("single.ini"), QStringLiteral("A"), QStringLiteral("K"), QString()));
    }
    EXPECT_EQ(folder.read(QStringLiteral("grouped.ini")), folder.read(QStringLiteral("single.ini")));
}

TEST(IniWriteGroup, CommitsWhenAskedAndWhenTheOuterGroupEnds)
{
    TestFolder folder;
    const QString ini = QStringLiteral("settings.ini");
    {
        IniWriteGroup outer(ini);
        {
            IniWriteGroup inner(ini);
            ASSERT_TRUE(writeIniString(ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
        }
        // The end of the inner group writes nothing, because the outer one still holds the edits.
        EXPECT_FALSE(QFile::exists(ini));
        EXPECT_EQ(readIniString(ini, QStringLiteral("S"), QStringLiteral("K"), QString()), QStringLiteral("1"));
        EXPECT_TRUE(outer.commit());
        EXPECT_EQ(folder.read(ini), QByteArray("[S]\r\nK=1\r\n"));
        // The group goes on collecting after a commit, so this value reaches the disk when outer
        // ends.
        ASSERT_TRUE(writeIniString(ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
        EXPECT_EQ(folder.read(ini), QByteArray("[S]\r\nK=1\r\n"));
    }
    EXPECT_EQ(folder.read(ini), QByteArray("[S]\r\nK=2\r\n"));
}

TEST(IniWriteGroup, RefusesAtOnceWhatTheFileRefuses)
{
    TestFolder folder;
    const QString ini = QStringLiteral("settings.ini");
    const QString path = folder.write(ini, "[S]\r\nK=1\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    {
        IniWriteGroup group(ini);
        EXPECT_FALSE(writeIniString(ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
        // K already holds 1, so there is nothing to change and the call succeeds although the file
        // is read-only.
        EXPECT_TRUE(writeIniString(ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
        EXPECT_FALSE(eraseIniSection(ini, QStringLiteral("S")));
        EXPECT_TRUE(deleteIniKey(ini, QStringLiteral("S"), QStringLiteral("Absent")));
    }
    EXPECT_EQ(folder.read(ini), QByteArray("[S]\r\nK=1\r\n"));
}

TEST(IniWriteGroup, OnlyDeletionsOnAMissingFileCreateNothing)
{
    TestFolder folder;
    const QString ini = QStringLiteral("settings.ini");
    {
        IniWriteGroup group(ini);
        EXPECT_TRUE(deleteIniKey(ini, QStringLiteral("S"), QStringLiteral("K")));
        EXPECT_TRUE(eraseIniSection(ini, QStringLiteral("S")));
    }
    EXPECT_FALSE(QFile::exists(ini));
}

TEST(IniWriteGroup, AFailedReplacementIsReported)
{
    TestFolder folder;
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("gone")));
    const QString ini = QStringLiteral("gone/settings.ini");
    IniWriteGroup group(ini);
    ASSERT_TRUE(writeIniString(ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    // rmdir removes only an empty folder, so its success also shows that the group has put no file
    // there yet.
    ASSERT_TRUE(QDir().rmdir(QStringLiteral("gone")));
    EXPECT_FALSE(group.commit());
    // After the failed commit the pending K=1 is gone; the read finds no file and gives the
    // default.
    EXPECT_EQ(readIniString(ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("<default>")),
              QStringLiteral("<default>"));
}
