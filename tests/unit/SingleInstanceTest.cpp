#include "app/SingleInstance.h"
#include "platform/instance/InstanceServer.h"
#include "support/DesktopTools.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>

#include <sys/stat.h>

// Which start on a catalogue is the first, and a later start handing its
// request over, here with two starts as two threads of one process (the
// catalogue's lock is a flock, which two opens of one file contend for).

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ::chmod(QFile::encodeName(runtime.path()).constData(), 0700); }

    QString settings(const QString &catalogue) const { return runtime.filePath(catalogue + QStringLiteral("/quorvel.ini")); }

    // Hands the request over from another thread, as a later start does
    // from its own process, while this thread's event loop serves.
    bool laterStartHandsOver(const QString &settingsFile, InstanceRequest request, const QByteArray &token = {})
    {
        auto later = std::async(std::launch::async,
                                [&] { return SingleInstance(settingsFile).handOver(request, token); });
        waitUntil([&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                  2 * SingleInstance::HandOverMs);
        return later.get();
    }

    QTemporaryDir runtime;
    ScopedEnv runtimeFolder{"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()};
    QObject owner;
};

TEST_F(SingleInstanceTest, ALaterStartWaitsForAFirstOneStillStartingAndHandsItsRequestOver)
{
    SingleInstance first(settings(QStringLiteral("one")));
    ASSERT_FALSE(first.handOver(InstanceRequest::Show)) << "the first start must go on";
    QList<InstanceMessage> taken;
    // The first one listens only once its application object exists.
    QTimer::singleShot(300, &owner, [&] {
        InstanceServer *server = first.listen(&owner);
        ASSERT_NE(server, nullptr);
        server->setHandler([&](const InstanceMessage &message) { taken << message; });
    });

    EXPECT_TRUE(laterStartHandsOver(settings(QStringLiteral("one")), InstanceRequest::Pick, "a1b2c3"));
    waitUntil([&] { return !taken.isEmpty(); }, 3000);
    EXPECT_EQ(taken, (QList<InstanceMessage>{{InstanceRequest::Pick, "a1b2c3"}}));

    // Another catalogue has a first start of its own.
    SingleInstance other(settings(QStringLiteral("two")));
    EXPECT_FALSE(other.handOver(InstanceRequest::Show));
    EXPECT_NE(other.listen(&owner), nullptr);
}

// A first start that never listens (stuck, or refused its socket) holds the
// later one back only for a while: that one then runs on its own.
TEST_F(SingleInstanceTest, ALaterStartRunsOnItsOwnWhenTheFirstNeverAnswers)
{
    SingleInstance first(settings(QStringLiteral("one")));
    ASSERT_FALSE(first.handOver(InstanceRequest::Show));

    EXPECT_FALSE(laterStartHandsOver(settings(QStringLiteral("one")), InstanceRequest::Show));
}

TEST_F(SingleInstanceTest, AStartThatRunsOnItsOwnIsReachedWhenItIsTheFirst)
{
    SingleInstance alone(settings(QStringLiteral("one")));
    ASSERT_TRUE(alone.claim());
    InstanceServer *server = alone.listen(&owner);
    ASSERT_NE(server, nullptr);
    QList<InstanceRequest> taken;
    server->setHandler([&](const InstanceMessage &message) { taken << message.request; });

    EXPECT_TRUE(laterStartHandsOver(settings(QStringLiteral("one")), InstanceRequest::Show));
    // A second start that runs on its own gets no lock and no socket.
    SingleInstance second(settings(QStringLiteral("one")));
    EXPECT_FALSE(second.claim());
    EXPECT_EQ(second.listen(&owner), nullptr);
    waitUntil([&] { return !taken.isEmpty(); }, 3000);
    EXPECT_EQ(taken, QList<InstanceRequest>{InstanceRequest::Show});
}

} // namespace
