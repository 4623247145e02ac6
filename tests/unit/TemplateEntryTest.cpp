/*
 * Checks template names in two stages and then the bounded read beneath them. leavesTemplateFolder
 * is tried on bare strings first. The RenderedEntry fixture then puts real files inside and beside
 * a Template folder, and its render() sends a name through renderEntry, so that the problem, text
 * and error of the returned EntryText can be compared. BoundedRead calls readFileBytesUpTo
 * directly with small limits.
 */
#include "catalogue/TemplateFile.h"
#include "core/text/TextFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Which template files an entry may name, and how much of one is read.

namespace {

// What counts is the depth reached on the way, not whether ".." occurs: "a/../../x" goes 1, 0, -1
// and leaves, while "a/b/../../x" goes 1, 2, 1, 0 and stays.
TEST(TemplateFolderBound, NamesThatClimbOutOfTheFolderAreRefused)
{
    // A backslash separates folders just as "/" does. Only a part that is exactly two dots climbs,
    // so "..x", "x.." and "..b" are ordinary names.
    const struct {
        const char *name;
        bool leaves;
    } cases[] = {
        {"../x", true},
        {"a/../../x", true},
        {"..\\x", true},
        {"a\\..\\..\\x", true},
        {"./../x", true},
        {"..", true},
        {"a/b/../../../x", true},
        {"x.txt", false},
        {"sub\\x.txt", false},
        {"a/../x", false},
        {"a/b/../../x", false},
        {"./x", false},
        {"..x", false},
        {"x..", false},
        {"a/..b/x", false},
        // A leading "/" is read inside the folder ("Template//etc/passwd").
        {"/etc/passwd", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(leavesTemplateFolder(QString::fromUtf8(c.name)), c.leaves) << c.name;
}

class RenderedEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("quorvel.ini"), "[Options]\r\nName=Ann\r\n");
        // Lies beside Template and exists, so a refusal of "../secret.txt" cannot be mistaken for
        // a missing file.
        folder.write(QStringLiteral("secret.txt"), "secret of %Name");
        folder.write(QStringLiteral("Template/inside.txt"), "inside for %Name");
        // Also makes the folder "sub" exist, which "sub/../inside.txt" needs if the path reaches
        // the system uncleaned.
        folder.write(QStringLiteral("Template/sub/other.txt"), "other");
    }

    EntryText render(const QString &file) const
    {
        // "Ann" in the expected texts comes from this settings file. The date and time are fixed,
        // and no template here has a placeholder for them.
        const LoadedSettings loaded{folder.filePath(QStringLiteral("quorvel.ini")), {}, QStringLiteral("Template/")};
        return renderEntry(loaded, file, QStringLiteral("1.2.2030"), QStringLiteral("12:00"));
    }

    TestFolder folder;
};

TEST_F(RenderedEntry, ANameLeavingTheTemplateFolderGivesNoText)
{
    for (const char *name : {"../secret.txt", "sub/../../secret.txt", "..\\secret.txt", "../../../../etc/passwd"}) {
        const EntryText entry = render(QString::fromUtf8(name));
        EXPECT_EQ(entry.problem, EntryTextProblem::OutsideTemplateFolder) << name;
        // QString() equals a null and an empty string alike, so either passes.
        EXPECT_EQ(entry.text, QString()) << name;
    }
}

TEST_F(RenderedEntry, NamesInsideTheFolderAndLinksInItAreRead)
{
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("secret.txt")),
                            folder.filePath(QStringLiteral("Template/link.txt"))));
    // /proc/self/environ exists on Linux, so NotFound shows that the name was looked up below
    // Template and not from the root.
    const struct {
        const char *name;
        EntryTextProblem problem;
        const char *text;
    } cases[] = {
        {"inside.txt", EntryTextProblem::None, "inside for Ann"},
        {"sub/../inside.txt", EntryTextProblem::None, "inside for Ann"},
        // The folder's owner put the link there; the catalogue cannot.
        {"link.txt", EntryTextProblem::None, "secret of Ann"},
        {"/proc/self/environ", EntryTextProblem::NotFound, ""},
    };
    for (const auto &c : cases) {
        const EntryText entry = render(QString::fromUtf8(c.name));
        EXPECT_EQ(entry.problem, c.problem) << c.name;
        EXPECT_EQ(entry.text, QString::fromUtf8(c.text)) << c.name;
    }
}

// /proc/self/pagemap claims no size and gives gigabytes: the read stops at
// the limit.
TEST_F(RenderedEntry, AFileLargerThanItClaimsIsRefusedByTheBytesRead)
{
    // Reached through a link because a name with a leading "/" would be looked up inside the
    // folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/pagemap"), folder.filePath(QStringLiteral("Template/map.txt"))));
    const EntryText entry = render(QStringLiteral("map.txt"));
    EXPECT_EQ(entry.problem, EntryTextProblem::Unreadable);
    EXPECT_NE(entry.error.indexOf(QStringLiteral("holds more than 1 MB")), -1) << entry.error.toStdString();
}

// The one extra byte is how a caller tells a file that is too long from one that just fits: a
// result longer than the limit means there was more.
TEST(BoundedRead, StopsOneByteAfterTheLimitWhateverTheFileClaims)
{
    TestFolder folder;
    folder.write(QStringLiteral("big.txt"), QByteArray(3 * 65536 + 7, 'x'));
    folder.write(QStringLiteral("small.txt"), "small");
    // big.txt has 196615 bytes. A limit of 65536 gives 65537, but a limit equal to the size gives
    // 196615, as no further byte exists.
    const struct {
        const char *name;
        qint64 limit;
        qsizetype read;
    } cases[] = {
        {"big.txt", 1000, 1001},
        {"big.txt", 65536, 65537},
        {"big.txt", 3 * 65536 + 7, 3 * 65536 + 7},
        {"small.txt", 5, 5},
        {"small.txt", 4, 5},
        {"small.txt", 0, 1},
        {"/proc/self/pagemap", 100000, 100001},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readFileBytesUpTo(QString::fromUtf8(c.name), c.limit).size(), c.read) << c.name << " " << c.limit;
    // A file that claims no size is read all the same.
    EXPECT_TRUE(readFileBytesUpTo(QStringLiteral("/proc/self/status"), 100000).contains("Name:"));
}

} // namespace
