// Saving an editor file wherever the user may write it: a new file takes the
// old one's place where that keeps everything the file was, and elsewhere
// the file is written over its own content once the old content is in the
// backup. The saves run as an ordinary user, whom the permission bits bind.

#include "core/text/EditorFile.h"
#include "core/text/TextFile.h"
#include "support/OrdinaryUser.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray local(const QString &name)
{
    return QFile::encodeName(name);
}

struct stat statOf(const QString &name)
{
    struct stat info {};
    EXPECT_EQ(::stat(local(name).constData(), &info), 0) << name.toStdString();
    return info;
}

void own(const QString &name, uid_t owner, gid_t group, mode_t mode)
{
    ASSERT_EQ(::chown(local(name).constData(), owner, group), 0) << name.toStdString();
    ASSERT_EQ(::chmod(local(name).constData(), mode), 0) << name.toStdString();
}

// Saves bytes over the file as the ordinary user, who may write files of
// at most sizeLimit bytes; the error's text, empty when it was saved.
QString saveAsOrdinaryUser(const QString &file, const QString &backup, const QByteArray &bytes = "new",
                           rlim_t sizeLimit = RLIM_INFINITY)
{
    int channel[2];
    EXPECT_EQ(::pipe(channel), 0);
    const int status = runAsOrdinaryUser([&] {
        ::close(channel[0]);
        // A write past the limit fails, as on a full disk, instead of
        // ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{sizeLimit, sizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QByteArray message;
        try {
            saveEditorFile(file, bytes, backup);
        } catch (const FileError &error) {
            message = error.what();
        }
        const bool told = ::write(channel[1], message.constData(), size_t(message.size())) == message.size();
        return told ? 0 : 1;
    });
    ::close(channel[1]);
    QByteArray message;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, got);
    ::close(channel[0]);
    EXPECT_EQ(status, 0);
    return QString::fromUtf8(message);
}

enum class Way { Replaced, InPlace, Refused };

struct Case {
    const char *what;
    // Sets up the folder "case", which holds a.txt with "old".
    std::function<void(const TestFolder &)> setUp;
    Way way;
    const char *error;  // with Refused; %1 the file, %2 the backup
    QByteArray backupAfter;
    bool needsAnotherOwner;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.what;
}

const uid_t User = ordinaryUser();
const gid_t Group = ::geteuid() == 0 ? gid_t(65534) : ::getegid();

class EditorFileSave : public ::testing::TestWithParam<Case> {};

// Whichever way a save goes, the file holds either the new content with the
// old one in the backup, or its old content; it keeps its owner, group,
// permissions and other names; nothing else is left in the folder.
TEST_P(EditorFileSave, KeepsWhatTheFileWasAndItsOldContent)
{
    const Case &c = GetParam();
    if (c.needsAnotherOwner && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    TestFolder folder;
    ASSERT_EQ(::chmod(local(folder.path()).constData(), 0755), 0);
    const QString file = QStringLiteral("case/a.txt");
    const QString backup = QStringLiteral("case/a.txt.bak");
    folder.write(file, "old");
    own(QStringLiteral("case"), User, Group, 0755);
    own(file, User, Group, 0640);
    c.setUp(folder);
    const struct stat before = statOf(file);
    const QStringList namesBefore = QDir(QStringLiteral("case")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const bool hadBackup = QFile::exists(backup);
    const QByteArray backupBefore = hadBackup ? folder.read(backup) : QByteArray();

    const QString error = saveAsOrdinaryUser(file, backup);
    ASSERT_EQ(::chmod("case", 0755), 0);  // so that the test folder can go

    QStringList namesAfter = namesBefore;
    if (c.way != Way::Refused && !hadBackup)
        namesAfter << QStringLiteral("a.txt.bak");
    namesAfter.sort();
    EXPECT_EQ(QDir(QStringLiteral("case")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              namesAfter);
    const struct stat after = statOf(file);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    if (c.way == Way::Refused) {
        EXPECT_EQ(error, QString::fromUtf8(c.error).arg(file, backup));
        EXPECT_EQ(folder.read(file), "old");
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (hadBackup) {
            EXPECT_EQ(folder.read(backup), backupBefore);
        }
        return;
    }
    EXPECT_EQ(error, QString());
    EXPECT_EQ(folder.read(file), "new");
    EXPECT_EQ(folder.read(backup), c.backupAfter);
    EXPECT_EQ(after.st_ino == before.st_ino, c.way == Way::InPlace);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (c.way == Way::InPlace) {
        // The backup is a copy, never another name of the file.
        EXPECT_NE(statOf(backup).st_ino, after.st_ino);
        EXPECT_EQ(statOf(backup).st_mode & 07777, before.st_mode & 07777);
    }
}

void writeBackup(const TestFolder &folder, const QByteArray &bytes)
{
    folder.write(QStringLiteral("case/a.txt.bak"), bytes);
    own(QStringLiteral("case/a.txt.bak"), User, Group, 0640);
}

void closeFolder(const TestFolder &)
{
    own(QStringLiteral("case"), User, Group, 0555);
}

void linkAsOther(const QString &target)
{
    ASSERT_EQ(::link(local(target).constData(), "case/other.txt"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorFileSave,
    ::testing::Values(
        Case{"own file in an open folder", [](const TestFolder &) {}, Way::Replaced, "", "old", false},
        Case{"own file in an open folder, earlier backup",
             [](const TestFolder &f) { writeBackup(f, "older"); }, Way::Replaced, "", "old", false},
        Case{"folder closed, earlier backup",
             [](const TestFolder &f) {
                 writeBackup(f, "older backup that is longer");
                 closeFolder(f);
             },
             Way::InPlace, "", "old", false},
        Case{"folder closed, no backup", closeFolder, Way::Refused,
             "Cannot save \"%1\": its old content could not be copied to the backup \"%2\" (Permission denied), so "
             "the file was left as it was.",
             "", false},
        Case{"folder closed, earlier backup with another name",
             [](const TestFolder &f) {
                 writeBackup(f, "older");
                 linkAsOther(QStringLiteral("case/a.txt.bak"));
                 closeFolder(f);
             },
             Way::Refused,
             "Cannot save \"%1\": its old content could not be copied to the backup \"%2\" (Permission denied), so "
             "the file was left as it was.",
             "", false},
        Case{"file with another name", [](const TestFolder &) { linkAsOther(QStringLiteral("case/a.txt")); },
             Way::InPlace, "", "old", false},
        Case{"file with another name, folder closed",
             [](const TestFolder &f) {
                 linkAsOther(QStringLiteral("case/a.txt"));
                 writeBackup(f, "older");
                 closeFolder(f);
             },
             Way::InPlace, "", "old", false},
        Case{"another owner's file that the group may write",
             [](const TestFolder &) { own(QStringLiteral("case/a.txt"), 0, Group, 0664); }, Way::InPlace, "", "old",
             true},
        Case{"another owner's file that we may not write",
             [](const TestFolder &) { own(QStringLiteral("case/a.txt"), 0, 0, 0644); }, Way::Refused,
             "Cannot save \"%1\": Permission denied.", "", true}),
    [](const ::testing::TestParamInfo<Case> &info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

// case/a.txt holding "old", with the other name case/other.txt.
void linkedFile(const TestFolder &folder)
{
    ASSERT_EQ(::chmod(local(folder.path()).constData(), 0755), 0);
    folder.write(QStringLiteral("case/a.txt"), "old");
    own(QStringLiteral("case"), User, Group, 0755);
    own(QStringLiteral("case/a.txt"), User, Group, 0644);
    linkAsOther(QStringLiteral("case/a.txt"));
}

// The other name of a file written in place shows the new content too.
TEST(EditorFileSaveLinks, TheOtherNameSeesTheNewContent)
{
    TestFolder folder;
    linkedFile(folder);
    EXPECT_EQ(saveAsOrdinaryUser(QStringLiteral("case/a.txt"), QStringLiteral("case/a.txt.bak")), QString());
    EXPECT_EQ(folder.read(QStringLiteral("case/other.txt")), "new");
    EXPECT_EQ(folder.read(QStringLiteral("case/a.txt.bak")), "old");
}

// A write over the file that stops half way puts the old content back from
// the backup, which keeps it too.
TEST(EditorFileSaveLinks, AWriteInPlaceCutShortLeavesTheFileAsItWas)
{
    TestFolder folder;
    linkedFile(folder);
    EXPECT_EQ(saveAsOrdinaryUser(QStringLiteral("case/a.txt"), QStringLiteral("case/a.txt.bak"), QByteArray(300, 'n'), 100),
              QStringLiteral("Cannot save \"case/a.txt\": File too large, so the file was left as it was."));
    EXPECT_EQ(folder.read(QStringLiteral("case/a.txt.bak")), "old");
    EXPECT_EQ(folder.read(QStringLiteral("case/a.txt")), "old");
    EXPECT_EQ(folder.read(QStringLiteral("case/other.txt")), "old");
}

} // namespace

namespace {

// A save killed half way leaves the old content under the backup's name as
// a second name of the file, and perhaps a staging name of the backup too.
// Neither is another name of the user's: the next save replaces the file as
// usual, so that a save killed then leaves the old or the new text whole.
TEST(EditorFileSaveAfterAKilledSave, TheBackupsNamesOfTheFileAreNoOtherNames)
{
    const struct {
        const char *name;
        const char *leftover;
    } cases[] = {{"backup", "a.txt.bak"}, {"staging name of the backup", ".a.txt.bak.k3x9.tmp"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TestFolder folder;
        const QString file = folder.write(QStringLiteral("a.txt"), "old");
        const QString backup = folder.filePath(QStringLiteral("a.txt.bak"));
        const QString leftover = folder.filePath(QString::fromLatin1(c.leftover));
        ASSERT_EQ(::link(local(file).constData(), local(leftover).constData()), 0);
        const ino_t before = statOf(file).st_ino;
        ASSERT_TRUE(mayTakeBackup(file, backup, {}));

        saveEditorFile(file, "new", backup);

        EXPECT_NE(statOf(file).st_ino, before) << "written in place";
        EXPECT_EQ(folder.read(QStringLiteral("a.txt")), "new");
        EXPECT_EQ(folder.read(QStringLiteral("a.txt.bak")), "old");
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace
