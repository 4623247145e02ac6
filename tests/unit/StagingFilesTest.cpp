// The files a save makes on its way: another user never reads a private
// file's content through them, and what a killed save leaves behind goes
// at the next write in that folder.

#include "core/ini/IniFile.h"
#include "core/text/EditorFile.h"
#include "platform/portal/RestoreToken.h"
#include "support/OrdinaryUser.h"
#include "support/TestFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QByteArray local(const QString &name)
{
    return QFile::encodeName(name);
}

// What another user saw of the files made in a folder while saves ran there.
struct Seen {
    int created = 0;
    int opened = 0;
    qint64 bytesRead = 0;
};

// As the ordinary user: watches folder, opens every file made there at once,
// and once told through done reads what the opened files hold.
int watch(const QByteArray &folder, int ready, int done, int result)
{
    Seen seen;
    const int events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool watching = events >= 0 && dir >= 0 && ::inotify_add_watch(events, folder.constData(), IN_CREATE) >= 0;
    if (::write(ready, "r", 1) != 1 || !watching)
        return 2;
    std::vector<int> opened;
    for (bool finished = false; !finished;) {
        pollfd fds[2] = {{events, POLLIN, 0}, {done, POLLIN, 0}};
        ::poll(fds, 2, -1);
        finished = fds[1].revents != 0;
        alignas(inotify_event) char buffer[16384];
        for (ssize_t got; (got = ::read(events, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                ++seen.created;
                const int fd = ::openat(dir, event->name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
                if (fd >= 0)
                    opened.push_back(fd);
            }
        }
    }
    seen.opened = int(opened.size());
    char piece[4096];
    for (const int fd : opened) {
        for (ssize_t got; (got = ::read(fd, piece, sizeof piece)) > 0;)
            seen.bytesRead += got;
    }
    return ::write(result, &seen, sizeof seen) == ssize_t(sizeof seen) ? 0 : 3;
}

// Runs saves while the ordinary user watches folder.
Seen watchWhileSaving(const QString &folder, const std::function<void()> &saves)
{
    int ready[2], done[2], result[2];
    EXPECT_EQ(::pipe2(ready, O_CLOEXEC) | ::pipe2(done, O_CLOEXEC) | ::pipe2(result, O_CLOEXEC), 0);
    std::thread saver([&] {
        char go = 0;
        if (::read(ready[0], &go, 1) == 1)
            saves();
        EXPECT_EQ(::write(done[1], "d", 1), 1);
    });
    EXPECT_EQ(runAsOrdinaryUser([&] { return watch(local(folder), ready[1], done[0], result[1]); }), 0);
    // Lets the saver go on when the watcher ended before it was ready.
    EXPECT_EQ(::write(ready[1], "r", 1), 1);
    saver.join();
    Seen seen;
    pollfd answered{result[0], POLLIN, 0};
    if (::poll(&answered, 1, 0) == 1)
        EXPECT_EQ(::read(result[0], &seen, sizeof seen), ssize_t(sizeof seen));
    for (const int fd : {ready[0], ready[1], done[0], done[1], result[0], result[1]})
        ::close(fd);
    return seen;
}

void makePrivate(const QString &path)
{
    ASSERT_EQ(::chmod(local(path).constData(), 0600), 0) << path.toStdString();
}

} // namespace

// A file of mode 0600 in a folder every user may look into: the staging
// files of its saves are its owner's alone before anything is written in
// them, so another user opens none of them in time to read along.
TEST(StagingFiles, AnotherUserWatchingTheFolderReadsNoByteOfAPrivateFileBeingSaved)
{
    if (ordinaryUser() == ::geteuid())
        GTEST_SKIP() << "needs root, to watch as another user";
    constexpr int Saves = 100;
    const auto contentOf = [](int save) { return QStringLiteral("secret %1").arg(save); };
    struct Writer {
        const char *what;
        const char *file;
        // Prepares the folder and the file (0600 already).
        std::function<void(const QString &file)> prepare;
        std::function<void(const QString &file, int save)> save;
        // Whether the saves make files in the folder at all.
        bool makesFiles;
    } const writers[] = {
        {"the settings engine", "quorvel.ini", [](const QString &) {},
         [&](const QString &file, int save) { IniStore::write(file, QStringLiteral("Secret"), QStringLiteral("Key"), contentOf(save)); },
         true},
        {"an editor save", "letter.txt", [](const QString &) {},
         [&](const QString &file, int save) { saveEditorFile(file, contentOf(save).toUtf8() + '\n', file + QStringLiteral(".bak")); },
         true},
        // A file with a second name is written over in place, once a copy
        // of its content is in the backup.
        {"the backup of a file with a second name", "letter.txt",
         [](const QString &file) { ASSERT_EQ(::link(local(file).constData(), local(file + QStringLiteral(".link")).constData()), 0); },
         [&](const QString &file, int save) { saveEditorFile(file, contentOf(save).toUtf8() + '\n', file + QStringLiteral(".bak")); },
         true},
        // A state folder others may look into takes no token.
        {"the portal's restore token", "remote-desktop-token", [](const QString &) {},
         [&](const QString &file, int save) { keepRestoreToken(file, contentOf(save)); }, false},
    };
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.what);
        TestFolder top;
        const QString folder = top.filePath(QStringLiteral("shared"));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString &open : {top.path(), folder})
            ASSERT_EQ(::chmod(local(open).constData(), 0755), 0);
        const QString file = top.write(QStringLiteral("shared/") + QLatin1String(writer.file), "[Secret]\nKey=start\n");
        makePrivate(file);
        writer.prepare(file);

        const Seen seen = watchWhileSaving(folder, [&] {
            for (int save = 0; save < Saves; ++save)
                writer.save(file, save);
        });

        EXPECT_EQ(seen.bytesRead, 0);
        EXPECT_EQ(seen.opened, 0);
        if (writer.makesFiles)
            EXPECT_GE(seen.created, Saves);
        else
            EXPECT_EQ(seen.created, 0);
    }
}

// A new file gets the mode the umask gives, as one made with open() would.
TEST(StagingFiles, ANewFileGetsTheModeTheUmaskLeaves)
{
    TestFolder folder;
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        const mode_t previous = ::umask(mask);
        const QString file = folder.filePath(QStringLiteral("new-%1.txt").arg(mask, 0, 8));
        saveEditorFile(file, "new\n", QString());
        ::umask(previous);
        struct stat info {};
        ASSERT_EQ(::stat(local(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
    }
}

// What saves killed half way left in a folder goes when the next save
// writes there, whichever file of the folder they were for: only old ones of
// our staging names that no save still holds.
TEST(StagingFiles, ASaveRemovesOnlyOldUnheldLeftoversOfAnyFileInItsFolder)
{
    TestFolder folder;
    const QString letter = folder.write(QStringLiteral("letter.txt"), "old\n");
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    struct Case {
        const char *name;
        bool old;
        bool held;
        bool removed;
    } const cases[] = {
        {".letter.txt.k3x9q0zt1m.tmp", true, false, true},
        {".notes.txt.a1b2c3.tmp", true, false, true},          // another file's
        {".letter.txt.bak.0z.tmp", true, false, true},         // a backup's
        {".quorvel.ini.9.tmp", true, false, true},
        {".letter.txt.zz.tmp", true, true, false},              // a save still works on it
        {".notes.txt.b2.tmp", false, false, false},             // just made
        {".notes.txt.c3.tmp~", true, false, false},             // not of our names:
        {".notes.txt.C3.tmp", true, false, false},
        {".notes.txt.c3.tmp.txt", true, false, false},
        {"notes.txt.c3.tmp", true, false, false},
        {".notes.txt..tmp", true, false, false},
        {".notes.txt.abcdefghijklmn.tmp", true, false, false},
        {"..d4.tmp", true, false, false},
    };
    std::vector<std::unique_ptr<QFile>> holders;
    for (const Case &c : cases) {
        auto file = std::make_unique<QFile>(folder.write(QString::fromLatin1(c.name), "left"));
        ASSERT_TRUE(file->open(QIODevice::ReadWrite));
        if (c.old)
            ASSERT_TRUE(file->setFileTime(longAgo, QFileDevice::FileModificationTime));
        if (c.held) {
            ASSERT_EQ(::flock(file->handle(), LOCK_EX), 0);
            holders.push_back(std::move(file));
        }
    }
    // A backup being made is a second name of the file, with the file's old
    // time: it is as young as the name.
    const QString notes = folder.write(QStringLiteral("notes.txt"), "notes\n");
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    const QString linking = folder.filePath(QStringLiteral(".notes.txt.bak.e5.tmp"));
    ASSERT_EQ(::link(local(notes).constData(), local(linking).constData()), 0);
    // Only regular files are ours.
    ASSERT_TRUE(QDir().mkdir(folder.filePath(QStringLiteral(".folder.f6.tmp"))));
    ASSERT_EQ(::symlink("notes.txt", ".link.g7.tmp"), 0);

    saveEditorFile(letter, "new\n", letter + QStringLiteral(".bak"));

    for (const Case &c : cases)
        EXPECT_EQ(QFile::exists(folder.filePath(QString::fromLatin1(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QFile::exists(linking));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral(".folder.f6.tmp"))).isDir());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral(".link.g7.tmp"))).isSymLink());
    EXPECT_EQ(folder.read(QStringLiteral("letter.txt")), "new\n");
    EXPECT_EQ(folder.read(QStringLiteral("letter.txt.bak")), "old\n");
}

// Saves of one file at the same time, each making the file's present
// content its backup: when one made the backup a name of that content
// already, the other's rename onto it does nothing, and its staging name
// goes all the same.
TEST(StagingFiles, ConcurrentSavesLeaveNoStagingFileOfTheBackup)
{
    TestFolder folder;
    const QString letter = folder.write(QStringLiteral("letter.txt"), "start\n");
    const QString backup = letter + QStringLiteral(".bak");
    constexpr int SavesEach = 40;
    const auto saves = [&](char writer) {
        for (int save = 0; save < SavesEach; ++save) {
            try {
                saveEditorFile(letter, QByteArray(1, writer) + QByteArray::number(save) + '\n', backup);
            } catch (const FileError &) {
                // A save that finds the other one's half made: only what
                // is left behind counts here.
            }
        }
    };
    // Two Quorvels: the other one is a child process.
    const pid_t other = ::fork();
    if (other == 0) {
        saves('b');
        ::_exit(0);
    }
    ASSERT_GT(other, 0);
    saves('a');
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const QStringList left =
        QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("letter.txt"), QStringLiteral("letter.txt.bak")}));
}
