/*
 * Tests which names count as an existing file, and how a relative name becomes an absolute one.
 * Each test builds its TestFolder first, because that makes the new folder the current one, and
 * the bare names given to mkfifo, symlink and the functions under test are all resolved there.
 */
#include "support/TestFolder.h"
#include "core/Files.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(isExistingFile, IsTrueOnlyForRegularFiles)
{
    TestFolder folder;
    folder.write(QStringLiteral("plain.txt"), "x");
    folder.write(QStringLiteral("sub/inner.txt"), "");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    ASSERT_EQ(::symlink("plain.txt", "link"), 0);
    // Links are followed: "link" counts through plain.txt, while "dangling" is there as an entry
    // but leads to nothing.
    ASSERT_EQ(::symlink("missing.txt", "dangling"), 0);

    EXPECT_TRUE(isExistingFile(QStringLiteral("plain.txt")));
    EXPECT_TRUE(isExistingFile(folder.filePath(QStringLiteral("plain.txt"))));
    EXPECT_TRUE(isExistingFile(QStringLiteral("sub/inner.txt")));
    EXPECT_TRUE(isExistingFile(QStringLiteral("link")));
    EXPECT_FALSE(isExistingFile(QStringLiteral("sub")));
    EXPECT_FALSE(isExistingFile(QStringLiteral("fifo")));
    EXPECT_FALSE(isExistingFile(QStringLiteral("/dev/null")));
    EXPECT_FALSE(isExistingFile(QStringLiteral("dangling")));
    EXPECT_FALSE(isExistingFile(QStringLiteral("missing.txt")));
    EXPECT_FALSE(isExistingFile(QString()));
}

TEST(locateFile, JoinsRelativeNamesToTheCurrentFolder)
{
    TestFolder folder;
    folder.write(QStringLiteral("quorvel.ini"), "[Options]\r\n");
    folder.write(QStringLiteral("Template/head.txt"), "");
    const QString here = QDir::currentPath();

    EXPECT_EQ(locateFile(QStringLiteral("quorvel.ini")), here + QStringLiteral("/quorvel.ini"));
    // "\" is a folder separator, as in names written on Windows.
    EXPECT_EQ(locateFile(QStringLiteral("Template\\head.txt")), here + QStringLiteral("/Template/head.txt"));
    EXPECT_EQ(locateFile(QStringLiteral("Template/head.txt")), here + QStringLiteral("/Template/head.txt"));
    // An absolute name comes back as it is, not joined to the current folder a second time.
    EXPECT_EQ(locateFile(here + QStringLiteral("/quorvel.ini")), here + QStringLiteral("/quorvel.ini"));
}

TEST(locateFile, IsEmptyWhenNoSuchFileExists)
{
    TestFolder folder;
    folder.write(QStringLiteral("Template/head.txt"), "");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);

    for (const QString &name : {QStringLiteral("quorvel.ini"), QStringLiteral("Template"),
                                QStringLiteral("fifo"), QStringLiteral("C:quorvel.ini"),
                                QStringLiteral("\\\\server\\share\\quorvel.ini"), QString()})
        EXPECT_EQ(locateFile(name), QString()) << name.toStdString();
}

TEST(locateFile, FindsFilesFromTheRootFolder)
{
    TestFolder folder;
    // From "/", the path without its first "/" is a relative name of the same folder: "/tmp/x"
    // becomes "tmp/x".
    const QString inside = QDir(folder.path()).canonicalPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    // "//" in a joined name would still be found; the join adds no second "/".
    const QString found = locateFile(inside.mid(1) + QStringLiteral("/x.txt"));
    EXPECT_EQ(found, QString());
    QDir::setCurrent(inside);
    // Made only now, so that the lookup above had to fail and the next one, with "\" before the
    // name, has to succeed.
    folder.write(QStringLiteral("x.txt"), "");
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    EXPECT_EQ(locateFile(inside.mid(1) + QStringLiteral("\\x.txt")), inside + QStringLiteral("/x.txt"));
}
