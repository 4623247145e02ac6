/*
 * Keeps the portal's restore token in a file under the user's state folder, or in memory when that
 * folder is unfit. RestoreTokenStore asks fileUsable before it touches the file; once m_inMemory
 * is set, that store stays with memory. The functions that read and write the file check the
 * folder again themselves.
 */
#include "platform/portal/RestoreToken.h"

#include "core/text/AtomicFileReplace.h"
#include "core/text/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDebug>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A token is a short printable string; anything longer is no token.
constexpr qsizetype LongestToken = 4096;

QString folderOf(const QString &path)
{
    // The path is made absolute without resolving links, so tokenFolderProblem can still see that
    // the folder is one.
    return QFileInfo(path).absolutePath();
}

// Makes the folder for the user alone, with the folders above it as usual.
bool makeFolder(const QString &folder)
{
    QDir().mkpath(QFileInfo(folder).absolutePath());
    // A folder already there counts as success here, whatever its owner or mode; keepRestoreToken
    // checks it afterwards.
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST;
}

} // namespace

QString restoreTokenPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // Covers an unset variable too, since an empty path is not absolute.
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QLatin1String("/.local/state");
    return state + QLatin1String("/quorvel/remote-desktop-token");
}

QString tokenFolderProblem(const QString &path)
{
    const QString folder = folderOf(path);
    struct stat info {};
    // A missing folder is no problem, as keepRestoreToken creates it.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return {};
    QString why;
    // The first match gives the reason, so mode 0770 is reported as writable by others and 0750 as
    // open to their looks.
    if (S_ISLNK(info.st_mode))
        why = QStringLiteral("it is a link to another folder");
    else if (!S_ISDIR(info.st_mode))
        why = QStringLiteral("it is not a folder");
    else if (info.st_uid != ::geteuid())
        why = QStringLiteral("it belongs to another user");
    else if (info.st_mode & (S_IWGRP | S_IWOTH))
        why = QStringLiteral("other users may write in it");
    else if (info.st_mode & (S_IRWXG | S_IRWXO))
        why = QStringLiteral("other users may look into it");
    else
        return {};
    return QStringLiteral("'%1' is not used for the remote-desktop token: %2.").arg(folder, why);
}

QString readRestoreToken(const QString &path)
{
    if (!tokenFolderProblem(path).isEmpty())
        return {};
    // O_NOFOLLOW refuses a link in place of the file, and O_NONBLOCK keeps a pipe from blocking
    // the open. The type is then checked on the open descriptor, so it holds for the very file
    // that is read.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    QByteArray token(LongestToken, Qt::Uninitialized);
    ssize_t got = 0;
    do
        got = ::read(file.get(), token.data(), size_t(token.size()));
    while (got < 0 && errno == EINTR);
    // A failed read returns -1 and becomes length 0, which gives an empty token.
    token.truncate(std::max<ssize_t>(got, 0));
    return QString::fromUtf8(token).trimmed();
}

bool keepRestoreToken(const QString &path, const QString &token)
{
    if (!tokenFolderProblem(path).isEmpty())
        return false;
    const QByteArray file = QFile::encodeName(path);
    // An empty token means there is none to keep: the file is removed, and one already missing is
    // just as good.
    if (token.isEmpty())
        return ::unlink(file.constData()) == 0 || errno == ENOENT;
    // Made for the user alone; one made meanwhile by another is looked at again.
    if (!makeFolder(folderOf(path)) || !tokenFolderProblem(path).isEmpty())
        return false;
    const FileAttributes ownerOnly{S_IRUSR | S_IWUSR, ::geteuid(), ::getegid()};
    return replaceFileAtomically(file, token.toUtf8() + '\n', &ownerOnly).has_value();
}

QString RestoreTokenStore::read()
{
    // The dereference relies on fileUsable, which has set m_inMemory whenever it returns false.
    return fileUsable() ? readRestoreToken(m_path) : *m_inMemory;
}

// When writing fails, the second fileUsable looks at the folder again; if it has become unfit,
// this call switches to memory and the token is stored there.
void RestoreTokenStore::keep(const QString &token)
{
    // A folder made unfit by another user meanwhile refuses the file too.
    if (!fileUsable() || (!keepRestoreToken(m_path, token) && !fileUsable()))
        m_inMemory = token;
}

bool RestoreTokenStore::fileUsable()
{
    if (m_inMemory)
        return false;
    const QString problem = tokenFolderProblem(m_path);
    if (problem.isEmpty())
        return true;
    qWarning().noquote() << problem << "The token is kept for this run only.";
    // An empty but present value is the switch to memory; it also ensures that the warning appears
    // once per store.
    m_inMemory = QString();
    return false;
}
