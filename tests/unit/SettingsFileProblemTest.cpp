/*
 * Lays out usable, damaged and unreachable files in a scratch folder, checks which
 * SettingsFileProblem settingsFileProblem reports for them, then the wording
 * describeSettingsFileProblem gives two of the problems. The system calls take bare names such as
 * large.ini, so they work only while the TestFolder's folder is the current directory. The
 * permission test checks as an ordinary user, because root reads files whatever their mode bits
 * say.
 */
#include "core/ini/IniDisk.h"
#include "core/ini/SettingsFileProblem.h"
#include "support/OrdinaryUser.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(SettingsFileProblem, TellsWhatIsInTheFilesPlace)
{
    TestFolder folder;
    folder.write(QStringLiteral("good.ini"), "[S]\r\n");
    folder.write(QStringLiteral("limit.ini"), QByteArray(MaxSettingsFileSize, '\n'));
    folder.write(QStringLiteral("large.ini"), "");
    // The length is given because a C string would end at the NUL; [S] and its line end fill bytes
    // 0 to 4, so the NUL has offset 5.
    folder.write(QStringLiteral("nul.ini"), QByteArray("[S]\r\n\0A=1\r\n", 11));
    folder.write(QStringLiteral("nul-first.ini"), QByteArray(1, '\0'));
    // UTF-16 with a NUL character: its NUL bytes of ASCII letters do not count.
    folder.write(QStringLiteral("nul-utf16.ini"), QByteArray("\xFF\xFE[\0S\0]\0\0\0", 10));
    folder.write(QStringLiteral("utf16.ini"), QByteArray("\xFF\xFE[\0S\0]\0", 8));
    // One byte more than limit.ini, so the two files pin the limit as inclusive; truncate grows
    // the file without writing the data.
    ASSERT_EQ(::truncate("large.ini", MaxSettingsFileSize + 1), 0);
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("folder")));
    // Opening a FIFO for reading waits for a writer, and none comes here, so a check that simply
    // opened it would hang.
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", "device"), 0);
    ASSERT_EQ(::symlink("loop2", "loop1"), 0);
    ASSERT_EQ(::symlink("loop1", "loop2"), 0);
    ASSERT_EQ(::symlink("absent.ini", "dangling"), 0);
    ASSERT_EQ(::symlink("good.ini", "link"), 0);

    // Offsets count bytes from the start of the file, byte order mark included: two bytes of mark
    // and three two-byte characters put the NUL of nul-utf16.ini at 8.
    const struct {
        const char *name;
        SettingsFileProblem problem;
    } cases[] = {
        {"good.ini", SettingsFileProblem::None},        {"link", SettingsFileProblem::None},
        {"limit.ini", SettingsFileProblem::None},       {"large.ini", SettingsFileProblem::TooLarge},
        {"absent.ini", SettingsFileProblem::Missing},   {"dangling", SettingsFileProblem::Missing},
        {"good.ini/x", SettingsFileProblem::Missing},   {"folder", SettingsFileProblem::Folder},
        {"fifo", SettingsFileProblem::NotRegular},      {"device", SettingsFileProblem::NotRegular},
        {"loop1", SettingsFileProblem::LinkLoop},       {"", SettingsFileProblem::Missing},
        {"nul.ini", {SettingsFileProblem::NulByte, 5}}, {"nul-first.ini", {SettingsFileProblem::NulByte, 0}},
        {"nul-utf16.ini", {SettingsFileProblem::NulByte, 8}}, {"utf16.ini", SettingsFileProblem::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(settingsFileProblem(QString::fromUtf8(c.name)), c.problem) << c.name;
}

TEST(SettingsFileProblem, TheTooLargeReasonNamesTheLimit)
{
    EXPECT_EQ(describeSettingsFileProblem(SettingsFileProblem::TooLarge),
              QStringLiteral("is too large: settings and language files may hold at most 64 MB"));
}

TEST(SettingsFileProblem, TheNulByteReasonNamesItsOffset)
{
    EXPECT_EQ(describeSettingsFileProblem({SettingsFileProblem::NulByte, 1234}),
              QStringLiteral("holds a NUL byte at offset 1234, so it is no text file"));
}

TEST(SettingsFileProblem, AFileWeMayNotReadIsNoPermission)
{
    TestFolder folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    folder.write(QStringLiteral("secret.ini"), "[S]\r\n");
    folder.write(QStringLiteral("shut/inside.ini"), "[S]\r\n");
    ASSERT_EQ(::chmod("secret.ini", 0200), 0);
    ASSERT_EQ(::chmod("shut", 0700), 0);
    // Mode 0700 keeps the ordinary user out when root owns the folder; when the tests already run
    // as that user, he is the owner and must be shut out by 0000.
    if (ordinaryUser() == ::geteuid()) {
        ASSERT_EQ(::chmod("shut", 0000), 0);
    }

    const int status = runAsOrdinaryUser([] {
        int failures = 0;
        // Each check adds its own bit, so a status of 3 means that both failed.
        failures += settingsFileProblem(QStringLiteral("secret.ini")) != SettingsFileProblem::NoPermission;
        failures += 2 * (settingsFileProblem(QStringLiteral("shut/inside.ini")) != SettingsFileProblem::NoPermission);
        return failures;
    });
    ::chmod("shut", 0700);
    EXPECT_EQ(status, 0) << "1: the unreadable file, 2: the file in a shut folder";
}
