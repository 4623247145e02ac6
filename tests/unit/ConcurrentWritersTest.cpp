// Several writers of one settings file: two Quorvel processes, and another
// program that changes the file between a write's plan and its replacement.
// Nothing that one of them wrote may be lost by the other.

#include "catalogue/CatalogueStore.h"
#include "core/ini/IniFile.h"
#include "support/OrdinaryUser.h"
#include "support/OtherProcess.h"
#include "support/SettingsLines.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"
#include "core/Numbers.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A relative name, which the stores, the direct file calls and the child processes resolve against
// the working directory; that has to be the test folder while a test runs.
const QString Ini = QStringLiteral("quorvel.ini");

// Runs work in a child process, started at once, and gives its pid.
pid_t startProcess(const std::function<int()> &work)
{
    // The child leaves through _exit, so it neither returns into the test runner nor runs exit
    // handlers or flushes output buffers copied from the parent. A failed fork gives -1, which
    // exitStatus reports as a failure.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    return child;
}

// Blocks until the child ends. The negative pid is ruled out first because waitpid(-1) would wait
// for any child. A child killed by a signal also gives -1, so 0 means an ordinary exit with code
// 0.
int exitStatus(pid_t child)
{
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Another program rewrites the file in place while a write of ours runs.
void writeBehindTheEngine(const QByteArray &bytes)
{
    // QFile's destructor flushes and closes on return, so the bytes are in the file when the
    // caller goes on. A failed ASSERT leaves just this helper, not the calling test.
    QFile file(Ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(ConcurrentWriters, TwoProcessesAddingAHundredDevelopmentTypesEachLoseNone)
{
    TestFolder folder;
    folder.write(Ini, "[Options]\r\nName=Ann\r\n[DevTypes]\r\nNumber=1\r\nStandard=1\r\nDevType1=Alpha\r\n");
    constexpr int PerProcess = 100;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const auto adder = [&](char process) {
        // process is captured by value because the outer parameter is gone by the time the
        // returned function runs.
        return [&, process] {
            char go = 0;
            // Blocks until the parent has started both children and written two bytes, one for
            // each. Exit code 3 tells a failed start from a failed add, which gives 1.
            if (::read(ready[0], &go, 1) != 1)
                return 3;
            CatalogueStore store(Ini);
            for (int i = 0; i < PerProcess; ++i) {
                if (store.addDevType(QStringLiteral("%1%2").arg(QLatin1Char(process)).arg(i)) != WriteResult::Written)
                    return 1;
            }
            return 0;
        };
    };
    const pid_t first = startProcess(adder('p'));
    const pid_t second = startProcess(adder('q'));
    // Both start adding at the same moment.
    ASSERT_EQ(::write(ready[1], "!!", 2), 2);
    EXPECT_EQ(exitStatus(first), 0);
    EXPECT_EQ(exitStatus(second), 0);
    ::close(ready[0]);
    ::close(ready[1]);

    const CatalogueStore store(Ini);
    const QStringList names = store.devTypes();
    EXPECT_EQ(store.devTypeCount(), 1 + 2 * PerProcess);
    // The count alone could be 201 with one name stored twice and another lost, so distinct names
    // are counted too and each expected one is looked up.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 1 + 2 * PerProcess);
    for (const char process : {'p', 'q'}) {
        for (int i = 0; i < PerProcess; ++i)
            EXPECT_TRUE(names.contains(QStringLiteral("%1%2").arg(QLatin1Char(process)).arg(i))) << process << i;
    }
    EXPECT_EQ(store.standardDevType(), QStringLiteral("Alpha"));
}

TEST(ConcurrentWriters, ACommandThatFindsTheFileChangedBeforeItsReplacementRunsAgainOnTheNewContent)
{
    TestFolder folder;
    folder.write(Ini, "[DevTypes]\r\nNumber=1\r\nDevType1=Alpha\r\n");
    int runs = 0;
    // Number has to be read inside the function because it can run again. The first run reads 1
    // and plans DevType2=gamma, but beta has taken DevType2 meanwhile, so that plan is dropped.
    // The second run reads 2 and writes DevType3=gamma with Number=3. The other program writes
    // during the first run alone, or each attempt would find the file changed again.
    const IniUpdate result = IniStore::update(Ini, [&] {
        ++runs;
        const qint32 count = leadingNumber(readIniString(Ini, QStringLiteral("DevTypes"), QStringLiteral("Number"), {}));
        // Another program adds a development type after our read.
        if (runs == 1)
            writeBehindTheEngine("[DevTypes]\r\nNumber=2\r\nDevType1=Alpha\r\nDevType2=beta\r\n");
        return writeIniString(Ini, QStringLiteral("DevTypes"), QStringLiteral("DevType") + decimalText(count + 1),
                           QStringLiteral("gamma"))
            && writeIniString(Ini, QStringLiteral("DevTypes"), QStringLiteral("Number"), decimalText(count + 1));
    });
    EXPECT_EQ(result, IniUpdate::Written);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(folder.read(Ini), "[DevTypes]\r\nNumber=3\r\nDevType1=Alpha\r\nDevType2=beta\r\nDevType3=gamma\r\n");
}

TEST(ConcurrentWriters, GroupedWritesAreMadeAgainOnAFileChangedBeforeItsReplacement)
{
    TestFolder folder;
    folder.write(Ini, "[Options]\r\nName=Ann\r\n");
    {
        IniWriteGroup group(Ini);
        ASSERT_TRUE(writeIniString(Ini, QStringLiteral("Options"), QStringLiteral("Name"), QStringLiteral("Bob")));
        ASSERT_TRUE(writeIniString(Ini, QStringLiteral("Options"), QStringLiteral("EMail"), QStringLiteral("b@x")));
        // This comes after both grouped writes and before the commit, and still says Name=Ann, so
        // Name=Bob at the end shows that the writes were made on this content.
        writeBehindTheEngine("[Options]\r\nName=Ann\r\n[Elsewhere]\r\nKey=kept\r\n");
        EXPECT_TRUE(group.commit());
    }
    EXPECT_EQ(folder.read(Ini), "[Options]\r\nName=Bob\r\nEMail=b@x\r\n[Elsewhere]\r\nKey=kept\r\n");
}

TEST(ConcurrentWriters, ADeleteKeepsADevelopmentTypeThatAnotherProcessAdded)
{
    TestFolder folder;
    // [new] already holds an entry though no DevType line lists it, and adding the type must leave
    // those lines alone. Standard=3 counts in sorted order, so it names gamma, not DevType3.
    folder.write(Ini, "[DevTypes]\r\nNumber=3\r\nStandard=3\r\nDevType1=gamma\r\nDevType2=beta\r\nDevType3=Alpha\r\n"
                      "[beta]\r\nNumber=1\r\nTemplate1=b#b.txt\r\n[new]\r\nNumber=1\r\nTemplate1=n#n.txt\r\n");
    ASSERT_TRUE(inAnotherProcess(
        [] { return CatalogueStore(Ini).addDevType(QStringLiteral("new")) == WriteResult::Written; }));

    CatalogueStore store(Ini);
    EXPECT_EQ(store.deleteDevType(QStringLiteral("beta")), WriteResult::Written);
    EXPECT_EQ(store.listOrder(), QStringList({"Alpha", "gamma", "new"}));
    EXPECT_EQ(sectionLines(folder.read(Ini), QStringLiteral("new")), sorted({"Number=1", "Template1=n#n.txt"}));
    // Without beta the sorted order is Alpha, gamma, new, so gamma is now at 2; a 3 left behind
    // would mark new.
    EXPECT_EQ(store.standardDevType(), QStringLiteral("gamma"));
}

// A settings file shared by a group: a member of the group who is not its
// owner replaces it, and it keeps its group (and with it the owner's way in).
TEST(ConcurrentWriters, AGroupSharedFileReplacedByAMemberKeepsItsGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "setting up another user's group needs root";
    constexpr gid_t Shared = 4242;
    TestFolder folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    folder.write(QStringLiteral("shared/") + Ini, "[Options]\r\nName=Ann\r\n");
    const QByteArray file = "shared/" + QFile::encodeName(Ini);
    ASSERT_EQ(::chown("shared", 0, Shared), 0);
    // The group needs write permission on the directory, not just on the file, to put a new file
    // in the old one's place.
    ASSERT_EQ(::chmod("shared", 0775), 0);
    ASSERT_EQ(::chown(file.constData(), 0, Shared), 0);
    ASSERT_EQ(::chmod(file.constData(), 0664), 0);

    const pid_t member = startProcess([&] {
        // The order of the calls matters: after setuid the child is no longer root and could not
        // change its groups. Shared is just a supplementary group here, so a file the child
        // creates normally starts in its primary group, and the group check below would notice if
        // it stayed there. Exit code 100 marks a failed set-up, 1 a failed write.
        const gid_t groups[] = {Shared};
        if (::setgroups(1, groups) != 0 || ::setgid(ordinaryUser()) != 0 || ::setuid(ordinaryUser()) != 0)
            return 100;
        return writeIniString(QFile::decodeName(file), QStringLiteral("Options"), QStringLiteral("Name"),
                           QStringLiteral("Bob"))
            ? 0
            : 1;
    });
    ASSERT_EQ(exitStatus(member), 0);
    struct stat info {};
    ASSERT_EQ(::stat(file.constData(), &info), 0);
    EXPECT_EQ(info.st_gid, Shared);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(folder.read(QString::fromLatin1(file)), "[Options]\r\nName=Bob\r\n");
}

// A process that holds the lock and never lets go (a stuck one) keeps a
// write waiting only for a bounded time; the write then goes on without it.
TEST(ConcurrentWriters, AStuckHolderOfTheLockDoesNotStopAWrite)
{
    TestFolder folder;
    folder.write(Ini, "[DevTypes]\r\nNumber=1\r\nDevType1=Alpha\r\n");
    int locked[2];
    int release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t stuck = startProcess([&] {
        // The lock is an flock on the directory holding the settings file, for which a read-only
        // descriptor is enough.
        const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
        char done = 0;
        // The byte is sent after flock has succeeded, so the parent starts its write with the lock
        // already held.
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(locked[1], "!", 1) != 1)
            return 1;
        return ::read(release[0], &done, 1) == 1 ? 0 : 2;
    });
    char ready = 0;
    ASSERT_EQ(::read(locked[0], &ready, 1), 1);

    EXPECT_EQ(CatalogueStore(Ini).addDevType(QStringLiteral("beta")), WriteResult::Written);
    // Sent after the write has returned, so exit code 0 shows that the child kept the lock
    // throughout it.
    ASSERT_EQ(::write(release[1], "!", 1), 1);
    EXPECT_EQ(exitStatus(stuck), 0);
    EXPECT_EQ(CatalogueStore(Ini).devTypes(), QStringList({"Alpha", "beta"}));
    for (const int fd : {locked[0], locked[1], release[0], release[1]})
        ::close(fd);
}
