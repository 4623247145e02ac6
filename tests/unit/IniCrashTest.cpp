#include "core/text/AtomicFileReplace.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString Ini = QStringLiteral("settings.ini");

QByteArray fileWith(const QByteArray &value)
{
    QByteArray bytes = "; written by hand\r\n[Options]\r\n";
    for (int i = 0; i < 200; ++i)
        bytes += "Key" + QByteArray::number(i) + "=filler value number " + QByteArray::number(i) + "\r\n";
    bytes += "[Target]\r\nBefore=1\r\nValue=" + value + "\r\nAfter=2\r\n[Tail]\r\nEnd=yes\r\n";
    return bytes;
}

// Values of different lengths, so that a torn write could not pass as whole.
QByteArray valueFor(int round, int write)
{
    return "r" + QByteArray::number(round) + "w" + QByteArray::number(write) + "-"
        + QByteArray((write * 37) % 1500, char('a' + write % 26));
}

} // namespace

// A process killed in the middle of a stream of writes leaves the settings
// file whole: it holds either the old or the new value, never a part.
TEST(IniCrash, AKilledWriterLeavesTheFileWhole)
{
    TestFolder folder;
    folder.write(Ini, fileWith("start"));
    std::mt19937 random(20240611);
    constexpr int Rounds = 60;
    int killedWhileWriting = 0;
    QByteArray previous = "start";

    for (int round = 0; round < Rounds; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            for (int write = 0; write < 2000; ++write) {
                if (!writeIniString(Ini, QStringLiteral("Target"), QStringLiteral("Value"),
                                 QString::fromLatin1(valueFor(round, write))))
                    ::_exit(1);
                if (write == 0 && ::write(ready[1], "!", 1) != 1)
                    ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char signal = 0;
        const bool started = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 15000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer failed before its first write, status " << status;
        if (WIFSIGNALED(status))
            ++killedWhileWriting;

        const QByteArray bytes = folder.read(Ini);
        const QByteArray value =
            readIniString(Ini, QStringLiteral("Target"), QStringLiteral("Value"), QString()).toLatin1();
        ASSERT_EQ(bytes, fileWith(value)) << "round " << round;
        ASSERT_TRUE(value == previous || value.startsWith("r" + QByteArray::number(round) + "w"))
            << "round " << round << " value " << value.left(20).constData();
        previous = value;
    }
    EXPECT_GT(killedWhileWriting, Rounds / 2);
    // At worst a hidden temporary file is left behind; the settings file is whole.
    const QStringList left = QDir().entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : left)
        EXPECT_TRUE(name == Ini || (name.startsWith(QStringLiteral(".settings.ini.")) && name.endsWith(QStringLiteral(".tmp"))))
            << name.toStdString();
}

// What a killed writer left beside the settings file goes at the next start:
// only staging files of that folder, old enough, that no process holds.
TEST(IniCrash, TheNextStartRemovesOnlyUnheldLeftoversBesideTheSettingsFile)
{
    TestFolder folder;
    folder.write(Ini, fileWith("start"));
    struct Case {
        const char *name;
        bool old;
        bool held;
        bool removed;
    } const cases[] = {
        {".settings.ini.k3x9q0zt1m.tmp", true, false, true},
        {".settings.ini.a1.tmp", true, true, false},            // a writer still works on it
        {".settings.ini.b2.tmp", false, false, false},          // just made
        {".other.ini.c3.tmp", true, false, true},               // another file's
        {".settings.ini.notes.txt", true, false, false},        // not a staging name
    };
    std::vector<std::unique_ptr<QFile>> holders;
    for (const Case &c : cases) {
        folder.write(QString::fromLatin1(c.name), "left");
        auto file = std::make_unique<QFile>(QString::fromLatin1(c.name));
        ASSERT_TRUE(file->open(QIODevice::ReadWrite));
        if (c.old) {
            ASSERT_TRUE(file->setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                          QFileDevice::FileModificationTime));
        }
        if (c.held) {
            ASSERT_EQ(::flock(file->handle(), LOCK_EX), 0);
            holders.push_back(std::move(file));
        }
    }
    removeStagingLeftovers(QFile::encodeName(folder.filePath(Ini)));
    for (const Case &c : cases)
        EXPECT_EQ(QFile::exists(QString::fromLatin1(c.name)), !c.removed) << c.name;
    EXPECT_EQ(folder.read(Ini), fileWith("start"));
}
