/*
 * Tests how a later start finds and asks a running instance: the socket's name and folder, the
 * request lines, and the server that takes them. Most server tests ask from a second thread while
 * the test thread waits in waitUntil, because the server answers only while this thread's event
 * loop runs. The fixture's handler collects what the server accepted, so a test can compare both
 * ends: what the asker was told and what arrived. Tests that need a second user run only as root.
 */
#include "platform/instance/InstanceServer.h"
#include "platform/instance/InstanceSocket.h"
#include "support/DesktopTools.h"
#include "support/OrdinaryUser.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The socket through which a later start reaches the running Quorvel: its
// name, who may use its folder and the socket itself, and the requests
// taken over real sockets.

namespace {

// The time limit given to each request, in milliseconds; the waits around it are derived from it
// and are longer.
constexpr int AnswerMs = 3000;

// A private folder of the test, as $XDG_RUNTIME_DIR is.
class RuntimeFolder {
public:
    // The mode is set explicitly because the folder checks below turn on these bits; m_dir is
    // already constructed when the body runs, so the path exists.
    RuntimeFolder() { ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

mode_t modeOf(const QString &path)
{
    // Zeroed first, so that a failed lstat yields mode 0, which matches no expected mode. lstat
    // looks at a link itself, not at its target.
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    // Drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    return status.st_mode & 07777;
}

sockaddr_un addressOf(const QString &socket)
{
    // The zeroed structure supplies the NUL after the path. The path must be shorter than
    // sun_path, as the copy takes its length from the path alone.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

// Asks from another thread, as a later start does from its own process,
// while this thread's event loop serves the socket.
AskResult ask(const QString &socket, InstanceRequest request, const QByteArray &activationToken = {})
{
    // Capturing by reference is fine here, as get() below waits for the thread before the
    // arguments go out of scope.
    auto asked = std::async(std::launch::async,
                            [&] { return askRunningInstance(socket, {request, activationToken}, AnswerMs); });
    // Twice the request's own limit, 6000 ms against 3000, so that a request without an answer
    // ends by its own time-out and reports an outcome before this wait gives up.
    waitUntil([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 2 * AnswerMs);
    return asked.get();
}

// Connects and sends the bytes as they stand, then waits for the server to
// answer or hang up: what it answered.
QByteArray sendRaw(const QString &socket, const QByteArray &bytes)
{
    auto answered = std::async(std::launch::async, [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = addressOf(socket);
        QByteArray answer;
        // MSG_NOSIGNAL matters because the server may hang up early: without it the send could
        // raise SIGPIPE and end the whole test program.
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
            char buffer[256];
            // Reads until the other side closes (0) or an error (-1), so an answer split over
            // several reads is still collected whole.
            for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
                answer.append(buffer, got);
        }
        ::close(fd);
        return answer;
    });
    // Half a line is dropped only after the server's read time-out, so the wait has to outlast
    // that time-out and not just the usual answer.
    waitUntil([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
              2 * InstanceServer::ReadTimeoutMs + AnswerMs);
    return answered.get();
}

// The name depends on the user id and on the settings file that is really meant, not on how its
// path is spelled. Two starts must agree on it, or the later one would not find the earlier one.
TEST(InstanceSocketName, OneNamePerUserAndCatalogue)
{
    RuntimeFolder folder;
    QDir(folder.path()).mkpath(QStringLiteral("real/catalogue"));
    QFile::link(folder.filePath(QStringLiteral("real")), folder.filePath(QStringLiteral("link")));
    const QString settings = folder.filePath(QStringLiteral("real/catalogue/quorvel.ini"));
    QFile(settings).open(QIODevice::WriteOnly);
    const uid_t user = 1000;
    const QString name = instanceSocketName(user, settings);
    EXPECT_TRUE(name.startsWith(QStringLiteral("quorvel-1000-"))) << name.toStdString();

    struct Case {
        const char *what;
        uid_t user;
        QString settings;
        bool same;
    };
    // The second row passes through x, a folder that does not exist, so its ".." has to resolve
    // without x being on disk.
    const QList<Case> cases = {
        {"the same file through a linked folder", user, folder.filePath(QStringLiteral("link/catalogue/quorvel.ini")), true},
        {"the same file with . and ..", user, folder.filePath(QStringLiteral("real/./x/../catalogue/quorvel.ini")), true},
        {"another user", user + 1, settings, false},
        {"another catalogue", user, folder.filePath(QStringLiteral("real/quorvel.ini")), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(instanceSocketName(c.user, c.settings) == name, c.same) << c.what;

    // A settings file that does not exist yet (a user folder made at the
    // first start) names the socket the file will have.
    const QString later = folder.filePath(QStringLiteral("link/new/quorvel.ini"));
    // Taken while the folder "new" is still missing, and compared again once folder and file
    // exist. If the name changed in between, an instance from the first start could not be reached
    // by the next one.
    const QString nameBefore = instanceSocketName(user, later);
    QDir(folder.path()).mkpath(QStringLiteral("real/new"));
    QFile(later).open(QIODevice::WriteOnly);
    EXPECT_EQ(instanceSocketName(user, later), nameBefore);
    // The link is resolved although it was followed by parts that did not exist when the first
    // name was taken: link/new becomes real/new.
    EXPECT_EQ(canonicalSettingsPath(later), folder.filePath(QStringLiteral("real/new/quorvel.ini")));
}

// Another user must not reach the socket, nor put one in its place.
TEST(InstanceSocketFolder, OnlyAFolderOfTheUserAloneIsUsed)
{
    RuntimeFolder scratch;
    // The folders made here belong to this user, so the mode alone decides each case of the table.
    const uid_t me = ::geteuid();
    struct Case {
        const char *name;
        mode_t mode;
        bool refused;
    };
    // One bit for group or others is enough to refuse: 0701 lets others only search the folder,
    // yet that would let them reach a socket whose name they know.
    const QList<Case> cases = {
        {"private", 0700, false},
        {"group-readable", 0750, true},
        {"group-writable", 0730, true},
        {"others-searchable", 0701, true},
        {"everyone's", 0777, true},
    };
    for (const Case &c : cases) {
        const QString folder = scratch.filePath(QString::fromLatin1(c.name));
        // The mode is set by a separate chmod, since the umask would otherwise take bits such as
        // those of 0777 away.
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), c.mode);
        const QString problem = socketFolderProblem(folder, me);
        EXPECT_EQ(!problem.isEmpty(), c.refused) << c.name << ": " << problem.toStdString();
        if (c.refused) {
            EXPECT_TRUE(problem.contains(folder)) << problem.toStdString();
        }
    }

    // The target is the folder accepted in the first case, so the refusal comes from the link
    // itself: the check judges the name it is given, not what it points to.
    const QString link = scratch.filePath(QStringLiteral("link"));
    QFile::link(scratch.filePath(QStringLiteral("private")), link);
    EXPECT_TRUE(socketFolderProblem(link, me).contains(QStringLiteral("not a folder")));
    EXPECT_TRUE(socketFolderProblem(scratch.filePath(QStringLiteral("missing")), me).contains(QStringLiteral("missing")));
}

TEST(InstanceSocketFolder, AFolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    RuntimeFolder scratch;
    // A name with markers in it is shown as it is.
    const QString folder = scratch.filePath(QStringLiteral("theirs%3%1"));
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // Mode 0700 is already right, so the owner is the only thing left to refuse.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), ordinaryUser(), ordinaryUser()), 0);
    const QString problem = socketFolderProblem(folder, 0);
    EXPECT_TRUE(problem.contains(QStringLiteral("belongs to another user"))) << problem.toStdString();
    // The quotes are part of the expected text, so the name must appear whole and with nothing
    // added inside them.
    EXPECT_TRUE(problem.contains(QLatin1Char('\'') + folder + QLatin1Char('\''))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("(uid %1)").arg(ordinaryUser()))) << problem.toStdString();
}

TEST(InstanceSocketFolder, TheRuntimeFolderElseAPrivateFolderInTemp)
{
    RuntimeFolder runtime;
    QString problem;
    {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        // The folder is the result and the reason goes to the out parameter: success gives a path
        // and an empty problem, refusal an empty path and a text.
        EXPECT_EQ(instanceSocketFolder(&problem), runtime.path());
        EXPECT_EQ(problem, QString());

        ::chmod(QFile::encodeName(runtime.path()).constData(), 0755);
        // A runtime folder with the wrong mode is an error, not a reason to fall back to the
        // temporary folder: with 0755 the result is empty.
        EXPECT_EQ(instanceSocketFolder(&problem), QString());
        EXPECT_TRUE(problem.contains(runtime.path())) << problem.toStdString();
    }
    RuntimeFolder temp;
    ScopedEnv env("XDG_RUNTIME_DIR", std::nullopt);
    // Points the temporary folder at a private one, so that the test neither finds nor leaves a
    // quorvel folder in the real one.
    ScopedEnv tmp("TMPDIR", temp.path().toLocal8Bit());
    const QString folder = instanceSocketFolder(&problem);
    EXPECT_EQ(folder, temp.filePath(QStringLiteral("quorvel-%1").arg(::geteuid())));
    // The string still held the refusal from above, so this also shows that success clears it.
    EXPECT_EQ(problem, QString());
    // The call itself created this folder, and it must be closed to others from the start to pass
    // the same check.
    EXPECT_EQ(modeOf(folder), mode_t(0700));
}

// Version 1 carries no token and version 2 must carry exactly one. Each accepted line is also
// built again from its message, so parser and writer have to agree byte for byte.
TEST(InstanceProtocol, OnlyTheVersionedLinesAreRequests)
{
    using instance_protocol::parseRequestLine;
    // Exactly at the limit and accepted; the list of refused lines holds the same token with one
    // more character.
    const QByteArray longest(instance_protocol::MaxTokenLength, 't');
    const QList<std::pair<QByteArray, InstanceMessage>> requests = {
        {"QUORVEL/1 pick\n", {InstanceRequest::Pick, {}}},
        {"QUORVEL/1 show\n", {InstanceRequest::Show, {}}},
        {"QUORVEL/2 pick 7f3a9c_TIME42\n", {InstanceRequest::Pick, "7f3a9c_TIME42"}},
        {"QUORVEL/2 show kwin-12\n", {InstanceRequest::Show, "kwin-12"}},
        {"QUORVEL/2 show " + longest + "\n", {InstanceRequest::Show, longest}},
    };
    for (const auto &[line, message] : requests) {
        EXPECT_EQ(parseRequestLine(line), message) << line.toStdString();
        EXPECT_EQ(instance_protocol::requestLine(message), line);
    }
    // Each line differs from a valid one in a single respect, such as a missing newline, a
    // trailing space, a wrong version or a control character. The literals are split after \x01
    // and \x7f because the "e" that follows is a hex digit and would be read as part of the
    // escape.
    const QList<QByteArray> others = {
        "pick\n", "QUORVEL/2 pick\n", "QUORVEL/1 pick", "QUORVEL/1 pick \n", "QUORVEL/1 PICK\n",
        "QUORVEL/1 pick\nQUORVEL/1 pick\n", "QUORVEL/1 pick token\n", "QUORVEL/3 pick token\n",
        "QUORVEL/2 open token\n", "QUORVEL/2 pick token more\n", "QUORVEL/2 pick token \n",
        "QUORVEL/2 pick tok\ten\n", "QUORVEL/2 pick tok\x01" "en\n", "QUORVEL/2 pick tok\x7f" "en\n",
        "QUORVEL/2 pick t\xc3\xa4ken\n", "QUORVEL/2 pick " + longest + "t\n", QByteArray(),
    };
    for (const QByteArray &line : others)
        EXPECT_FALSE(parseRequestLine(line)) << line.toStdString();
}

// A token that may not travel is left out: the request goes as version 1.
TEST(InstanceProtocol, ARequestWithATokenThatMayNotTravelIsSentWithout)
{
    // One token for each reason to leave it out: a space, a byte outside ASCII, a line break that
    // would end the request early, and one character too many.
    for (const QByteArray &token : {QByteArray("two words"), QByteArray("t\xc3\xa4ken"), QByteArray("line\nbreak"),
                                    QByteArray(instance_protocol::MaxTokenLength + 1, 't')})
        EXPECT_EQ(instance_protocol::requestLine({InstanceRequest::Pick, token}), "QUORVEL/1 pick\n")
            << token.toStdString();
}

TEST(InstanceProtocol, TheTokenOfTheStartComesFromTheLaunchersVariables)
{
    struct Case {
        const char *what;
        std::optional<QByteArray> xdgActivationToken;
        std::optional<QByteArray> desktopStartupId;
        QByteArray token;
    };
    // An empty variable counts as unset, so the X11 value is used in that row; when both are
    // filled, the Wayland one is taken.
    const QList<Case> cases = {
        {"none", std::nullopt, std::nullopt, {}},
        {"Wayland's", "a1b2c3", std::nullopt, "a1b2c3"},
        {"X11's", std::nullopt, "xterm-4711-host-0_TIME123", "xterm-4711-host-0_TIME123"},
        {"both: Wayland's wins", "a1b2c3", "xterm-4711-host-0_TIME123", "a1b2c3"},
        {"an empty one is none", "", "xterm-4711-host-0_TIME123", "xterm-4711-host-0_TIME123"},
        {"one that may not travel", "two words", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        // Both variables are set for every row, nullopt standing for an absent one, so a token in
        // the environment of the test run cannot leak in. They are restored at the end of each
        // round.
        const ScopedEnv wayland("XDG_ACTIVATION_TOKEN", c.xdgActivationToken);
        const ScopedEnv x11("DESKTOP_STARTUP_ID", c.desktopStartupId);
        EXPECT_EQ(launchActivationToken(), c.token) << c.what;
    }
}

// Gives each test its own folder, socket path and server. The server does not listen yet: tests
// call listen() themselves, after putting a file in its place where they need one.
class InstanceServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        socket = runtime.filePath(QStringLiteral("quorvel-test"));
        server.setHandler([this](const InstanceMessage &message) { taken << message; });
    }

    RuntimeFolder runtime;
    QString socket;
    InstanceServer server;
    QList<InstanceMessage> taken;
};

TEST_F(InstanceServerTest, TakesTheRequestsOfThisUserAndAnswers)
{
    // listen() returns the problem as text, so an empty string means success.
    ASSERT_EQ(server.listen(socket), QString());
    // Only the user may use the socket itself, too.
    EXPECT_EQ(socketFileProblem(socket, ::geteuid()), QString());

    EXPECT_EQ(ask(socket, InstanceRequest::Pick).outcome, AskResult::Outcome::Taken);
    EXPECT_EQ(ask(socket, InstanceRequest::Show).outcome, AskResult::Outcome::Taken);
    EXPECT_EQ(ask(socket, InstanceRequest::Show, "a1b2c3").outcome, AskResult::Outcome::Taken);
    // The asker may have its answer before the handler has run, so the test waits for all three
    // messages before comparing them.
    waitUntil([&] { return taken.size() == 3; }, AnswerMs);
    EXPECT_EQ(taken, (QList<InstanceMessage>{{InstanceRequest::Pick, {}},
                                             {InstanceRequest::Show, {}},
                                             {InstanceRequest::Show, "a1b2c3"}}));
}

TEST_F(InstanceServerTest, AnythingElseIsDroppedUnanswered)
{
    ASSERT_EQ(server.listen(socket), QString());
    // The lines fail in different ways: unknown request, missing token, control character, token
    // over the limit, and long runs of bytes with and without a line end.
    const QList<QByteArray> sent = {
        "QUORVEL/1 open /etc/passwd\n",
        "QUORVEL/2 pick\n",
        "QUORVEL/2 pick tok\x1b" "en\n",
        "QUORVEL/2 pick " + QByteArray(instance_protocol::MaxTokenLength + 1, 't') + "\n",
        QByteArray(4096, 'x'),
        QByteArray(4096, 'x') + "\n",
        // Half a line and then nothing: dropped after the read time-out.
        "QUORVEL/1 pi",
    };
    for (const QByteArray &bytes : sent)
        EXPECT_EQ(sendRaw(socket, bytes), QByteArray()) << bytes.left(40).toStdString();
    EXPECT_TRUE(taken.isEmpty());
    // The server still serves.
    EXPECT_EQ(ask(socket, InstanceRequest::Pick).outcome, AskResult::Outcome::Taken);
}

TEST_F(InstanceServerTest, ARequestOfAnotherUserIsDropped)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can ask as another user";
    ASSERT_EQ(server.listen(socket), QString());
    // Opened to everyone for this test alone, so that the other user's
    // request reaches the server at all.
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0777);
    ::chmod(QFile::encodeName(socket).constData(), 0777);
    // The result tells the steps apart: 1 for a failed connect, 2 for an incomplete send. Only
    // with 0 does the empty list below mean that the server refused the request, rather than that
    // it never got one.
    const int sent = runAsOrdinaryUser([&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(socket);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            return 1;
        const QByteArray line = instance_protocol::requestLine({InstanceRequest::Pick, {}});
        return ::send(fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL) == line.size() ? 0 : 2;
    });
    ASSERT_EQ(sent, 0);
    // Waits for something that must not happen, so a passing run spends the full 500 ms here while
    // the event loop gives the server time to handle the request.
    waitUntil([&] { return !taken.isEmpty(); }, 500);
    EXPECT_TRUE(taken.isEmpty());
}

TEST_F(InstanceServerTest, RequestsBeforeTheHandlerAreHandedOnInOrder)
{
    // A server of its own, since the fixture's has a handler from SetUp on.
    InstanceServer early;
    ASSERT_EQ(early.listen(socket), QString());
    EXPECT_EQ(ask(socket, InstanceRequest::Show).outcome, AskResult::Outcome::Taken);
    EXPECT_EQ(ask(socket, InstanceRequest::Pick).outcome, AskResult::Outcome::Taken);
    early.setHandler([this](const InstanceMessage &message) { taken << message; });
    // Compared without waiting, so setHandler() has to hand on the stored requests before it
    // returns, oldest first.
    EXPECT_EQ(taken, (QList<InstanceMessage>{{InstanceRequest::Show, {}}, {InstanceRequest::Pick, {}}}));
}

// A Quorvel of version 1, running since before an update, hangs up on a
// line of version 2: it is asked once more without the token.
TEST_F(InstanceServerTest, AQuorvelOfTheFirstVersionIsAskedWithoutTheToken)
{
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(socket);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::chmod(QFile::encodeName(socket).constData(), 0600);
    ASSERT_EQ(::listen(listening, 2), 0);
    auto served = std::async(std::launch::async, [listening] {
        QList<QByteArray> lines;
        // Serves one connection per round: the version 2 line is read and hung up on without an
        // answer, the version 1 line gets its "ok" and ends the loop.
        while (lines.isEmpty() || !lines.last().startsWith("QUORVEL/1 ")) {
            const int connection = ::accept(listening, nullptr, nullptr);
            char buffer[512];
            const ssize_t got = ::read(connection, buffer, sizeof buffer);
            // A failed read gives -1, which max turns into an empty line instead of a negative
            // length.
            lines << QByteArray(buffer, int(std::max<ssize_t>(got, 0)));
            if (lines.last().startsWith("QUORVEL/1 "))
                ::send(connection, "QUORVEL/1 ok\n", 13, MSG_NOSIGNAL);
            ::close(connection);
        }
        return lines;
    });

    EXPECT_EQ(askRunningInstance(socket, {InstanceRequest::Pick, "a1b2c3"}, AnswerMs).outcome,
              AskResult::Outcome::Taken);
    ASSERT_EQ(served.wait_for(std::chrono::milliseconds(AnswerMs)), std::future_status::ready);
    EXPECT_EQ(served.get(), (QList<QByteArray>{"QUORVEL/2 pick a1b2c3\n", "QUORVEL/1 pick\n"}));
    ::close(listening);
}

TEST_F(InstanceServerTest, ASocketFileLeftBehindIsReplacedALiveOneIsNot)
{
    // Without any file the answer is NoInstance, which a start must be able to tell from Failed.
    EXPECT_EQ(ask(socket, InstanceRequest::Pick).outcome, AskResult::Outcome::NoInstance);

    // What a Quorvel that crashed leaves: a socket file no one listens at.
    {
        // Closing a bound Unix socket does not remove its file, which leaves the same state as a
        // crash.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(socket);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::chmod(QFile::encodeName(socket).constData(), 0600);
        ::close(fd);
    }
    ASSERT_TRUE(QFileInfo::exists(socket));
    // A refused connection counts like a missing file, so a leftover does not keep a new instance
    // from starting.
    EXPECT_EQ(ask(socket, InstanceRequest::Pick).outcome, AskResult::Outcome::NoInstance);
    EXPECT_EQ(server.listen(socket), QString());
    EXPECT_EQ(ask(socket, InstanceRequest::Pick).outcome, AskResult::Outcome::Taken);

    InstanceServer second;
    const QString problem = second.listen(socket);
    EXPECT_TRUE(problem.contains(socket)) << problem.toStdString();
    // The failed attempt of the second server must not have removed or replaced the first one's
    // socket file.
    EXPECT_EQ(ask(socket, InstanceRequest::Pick).outcome, AskResult::Outcome::Taken);
}

TEST_F(InstanceServerTest, AFileThatIsNoSocketOfTheUserIsNeitherAskedNorReplaced)
{
    // Owner and mode are made right, so only the file type is wrong.
    QFile(socket).open(QIODevice::WriteOnly);
    ::chmod(QFile::encodeName(socket).constData(), 0600);
    const AskResult asked = ask(socket, InstanceRequest::Pick);
    // Failed and not NoInstance: something is at the path, but nothing that may be asked.
    EXPECT_EQ(asked.outcome, AskResult::Outcome::Failed);
    EXPECT_TRUE(asked.problem.contains(socket)) << asked.problem.toStdString();
    EXPECT_FALSE(server.listen(socket).isEmpty());
    // isFile() is false for a socket, so this shows that listen() left the plain file in place.
    EXPECT_TRUE(QFileInfo(socket).isFile());
}

} // namespace
