/*
 * Runs the settings functions against things that are no proper settings file, or that the system
 * guards: folders, fifos, devices, binary or huge files, closed permissions and links. Most tests
 * send all four operations through tryAll and hand the result to expectRefused, then look at the
 * file itself to see that a refusal left it alone. Names are relative, so a TestFolder has to
 * exist before the file is made.
 */
#include "support/OrdinaryUser.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Ini = QStringLiteral("settings.ini");
// No file here holds this text as a value, so reading it back means that nothing was found or the
// file was refused.
const QString Default = QStringLiteral("<default>");

struct Outcome {
    QString read;
    bool wrote;
    bool deleted;
    bool erased;
};

// Every operation on the file, the writes aimed at what is there already.
Outcome tryAll(const QString &file = Ini)
{
    Outcome outcome;
    outcome.read = readIniString(file, QStringLiteral("S"), QStringLiteral("K"), Default);
    outcome.wrote = writeIniString(file, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new"));
    outcome.deleted = deleteIniKey(file, QStringLiteral("S"), QStringLiteral("K"));
    // Erasing comes last, since it would take away the key that the write and the deletion aim at.
    outcome.erased = eraseIniSection(file, QStringLiteral("S"));
    return outcome;
}

void expectRefused(const Outcome &outcome)
{
    EXPECT_EQ(outcome.read, Default);
    EXPECT_FALSE(outcome.wrote);
    EXPECT_FALSE(outcome.deleted);
    EXPECT_FALSE(outcome.erased);
}

QByteArray local(const QString &name)
{
    // The system calls take bytes. The array returned lives to the end of the caller's full
    // expression, long enough for constData() within one call.
    return QFile::encodeName(name);
}

} // namespace

TEST(IniBadInput, AFolderIsNoSettingsFile)
{
    TestFolder folder;
    ASSERT_TRUE(QDir().mkdir(Ini));
    expectRefused(tryAll());
    EXPECT_TRUE(QFileInfo(Ini).isDir());
}

TEST(IniBadInput, AFifoNeverHangs)
{
    TestFolder folder;
    // Opening a fifo for reading normally blocks until a writer comes, and none does here, so
    // tryAll returning at all is part of the test.
    ASSERT_EQ(::mkfifo(local(Ini).constData(), 0644), 0);
    expectRefused(tryAll());
    struct stat info {};
    ASSERT_EQ(::stat(local(Ini).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(IniBadInput, ADeviceIsNoSettingsFile)
{
    expectRefused(tryAll(QStringLiteral("/dev/null")));
}

TEST(IniBadInput, NulBytesMakeItNoTextFile)
{
    TestFolder folder;
    // The length is given because the text would otherwise end at the NUL, leaving the 8 bytes
    // "[S]\r\nK=v", a valid settings file.
    const QByteArray bytes("[S]\r\nK=v\0w\r\n", 12);
    folder.write(Ini, bytes);
    expectRefused(tryAll());
    EXPECT_EQ(folder.read(Ini), bytes);
}

TEST(IniBadInput, BinaryBytesWithoutNulStayAsTheyAre)
{
    TestFolder folder;
    QByteArray bytes;
    // The remainder is 0 to 254, so the byte is 1 to 255 and never NUL; the first ones are 1, 15
    // and 29.
    for (int i = 0; i < 4096; ++i)
        bytes += char(1 + (i * 7919) % 255);
    folder.write(Ini, bytes);
    EXPECT_EQ(readIniString(Ini, QStringLiteral("S"), QStringLiteral("K"), Default), Default);
    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    const QByteArray after = folder.read(Ini);
    // The section is new, so it is added behind the old bytes. These end in 0xD3, not in a line
    // break, so one has to come before "[S]" for the next read to find it.
    EXPECT_TRUE(after.startsWith(bytes));
    EXPECT_EQ(readIniString(Ini, QStringLiteral("S"), QStringLiteral("K"), Default), QStringLiteral("v"));
}

TEST(IniBadInput, A50MegabyteFileIsReadAndWritten)
{
    TestFolder folder;
    const QByteArray comment = "; " + QByteArray(1000, 'c') + "\r\n";
    QByteArray bytes = "[Big]\r\nValue=" + QByteArray(1 << 20, 'v') + "\r\n";
    bytes.reserve(50 * 1024 * 1024 + 100);
    while (bytes.size() < 50 * 1024 * 1024)
        bytes += comment;
    // The section stands at the very end, so finding it takes a pass over the whole file.
    bytes += "[S]\r\nK=last\r\n";
    folder.write(Ini, bytes);

    EXPECT_EQ(readIniString(Ini, QStringLiteral("S"), QStringLiteral("K"), Default), QStringLiteral("last"));
    // A value is cut when read: of the 1048576 characters stored, 2047 come back.
    EXPECT_EQ(readIniString(Ini, QStringLiteral("Big"), QStringLiteral("Value"), Default), QString(2047, QLatin1Char('v')));
    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new")));
    EXPECT_EQ(folder.read(Ini), bytes.replace("K=last", "K=new"));
}

TEST(IniBadInput, AFileTooLargeForSettingsIsNotRead)
{
    TestFolder folder;
    folder.write(Ini, "[S]\r\nK=v\r\n");
    // Growing a file with truncate fills it with zero bytes, which most file systems do not store,
    // so the test needs no 200 MB of disk.
    ASSERT_EQ(::truncate(local(Ini).constData(), 200LL * 1024 * 1024), 0);
    expectRefused(tryAll());
    EXPECT_EQ(QFileInfo(Ini).size(), 200LL * 1024 * 1024);
}

TEST(IniBadInput, AFailedSystemCallRefusesTheWrite)
{
    // /proc takes no new files, whoever we are.
    EXPECT_FALSE(writeIniString(QStringLiteral("/proc/quorvel-test.ini"), QStringLiteral("S"), QStringLiteral("K"),
                             QStringLiteral("v")));
}

TEST(IniBadInput, AFileWithoutAnyPermissionBits)
{
    TestFolder folder;
    const QByteArray bytes = "[S]\r\nK=v\r\n";
    folder.write(Ini, bytes);
    ASSERT_EQ(::chmod(local(Ini).constData(), 0), 0);
    const Outcome outcome = tryAll();
    // root may still read it; nobody may write it: its owner-write bit is clear.
    EXPECT_EQ(outcome.read, ::geteuid() == 0 ? QStringLiteral("v") : Default);
    EXPECT_FALSE(outcome.wrote);
    EXPECT_FALSE(outcome.deleted);
    EXPECT_FALSE(outcome.erased);
    // Gives the owner access again, without which folder.read would fail for anyone but root.
    ASSERT_EQ(::chmod(local(Ini).constData(), 0600), 0);
    EXPECT_EQ(folder.read(Ini), bytes);
}

TEST(IniBadInput, AnOrdinaryUserIsRefusedWhatTheSystemForbids)
{
    TestFolder folder;
    const QByteArray bytes = "[S]\r\nK=v\r\n";
    // The ordinary user has to pass through this folder to reach the three below it.
    ASSERT_EQ(::chmod(local(folder.path()).constData(), 0755), 0);
    folder.write(QStringLiteral("open/settings.ini"), bytes);
    folder.write(QStringLiteral("closed/settings.ini"), bytes);
    folder.write(QStringLiteral("locked/settings.ini"), bytes);
    const uid_t user = ordinaryUser();
    for (const char *path : {"open", "open/settings.ini", "closed", "closed/settings.ini", "locked/settings.ini"})
        ASSERT_EQ(::chown(path, user, user), 0) << path;
    ASSERT_EQ(::chmod("closed", 0555), 0);  // a folder we cannot write in
    ASSERT_EQ(::chmod("locked", 0755), 0);
    // For the owner only the first digit counts: 2 lets the user write but not read, whatever the
    // 6 grants to group and others.
    ASSERT_EQ(::chmod("locked/settings.ini", 0266), 0);  // writable but not readable

    const int status = runAsOrdinaryUser([] {
        int failures = 0;
        // Packs the results into one number, as only the return value comes back from the other
        // user's run. Each check shifts the earlier ones up by one bit: if just the second of the
        // five fails, the value goes 0, 1, 2, 4, 8. Five checks give at most 31, which fits an
        // exit status.
        const auto check = [&failures](bool ok) { failures = failures * 2 + (ok ? 0 : 1); };
        check(writeIniString(QStringLiteral("open/settings.ini"), QStringLiteral("S"), QStringLiteral("K"),
                          QStringLiteral("w")));
        check(!writeIniString(QStringLiteral("closed/settings.ini"), QStringLiteral("S"), QStringLiteral("K"),
                           QStringLiteral("w")));
        // Read after the refused write, so this also shows that the old value is still the one
        // answered.
        check(readIniString(QStringLiteral("closed/settings.ini"), QStringLiteral("S"), QStringLiteral("K"), Default)
              == QStringLiteral("v"));
        check(readIniString(QStringLiteral("locked/settings.ini"), QStringLiteral("S"), QStringLiteral("K"), Default)
              == Default);
        check(!writeIniString(QStringLiteral("locked/settings.ini"), QStringLiteral("S"), QStringLiteral("K"),
                           QStringLiteral("w")));
        return failures;
    });
    EXPECT_EQ(status, 0) << "bits of the failed checks, first check highest";
    EXPECT_EQ(folder.read(QStringLiteral("open/settings.ini")), QByteArray("[S]\r\nK=w\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("closed/settings.ini")), bytes);
    ASSERT_EQ(::chmod("locked/settings.ini", 0644), 0);
    EXPECT_EQ(folder.read(QStringLiteral("locked/settings.ini")), bytes);
}

TEST(IniBadInput, ASymbolicLinkStaysALink)
{
    TestFolder folder;
    folder.write(QStringLiteral("real/settings.ini"), "[S]\r\nK=v\r\n");
    ASSERT_EQ(::symlink("real/settings.ini", local(Ini).constData()), 0);
    // Replacing the link's own name would leave a plain file here and the old value in
    // real/settings.ini; the two checks below catch each of these.
    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("w")));
    EXPECT_TRUE(QFileInfo(Ini).isSymLink());
    EXPECT_EQ(folder.read(QStringLiteral("real/settings.ini")), QByteArray("[S]\r\nK=w\r\n"));
}
