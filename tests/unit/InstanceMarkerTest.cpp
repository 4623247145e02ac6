/*
 * Checks how a lock file shows that an instance is running. The tests construct markers in a fresh
 * temporary folder and read back two flags, one for holding the lock and one for having found it
 * held by someone else; both stay false when the file could not be used. A lock lasts as long as
 * its marker object, so scopes and resets decide who holds it at each step.
 */
#include "platform/instance/InstanceMarker.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(InstanceMarker, FirstHoldsTheLockAndASecondRunsAlongside)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // Kept in an optional so that reset() can release the lock in the middle of the test.
    std::optional<InstanceMarker> first(std::in_place, runtime.path());
    EXPECT_TRUE(first->isHeld());
    EXPECT_EQ(first->path(), runtime.filePath(QStringLiteral("QUORVEL")));
    EXPECT_TRUE(QFileInfo(first->path()).isFile());

    {
        // An flock belongs to the open file, not to the process, so a second marker in the same
        // process meets the same conflict as another process would.
        InstanceMarker second(runtime.path());
        EXPECT_FALSE(second.isHeld());
        EXPECT_TRUE(second.foundHeld());
        EXPECT_EQ(second.path(), first->path());
        EXPECT_TRUE(InstanceMarker::anotherInstanceRuns());
    }
    // The second one going away leaves the first one's lock alone.
    EXPECT_FALSE(InstanceMarker(runtime.path()).isHeld());

    // Only now is the lock free; a marker made afterwards takes it.
    first.reset();
    InstanceMarker next(runtime.path());
    EXPECT_TRUE(next.isHeld());
}

// The lock is a real flock on the file, seen by other processes.
TEST(InstanceMarker, LockIsVisibleToOtherProcesses)
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "no flock program";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const auto tryLock = [&](const QString &path) {
        QProcess process;
        process.start(flock, {QStringLiteral("--nonblock"), path, QStringLiteral("true")});
        EXPECT_TRUE(process.waitForFinished(10000));
        return process.exitCode();
    };
    QString path;
    {
        InstanceMarker marker(runtime.path());
        ASSERT_TRUE(marker.isHeld());
        path = marker.path();
        // With --nonblock the program exits with an error at once when the lock is taken, instead
        // of waiting for it.
        EXPECT_NE(tryLock(path), 0);
    }
    EXPECT_EQ(tryLock(path), 0);
}

TEST(InstanceMarker, UnusableFolderStillConstructs)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // The constructor reports the failure only through the flags: neither held nor found held,
    // which differs from meeting another instance.
    InstanceMarker marker(runtime.filePath(QStringLiteral("no/such/folder")));
    EXPECT_FALSE(marker.isHeld());
    EXPECT_FALSE(marker.foundHeld());
}

// A lock file of its own name marks one catalogue, apart from QUORVEL.
TEST(InstanceMarker, ANamedLockIsApartFromTheMarker)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const InstanceMarker marker(runtime.path());
    const InstanceMarker catalogue(runtime.path(), QStringLiteral("catalogue.lock"));
    EXPECT_TRUE(marker.isHeld());
    EXPECT_TRUE(catalogue.isHeld());
    EXPECT_EQ(catalogue.path(), runtime.filePath(QStringLiteral("catalogue.lock")));
    EXPECT_TRUE(InstanceMarker(runtime.path(), QStringLiteral("catalogue.lock")).foundHeld());
}

// In a shared temporary folder the name may be a link planted by someone else.
TEST(InstanceMarker, DoesNotFollowALink)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString target = runtime.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(QFile::link(target, runtime.filePath(QStringLiteral("QUORVEL"))));
    InstanceMarker marker(runtime.path());
    EXPECT_FALSE(marker.isHeld());
    // The link dangles on purpose: had the marker followed it, opening the lock file would have
    // created the target.
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(InstanceMarker, DefaultFolderIsTheRuntimeFolderElseTemp)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        EXPECT_EQ(InstanceMarker::defaultFolder(), runtime.path());
        InstanceMarker marker;
        EXPECT_TRUE(marker.isHeld());
        EXPECT_EQ(marker.path(), runtime.filePath(QStringLiteral("QUORVEL")));
    }
    {
        ScopedEnv env("XDG_RUNTIME_DIR", std::nullopt);
        EXPECT_EQ(InstanceMarker::defaultFolder(), QDir::tempPath());
    }
}

} // namespace
