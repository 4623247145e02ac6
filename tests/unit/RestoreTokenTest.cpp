// The portal's restore token is kept only in a folder of the user's alone:
// a folder, or a token file, that someone else prepared is neither read
// nor written, and the token then lives in memory for the run.

#include "platform/portal/RestoreToken.h"
#include "support/OrdinaryUser.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString Token = QStringLiteral("state/quorvel/remote-desktop-token");
const QString Planted = QStringLiteral("elsewhere/remote-desktop-token");

QByteArray local(const QString &name)
{
    return QFile::encodeName(name);
}

// What read gives, or nothing when it does not end within a few seconds
// (a FIFO waits for a writer for ever); run in a child so that it can be
// given up.
std::optional<QString> readWithin(const std::function<QString()> &read)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::alarm(5);
        const QByteArray token = read().toUtf8();
        ::_exit(::write(out[1], token.constData(), size_t(token.size())) == token.size() ? 0 : 1);
    }
    ::close(out[1]);
    QByteArray token;
    char piece[256];
    for (ssize_t got; (got = ::read(out[0], piece, sizeof piece)) > 0;)
        token.append(piece, got);
    ::close(out[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(token);
}

// The regular files under the folder that hold text, links not followed.
QStringList filesHolding(const TestFolder &folder, const QByteArray &text)
{
    QStringList holding;
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        QFile content(file.filePath());
        if (file.isFile() && !file.isSymLink() && content.open(QIODevice::ReadOnly) && content.readAll().contains(text))
            holding << QDir(folder.path()).relativeFilePath(file.filePath());
    }
    return holding;
}

void makeFolder(const QString &path, mode_t mode)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(local(path).constData(), mode), 0);
}

void chownTree(const QString &path, uid_t owner)
{
    ASSERT_EQ(::lchown(local(path).constData(), owner, owner), 0);
    for (const QFileInfo &file : QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        ASSERT_EQ(::lchown(local(file.filePath()).constData(), owner, owner), 0);
}

} // namespace

TEST(RestoreToken, APlantedFolderOrTokenFileIsNeitherReadNorWritten)
{
    struct Case {
        const char *what;
        std::function<void(const TestFolder &)> plant;
        // What the folder's refusal says; empty where the folder is fit.
        const char *problem;
        // The token read before any was kept.
        const char *firstRead;
        // Where the token kept goes; empty where it stays in memory.
        const char *keptIn;
        bool needsRoot = false;
    } const cases[] = {
        {"the user's own folder",
         [](const TestFolder &folder) {
             makeFolder(folder.filePath(QStringLiteral("state/quorvel")), 0700);
             folder.write(Token, "planted\n");
         },
         "", "planted", "state/quorvel/remote-desktop-token"},
        {"a folder anyone may write in",
         [](const TestFolder &folder) {
             makeFolder(folder.filePath(QStringLiteral("state/quorvel")), 0777);
             folder.write(Token, "planted\n");
         },
         "other users may write in it", "", ""},
        {"a folder others may look into",
         [](const TestFolder &folder) {
             makeFolder(folder.filePath(QStringLiteral("state/quorvel")), 0750);
             folder.write(Token, "planted\n");
         },
         "other users may look into it", "", ""},
        {"a folder of another user",
         [](const TestFolder &folder) {
             makeFolder(folder.filePath(QStringLiteral("state/quorvel")), 0700);
             folder.write(Token, "planted\n");
             chownTree(folder.filePath(QStringLiteral("state/quorvel")), ordinaryUser());
         },
         "it belongs to another user", "", "", true},
        {"a link to another folder",
         [](const TestFolder &folder) {
             makeFolder(folder.filePath(QStringLiteral("elsewhere")), 0700);
             folder.write(Planted, "planted\n");
             makeFolder(folder.filePath(QStringLiteral("state")), 0700);
             ASSERT_EQ(::symlink(local(folder.filePath(QStringLiteral("elsewhere"))).constData(), "state/quorvel"), 0);
         },
         "it is a link to another folder", "", ""},
        {"a token file that is a link",
         [](const TestFolder &folder) {
             makeFolder(folder.filePath(QStringLiteral("elsewhere")), 0700);
             folder.write(Planted, "planted\n");
             makeFolder(folder.filePath(QStringLiteral("state/quorvel")), 0700);
             ASSERT_EQ(::symlink(local(folder.filePath(Planted)).constData(), local(Token).constData()), 0);
         },
         "", "", "state/quorvel/remote-desktop-token"},
        {"a token file that is a FIFO",
         [](const TestFolder &folder) {
             makeFolder(folder.filePath(QStringLiteral("state/quorvel")), 0700);
             ASSERT_EQ(::mkfifo(local(Token).constData(), 0600), 0);
         },
         "", "", "state/quorvel/remote-desktop-token"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ordinaryUser() == ::geteuid())
            continue;  // only root can give a folder away
        TestFolder folder;
        c.plant(folder);
        const QString path = folder.filePath(Token);

        const QString problem = tokenFolderProblem(path);
        if (*c.problem) {
            EXPECT_TRUE(problem.contains(QFileInfo(path).absolutePath())) << problem.toStdString();
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
        } else {
            EXPECT_EQ(problem, QString());
        }
        RestoreTokenStore store(path);
        EXPECT_EQ(readWithin([&] { return store.read(); }), QString::fromLatin1(c.firstRead));

        store.keep(QStringLiteral("fresh"));

        EXPECT_EQ(store.read(), QStringLiteral("fresh"));
        const QStringList keptIn = *c.keptIn ? QStringList{QString::fromLatin1(c.keptIn)} : QStringList();
        EXPECT_EQ(filesHolding(folder, "fresh"), keptIn);
        if (QFileInfo::exists(folder.filePath(Planted)))
            EXPECT_EQ(folder.read(Planted), "planted\n");
    }
}

// A missing folder is made for the user alone, the token file for the user
// alone; an empty token removes the file.
TEST(RestoreToken, AMissingFolderIsMadeForTheUserAlone)
{
    TestFolder folder;
    const QString path = folder.filePath(Token);
    ASSERT_TRUE(keepRestoreToken(path, QStringLiteral("token-1")));

    struct stat info {};
    ASSERT_EQ(::stat(local(QFileInfo(path).absolutePath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(local(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(readRestoreToken(path), QStringLiteral("token-1"));

    EXPECT_TRUE(keepRestoreToken(path, QString()));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(readRestoreToken(path), QString());
}
