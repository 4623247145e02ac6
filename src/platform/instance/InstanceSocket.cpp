/*
 * Works out where the socket for a user and a settings file lies, checks that others cannot use
 * it, and asks the instance listening there to show a window or the picker. Checks report a
 * problem as text, and an empty text means no objection. A question runs from askRunningInstance
 * through sendRequest, where connectTo checks the socket and its listener before a byte is sent,
 * and readLine then waits for the answer. The request and answer lines are built and parsed in
 * instance_protocol, so both sides must share its exact bytes.
 */
#include "platform/instance/InstanceSocket.h"

#include "core/text/FileDescriptor.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray VersionOne = "QUORVEL/1";
const QByteArray VersionTwo = "QUORVEL/2";

// Group and others: read, write, search.
constexpr mode_t OtherUsersAccess = S_IRWXG | S_IRWXO;

// Drops the file type bits and pads to four octal digits: a folder with st_mode 040750 is shown as
// 0750.
QString modeText(mode_t mode)
{
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

// The common checks of the folder and the socket: owner and access.
QString ownershipProblem(const QString &what, const QString &path, const struct stat &status, uid_t user)
{
    if (status.st_uid != user)
        return QStringLiteral("The %1 '%2' belongs to another user (uid %3), so Quorvel does not use it.")
            .arg(what, path, QString::number(status.st_uid));
    // One bit for the group or others is enough to refuse: 0750 leaves 0050 under the mask, while
    // 0700 leaves nothing and passes.
    if (status.st_mode & OtherUsersAccess)
        return QStringLiteral("The %1 '%2' may be used by other users (mode %3), so Quorvel does not use it.")
            .arg(what, path, modeText(status.st_mode));
    return {};
}

AskResult failed(const QString &problem)
{
    return {AskResult::Outcome::Failed, problem};
}

QString systemError(const QString &what, const QString &socket)
{
    // Takes its reason from errno, so it must run before another system call can overwrite it.
    return QStringLiteral("%1 '%2' failed: %3").arg(what, socket, QString::fromLocal8Bit(std::strerror(errno)));
}

// Reads up to and with the first line break, waiting until the deadline.
QByteArray readLine(int fd, const QDeadlineTimer &deadline)
{
    QByteArray line;
    // The size is tested before a read, so a line of 256 bytes may still grow by one full buffer,
    // to 512 at most. Whatever came before a timeout, error or hang-up is returned as it is; the
    // caller has to check that it is complete.
    while (!line.endsWith('\n') && line.size() <= instance_protocol::MaxLineLength) {
        pollfd wanted{fd, POLLIN, 0};
        // The remaining time is worked out anew each round, so the deadline covers the whole line
        // and a peer sending single bytes cannot stretch it.
        const int ready = ::poll(&wanted, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero means the time is up. A hang-up is no timeout: it makes poll return, and the read
        // below then yields 0.
        if (ready <= 0)
            break;
        char buffer[instance_protocol::MaxLineLength];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        line.append(buffer, got);
    }
    return line;
}

} // namespace

QByteArray launchActivationToken()
{
    for (const char *name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const QByteArray token = qgetenv(name);
        // The first variable with a value decides: if its token may not travel, the result is
        // empty and the second name is not tried.
        if (!token.isEmpty())
            return instance_protocol::isValidActivationToken(token) ? token : QByteArray();
    }
    return {};
}

QString instanceSocketFolder(QString *problem)
{
    const uid_t user = ::geteuid();
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative path would depend on the working directory, and two starts could then look in
    // different places, so it counts as unset.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        // The uid keeps users of one temporary folder apart. The result of mkdir is not needed,
        // since a folder that could not be made fails the lstat in socketFolderProblem.
        folder = QDir(QDir::tempPath()).filePath(QStringLiteral("quorvel-%1").arg(user));
        // An existing folder is checked below like any other.
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
    }
    *problem = socketFolderProblem(folder, user);
    return problem->isEmpty() ? folder : QString();
}

QString canonicalSettingsPath(const QString &settingsFile)
{
    // Only an existing path can be resolved, so the loop climbs to the nearest existing ancestor
    // and remembers the names it leaves. With /home/a/link pointing to /data and nothing below it,
    // /home/a/link/new/s.ini leaves "new" and "s.ini", and the result is /data/new/s.ini.
    QString existing = QDir::cleanPath(QDir::current().absoluteFilePath(settingsFile));
    QStringList missing;
    while (!QFileInfo::exists(existing) && !QDir(existing).isRoot()) {
        // Prepending keeps the names in order from the top down, as they are joined again below.
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).absolutePath();
    }
    QString path = QFileInfo(existing).canonicalFilePath();
    if (path.isEmpty())
        path = existing;
    for (const QString &name : missing)
        path = QDir(path).filePath(name);
    return path;
}

QString instanceSocketName(uid_t user, const QString &settingsFile)
{
    // The name takes 16 of the 64 hex digits, which keeps the socket path short. Any change to the
    // hash or its input gives another name, and a start would no longer find an instance using the
    // old one.
    const QByteArray hash =
        QCryptographicHash::hash(canonicalSettingsPath(settingsFile).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("quorvel-%1-%2").arg(user).arg(QString::fromLatin1(hash.left(16)));
}

QString socketFolderProblem(const QString &folder, uid_t user)
{
    struct stat status {};
    // lstat does not follow a link, so a link to a fit folder fails the folder test below.
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return QStringLiteral("The socket folder '%1' cannot be used: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("The socket folder '%1' is not a folder, so Quorvel does not use it.").arg(folder);
    return ownershipProblem(QStringLiteral("socket folder"), folder, status, user);
}

QString socketFileProblem(const QString &socket, uid_t user)
{
    struct stat status {};
    // A file that cannot be examined is no problem here; connecting to it then gives the actual
    // reason.
    if (::lstat(QFile::encodeName(socket).constData(), &status) != 0)
        return {};
    if (!S_ISSOCK(status.st_mode))
        return QStringLiteral("'%1' is not a socket, so Quorvel does not use it.").arg(socket);
    return ownershipProblem(QStringLiteral("socket"), socket, status, user);
}

namespace instance_protocol {

namespace {

QByteArray wordOf(InstanceRequest request)
{
    return request == InstanceRequest::Pick ? "pick" : "show";
}

std::optional<InstanceRequest> requestOf(const QByteArray &word)
{
    // Matching through wordOf keeps the words in one place. A new request needs an entry in this
    // list and a word of its own in wordOf, which gives "show" for everything but Pick.
    for (const InstanceRequest request : {InstanceRequest::Pick, InstanceRequest::Show}) {
        if (word == wordOf(request))
            return request;
    }
    return std::nullopt;
}

} // namespace

bool isValidActivationToken(const QByteArray &token)
{
    // Bytes above 127 fail whether char is signed or not: as negative values they are below the
    // blank, as positive ones above '~'.
    return !token.isEmpty() && token.size() <= MaxTokenLength
        && std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c <= '~'; });
}

QByteArray requestLine(const InstanceMessage &message)
{
    // An unfit token is dropped and the request still goes out. The longest line of version 2 has
    // 9 + 1 + 4 + 1 + 200 + 1 = 216 bytes, within MaxLineLength.
    if (!isValidActivationToken(message.activationToken))
        return VersionOne + ' ' + wordOf(message.request) + '\n';
    return VersionTwo + ' ' + wordOf(message.request) + ' ' + message.activationToken + '\n';
}

std::optional<InstanceMessage> parseRequestLine(const QByteArray &line)
{
    if (!line.endsWith('\n'))
        return std::nullopt;
    // Splitting keeps empty fields, so a doubled blank shifts the request word and the line is
    // refused.
    const QList<QByteArray> fields = line.chopped(1).split(' ');
    // value(1) is empty when there is no second field, and no request matches an empty word.
    const std::optional<InstanceRequest> request = requestOf(fields.value(1));
    if (!request)
        return std::nullopt;
    if (fields.size() == 2 && fields[0] == VersionOne)
        return InstanceMessage{*request, {}};
    if (fields.size() == 3 && fields[0] == VersionTwo && isValidActivationToken(fields[2]))
        return InstanceMessage{*request, fields[2]};
    return std::nullopt;
}

QByteArray answerLine()
{
    return VersionOne + " ok\n";
}

} // namespace instance_protocol

namespace {

// Connects to the socket; the descriptor, or -1 with the outcome that tells why not.
int connectTo(const QString &socket, AskResult *refused)
{
    const QByteArray path = QFile::encodeName(socket);
    const uid_t user = ::geteuid();
    if (const QString problem = socketFileProblem(socket, user); !problem.isEmpty()) {
        *refused = failed(problem);
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte must remain for the closing zero, which the zeroed address supplies; hence a path
    // of exactly the array's size is refused too.
    if (size_t(path.size()) >= sizeof address.sun_path) {
        *refused = failed(QStringLiteral("The socket path '%1' is too long for a socket.").arg(socket));
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *refused = failed(systemError(QStringLiteral("Opening a socket for"), socket));
        return -1;
    }
    // A missing file, or one left behind with nobody listening, means that no instance runs; other
    // errors are failures. The error text is made before close, which may change errno.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        *refused = errno == ENOENT || errno == ECONNREFUSED
            ? AskResult{AskResult::Outcome::NoInstance, {}}
            : failed(systemError(QStringLiteral("Connecting to"), socket));
        ::close(fd);
        return -1;
    }
    // The folder is private, but who listens is checked all the same.
    ucred peer{};
    socklen_t peerSize = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) != 0 || peer.uid != user) {
        *refused =
            failed(QStringLiteral("The socket '%1' is served by another user, so Quorvel does not use it.").arg(socket));
        ::close(fd);
        return -1;
    }
    // The caller now owns the descriptor; the failing paths above have closed theirs.
    return fd;
}

} // namespace

bool instanceListens(const QString &socket)
{
    // The reason is dropped, so false stands for an unusable socket as well as for nobody
    // listening. The listener sees a real connection without a request.
    AskResult refused{};
    const FileDescriptor fd(connectTo(socket, &refused));
    return fd.get() >= 0;
}

namespace {

// One request line sent and its answer awaited.
AskResult sendRequest(const QString &socket, const QByteArray &line, const QDeadlineTimer &deadline)
{
    AskResult refused{};
    const FileDescriptor fd(connectTo(socket, &refused));
    if (fd.get() < 0)
        return refused;
    // With MSG_NOSIGNAL a peer that has hung up gives an error here instead of a SIGPIPE that
    // would end the program.
    if (::send(fd.get(), line.constData(), size_t(line.size()), MSG_NOSIGNAL) != line.size())
        return failed(systemError(QStringLiteral("Writing to"), socket));
    if (readLine(fd.get(), deadline) != instance_protocol::answerLine())
        return failed(QStringLiteral("The Quorvel at the socket '%1' did not answer.").arg(socket));
    return {AskResult::Outcome::Taken, {}};
}

} // namespace

AskResult askRunningInstance(const QString &socket, const InstanceMessage &message, int timeoutMs)
{
    // Both attempts share this deadline: if the first uses 300 of 1000 ms, the second has 700 left
    // to wait for its answer.
    const QDeadlineTimer deadline(timeoutMs);
    const QByteArray line = instance_protocol::requestLine(message);
    const AskResult asked = sendRequest(socket, line, deadline);
    // A Quorvel of version 1 hangs up at once on a line of version 2; one
    // that is slow to answer has used up the time.
    if (asked.outcome != AskResult::Outcome::Failed || line.startsWith(VersionOne) || deadline.hasExpired())
        return asked;
    // An empty token makes requestLine fall back to version 1, and sendRequest opens a new
    // connection for it.
    return sendRequest(socket, instance_protocol::requestLine({message.request, {}}), deadline);
}
