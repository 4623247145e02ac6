// Another program writing the settings file the ordinary way while Quorvel
// writes it: one that truncates and rewrites it in pieces, one that appends
// to it. No write of ours may plan on a file cut short, and none reported
// as stored may be missing.

#include "catalogue/CatalogueStore.h"
#include "core/ini/IniAccess.h"
#include "core/ini/IniDocument.h"
#include "core/ini/IniFile.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

const QString Ini = QStringLiteral("quorvel.ini");

void pauseMicroseconds(long microseconds)
{
    const timespec delay{0, microseconds * 1000L};
    ::nanosleep(&delay, nullptr);
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size_t(size));
        if (done <= 0)
            return false;
        data += done;
        size -= done;
    }
    return true;
}

QByteArray readAll(const char *path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another program runs work in a child process until the test ends it; its
// exit status tells whether it saw what it expected.
class OutsideWriter {
public:
    explicit OutsideWriter(const std::function<bool(int round)> &round)
    {
        int stop[2];
        if (::pipe(stop) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(stop[1]);
            ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
            bool fine = true;
            int rounds = 0;
            char byte = 0;
            while (::read(stop[0], &byte, 1) < 0 && fine)
                fine = round(rounds++);
            ::_exit(fine ? 0 : 1);
        }
        ::close(stop[0]);
        m_stop = stop[1];
    }

    // Ends the rounds after the one under way; true when every round went as expected.
    bool finish()
    {
        ::close(m_stop);
        int status = 0;
        return m_child > 0 && ::waitpid(m_child, &status, 0) == m_child && WIFEXITED(status)
            && WEXITSTATUS(status) == 0;
    }

private:
    pid_t m_child = -1;
    int m_stop = -1;
};

// The flock that Quorvel takes on the folder of its settings file.
class FolderLock {
public:
    FolderLock() : m_fd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) { ::flock(m_fd, LOCK_EX); }
    ~FolderLock() { ::close(m_fd); }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_fd;
};

// The lock the test's rewriter holds for a whole rewrite, so that the test
// looks at the file only between two of them.
class RewriteLock {
public:
    RewriteLock() : m_fd(::open("rewrite.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600)) { ::flock(m_fd, LOCK_EX); }
    ~RewriteLock() { ::close(m_fd); }
    RewriteLock(const RewriteLock &) = delete;
    RewriteLock &operator=(const RewriteLock &) = delete;

private:
    int m_fd;
};

QByteArray outsideSection(int round)
{
    return "[Outside" + QByteArray::number(round) + "]\r\nRound=" + QByteArray::number(round) + "\r\n";
}

// One rewrite as a program without atomic saving makes it: the file read,
// then opened with truncation and written in pieces with pauses between
// them, with one section more. It reads and truncates under Quorvel's lock,
// so that it never writes back content older than a write of ours: what
// goes missing then went missing through Quorvel. Fails when a section it
// wrote before is gone.
bool rewriteInPieces(int round)
{
    const RewriteLock whole;
    int fd = -1;
    QByteArray bytes;
    {
        const FolderLock quorvels;
        bytes = readAll("quorvel.ini");
        for (int earlier = 0; earlier < round; ++earlier) {
            if (!bytes.contains(outsideSection(earlier)))
                return false;
        }
        fd = ::open("quorvel.ini", O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    if (fd < 0)
        return false;
    bytes += outsideSection(round);
    constexpr int Pieces = 4;
    const qsizetype piece = bytes.size() / Pieces + 1;
    bool written = true;
    for (qsizetype at = 0; at < bytes.size() && written; at += piece) {
        pauseMicroseconds(100 + 300 * (round % 4));
        written = writeAll(fd, bytes.constData() + at, std::min(piece, bytes.size() - at));
    }
    ::close(fd);
    return written;
}

// What the test finds in the file: the development types and the keys of
// section Quorvel, and how many of the rewriter's sections there are in a row.
struct Found {
    QStringList devTypes;
    QMap<QString, QString> keys;
    int outsideRounds = 0;
};

Found lookAt(const QByteArray &bytes)
{
    const QMap<QString, QMap<QString, QString>> contents = IniDocument(bytes).contents();
    Found found;
    found.devTypes = contents.value(QStringLiteral("devtypes")).values();
    found.keys = contents.value(QStringLiteral("quorvel"));
    while (contents.contains(QStringLiteral("outside%1").arg(found.outsideRounds)))
        ++found.outsideRounds;
    return found;
}

QByteArray catalogue()
{
    QByteArray bytes = "[Options]\r\nName=Ann\r\n[DevTypes]\r\nNumber=1\r\nStandard=1\r\nDevType1=Alpha\r\n"
                       "[Alpha]\r\nAmount=1\r\nTemplate1=Letter#letter.txt\r\n";
    for (int filler = 0; filler < 40; ++filler)
        bytes += "[Filler" + QByteArray::number(filler) + "]\r\nText=" + QByteArray(60, 'x') + "\r\n";
    return bytes;
}

} // namespace

TEST(OutsideWriters, ARewriteInPiecesNeverShrinksTheCatalogueAndLosesNoStoredWrite)
{
    TestFolder folder;
    folder.write(Ini, catalogue());
    CatalogueStore store(Ini);
    // Quorvel has read its catalogue before it writes, as the window does at
    // start: what it read is what a write's base is checked against.
    ASSERT_EQ(store.devTypes(), QStringList{QStringLiteral("Alpha")});
    OutsideWriter rewriter(rewriteInPieces);

    constexpr int Writes = 200;
    QStringList storedTypes;
    QMap<QString, QString> storedKeys;
    int outsideRounds = 0;
    int shrunk = 0;
    for (int i = 0; i < Writes; ++i) {
        if (i % 2 == 0) {
            const QString name = QStringLiteral("Q%1").arg(i);
            if (store.addDevType(name) == WriteResult::Written)
                storedTypes << name;
        } else if (writeIniString(Ini, QStringLiteral("Quorvel"), QStringLiteral("Key%1").arg(i),
                                  QStringLiteral("v%1").arg(i))) {
            storedKeys.insert(QStringLiteral("key%1").arg(i), QStringLiteral("v%1").arg(i));
        }
        const RewriteLock between;
        const Found found = lookAt(folder.read(Ini));
        bool whole = found.outsideRounds >= outsideRounds && found.devTypes.contains(QStringLiteral("Alpha"));
        for (const QString &type : std::as_const(storedTypes))
            whole = whole && found.devTypes.contains(type);
        for (auto key = storedKeys.constBegin(); key != storedKeys.constEnd(); ++key)
            whole = whole && found.keys.value(key.key()) == key.value();
        shrunk += !whole;
        outsideRounds = std::max(outsideRounds, found.outsideRounds);
    }
    EXPECT_TRUE(rewriter.finish());
    EXPECT_EQ(shrunk, 0);
    const Found found = lookAt(folder.read(Ini));
    for (const QString &type : std::as_const(storedTypes))
        EXPECT_TRUE(found.devTypes.contains(type)) << type.toStdString();
    EXPECT_EQ(found.keys, storedKeys);
    for (int filler = 0; filler < 40; ++filler)
        EXPECT_TRUE(folder.read(Ini).contains("[Filler" + QByteArray::number(filler) + "]")) << filler;
    EXPECT_GE(found.outsideRounds, outsideRounds);
    // The writes wait for the rewriter; they are not refused for it.
    EXPECT_GE(storedTypes.size() + storedKeys.size(), Writes * 3 / 4);
}

TEST(OutsideWriters, AnAppenderWhoseLinesKeepComingLetsMostWritesThroughAndLosesNone)
{
    TestFolder folder;
    folder.write(Ini, catalogue());
    CatalogueStore store(Ini);
    // A writer of log lines that keeps coming, a line every millisecond.
    OutsideWriter appender([](int round) {
        pauseMicroseconds(1000);
        const int fd = ::open("quorvel.ini", O_WRONLY | O_APPEND | O_CLOEXEC);
        const QByteArray line = "; appended " + QByteArray::number(round) + "\r\n";
        const bool written = fd >= 0 && writeAll(fd, line.constData(), line.size());
        ::close(fd);
        return written;
    });

    constexpr int Adds = 90;
    QStringList stored;
    for (int i = 0; i < Adds; ++i) {
        const QString name = QStringLiteral("A%1").arg(i);
        if (store.addDevType(name) == WriteResult::Written)
            stored << name;
    }
    EXPECT_TRUE(appender.finish());
    const Found found = lookAt(folder.read(Ini));
    for (const QString &type : std::as_const(stored))
        EXPECT_TRUE(found.devTypes.contains(type)) << type.toStdString();
    EXPECT_GT(stored.size(), Adds / 2);
}

// A file that another program keeps cut short is refused, and the refusal
// says that the file kept changing, not that it may not be written.
TEST(OutsideWriters, AWriteOnAFileThatNeverSettlesIsRefusedAsChanging)
{
    TestFolder folder;
    const QByteArray whole = catalogue();
    folder.write(Ini, whole);
    ASSERT_EQ(readIniString(Ini, QStringLiteral("Options"), QStringLiteral("Name"), {}), QStringLiteral("Ann"));
    OutsideWriter cutter([whole](int) {
        const int fd = ::open("quorvel.ini", O_WRONLY | O_TRUNC | O_CLOEXEC);
        const bool written = fd >= 0 && writeAll(fd, whole.constData(), whole.size() / 2);
        ::close(fd);
        pauseMicroseconds(3000);
        return written;
    });
    // The cutter is at work once the file is cut.
    for (int wait = 0; wait < 2000 && QFileInfo(Ini).size() == whole.size(); ++wait)
        pauseMicroseconds(1000);
    EXPECT_FALSE(writeIniString(Ini, QStringLiteral("Options"), QStringLiteral("Name"), QStringLiteral("Bea")));
    EXPECT_TRUE(IniStore::refusedAsChanging());
    EXPECT_TRUE(cutter.finish());

    folder.write(Ini, whole);
    ASSERT_EQ(::chmod("quorvel.ini", 0444), 0);
    EXPECT_FALSE(writeIniString(Ini, QStringLiteral("Options"), QStringLiteral("Name"), QStringLiteral("Bea")));
    EXPECT_FALSE(IniStore::refusedAsChanging());
}
