/*
 * Checks userFolderPath on plain strings, then runs prepareUserFolder on real folders below a
 * TestFolder and compares the bytes on both sides. Whether quorvel.ini is already in the user's
 * folder decides the outcome: if it is, nothing is added, otherwise the sample files that are
 * missing get copied. The last test replaces the made-up samples with the data that
 * sampleDataFolder finds for the build.
 */
#include "support/TestFolder.h"
#include "core/text/TextFile.h"
#include "app/UserFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

// The user's folder: where it is, and its first set-up from the sample data,
// which never touches a file the user has.

namespace {

struct FolderCase {
    const char *xdgDataHome;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FolderCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << '"' << c.xdgDataHome << '"';
}

class UserFolderPlaces : public ::testing::TestWithParam<FolderCase> {};

// The home folder is passed in as an argument, so the cases need no change to the environment.
TEST_P(UserFolderPlaces, FollowXdgDataHomeWhenItIsAnAbsolutePath)
{
    EXPECT_EQ(userFolderPath(QString::fromUtf8(GetParam().xdgDataHome), QStringLiteral("/home/ann")),
              QString::fromUtf8(GetParam().expected));
}

// A trailing slash must not lead to a doubled one. An empty and a relative value are both passed
// over in favour of .local/share in the home folder.
INSTANTIATE_TEST_SUITE_P(UserFolder, UserFolderPlaces,
                         ::testing::Values(FolderCase{"/data/ann", "/data/ann/quorvel"},
                                           FolderCase{"/data/ann/", "/data/ann/quorvel"},
                                           FolderCase{"", "/home/ann/.local/share/quorvel"},
                                           FolderCase{"relative/data", "/home/ann/.local/share/quorvel"}));

class PreparingUserFolder : public ::testing::Test {
protected:
    // Only the samples are written here. The user's folder does not exist yet, so
    // prepareUserFolder has to create every level of its path unless a test puts something there
    // first.
    PreparingUserFolder()
    {
        folder.write(QStringLiteral("samples/quorvel.ini"), "[Options]\nName=Sample\n");
        folder.write(QStringLiteral("samples/quorvel.lng"), "[Global]\nOK=OK\n");
        folder.write(QStringLiteral("samples/Template/letter.txt"), "Dear %Name\n");
        folder.write(QStringLiteral("samples/help/quorvel.html"), "<html></html>");
    }
    QString samples() const { return folder.filePath(QStringLiteral("samples")); }
    QString user() const { return folder.filePath(QStringLiteral("home/.local/share/quorvel")); }
    QString userFile(const char *name) const { return QDir(user()).filePath(QString::fromUtf8(name)); }
    QByteArray bytes(const QString &path) const
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened from comparing equal to an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    TestFolder folder;
};

TEST_F(PreparingUserFolder, NewFolderGetsEverySampleFile)
{
    prepareUserFolder(user(), samples());
    for (const char *name : {"quorvel.ini", "quorvel.lng", "Template/letter.txt", "help/quorvel.html"})
        EXPECT_EQ(bytes(userFile(name)), bytes(QDir(samples()).filePath(QString::fromUtf8(name)))) << name;
}

TEST_F(PreparingUserFolder, FileOfTheUserStaysAsItIsAndTheRestIsAdded)
{
    // Mixed line ends and a byte that is not UTF-8 would reveal any conversion of the text, not
    // just a replacement by the sample.
    const QByteArray own = "My letter\r\n\xE4\n";
    folder.write(QStringLiteral("home/.local/share/quorvel/Template/letter.txt"), own);
    // Still being read-only afterwards shows that the file was not swapped for a fresh copy, which
    // would be writable.
    QFile::setPermissions(userFile("Template/letter.txt"), QFile::ReadOwner);

    prepareUserFolder(user(), samples());
    EXPECT_EQ(bytes(userFile("Template/letter.txt")), own);
    EXPECT_FALSE(QFile::permissions(userFile("Template/letter.txt")) & QFile::WriteOwner);
    // The folder existed but had no quorvel.ini, so the set-up still ran and filled the gap around
    // the user's own file.
    EXPECT_EQ(bytes(userFile("quorvel.ini")), bytes(QDir(samples()).filePath(QStringLiteral("quorvel.ini"))));
}

TEST_F(PreparingUserFolder, FolderWithSettingsIsLeftAlone)
{
    const QByteArray own = "[Options]\nName=Ann\n";
    folder.write(QStringLiteral("home/.local/share/quorvel/quorvel.ini"), own);

    prepareUserFolder(user(), samples());
    EXPECT_EQ(bytes(userFile("quorvel.ini")), own);
    // The language file, Template and help are missing here, yet none is added: a folder with
    // settings counts as set up, even when incomplete.
    EXPECT_EQ(QDir(user()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"quorvel.ini"});
}

TEST_F(PreparingUserFolder, CopiesCanBeWrittenEvenWhenTheSamplesCannot)
{
    // QFile::copy hands the permissions of the source on to the copy, so a read-only sample would
    // leave the user with settings that cannot be saved unless the write permission is added.
    QFile::setPermissions(QDir(samples()).filePath(QStringLiteral("quorvel.ini")), QFile::ReadOwner | QFile::ReadGroup);
    prepareUserFolder(user(), samples());
    EXPECT_TRUE(QFile::permissions(userFile("quorvel.ini")) & QFile::WriteOwner);
}

TEST_F(PreparingUserFolder, FailureNamesTheFolderAndTheProblem)
{
    // A plain file in the place of the folder makes creating the folder fail.
    folder.write(QStringLiteral("home/.local/share/quorvel"), "a file, not a folder");
    try {
        prepareUserFolder(user(), samples());
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(user())) << error.what();
    }

    const QString missing = folder.filePath(QStringLiteral("nowhere"));
    const QString other = folder.filePath(QStringLiteral("other"));
    try {
        // Here the target is fine and the source is missing. The message has to name both, so that
        // the user can see which folder is at fault.
        prepareUserFolder(other, missing);
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(missing)) << error.what();
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(other)) << error.what();
    }
}

// A build finds its sample data where an installed program does.
TEST(SampleData, BuildFindsTheSourceTreesDataBesideTheProgram)
{
    // Takes the folder of the built program as its starting point, so this also fails when the
    // build does not lay out its data as an installation does.
    const QString samples = sampleDataFolder(binaryPath(QStringLiteral("src/app")));
    for (const char *name : {"quorvel.ini", "quorvel.lng", "quorvel_de.lng", "Template/letter.txt", "help/quorvel.html"}) {
        const QString path = QDir(samples).filePath(QString::fromUtf8(name));
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    }

    TestFolder folder;
    prepareUserFolder(folder.filePath(QStringLiteral("user")), samples);
    QFile shipped(sourcePath(QStringLiteral("data/Template/letter.txt")));
    // Reading from a file that did not open would give empty bytes, so the test stops here instead
    // of comparing against nothing.
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // Compared with the source tree and not with the samples folder, which covers the whole way
    // from source through build to the user's copy.
    EXPECT_EQ(folder.read(QStringLiteral("user/Template/letter.txt")), shipped.readAll());
}

} // namespace
