#include "support/TestFolder.h"
#include "UMisc/UMisc.h"

#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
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
                if (!WriteIniStr(Ini, QStringLiteral("Target"), QStringLiteral("Value"),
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
            ReadIniStr(Ini, QStringLiteral("Target"), QStringLiteral("Value"), QString()).toLatin1();
        ASSERT_EQ(bytes, fileWith(value)) << "round " << round;
        ASSERT_TRUE(value == previous || value.startsWith("r" + QByteArray::number(round) + "w"))
            << "round " << round << " value " << value.left(20).constData();
        previous = value;
    }
    EXPECT_GT(killedWhileWriting, Rounds / 2);
    // At worst a hidden temporary file is left behind, beside the lock file
    // that stays; the settings file is whole.
    const QStringList left = QDir().entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : left)
        EXPECT_TRUE(name == Ini || name == QStringLiteral(".settings.ini.lock")
                    || (name.startsWith(QStringLiteral(".settings.ini.")) && name.endsWith(QStringLiteral(".tmp"))))
            << name.toStdString();
}
