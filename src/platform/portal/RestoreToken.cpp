#include "platform/portal/RestoreToken.h"

#include "core/text/AtomicFileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A token is a short printable string; anything longer is no token.
constexpr qint64 LongestToken = 4096;

} // namespace

QString restoreTokenPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QLatin1String("/.local/state");
    return state + QLatin1String("/quorvel/remote-desktop-token");
}

QString readRestoreToken(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(LongestToken)).trimmed();
}

bool keepRestoreToken(const QString &path, const QString &token)
{
    if (token.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // Made for the user alone; a folder that is there already stays as it is.
    if (!QDir().exists(QString::fromLocal8Bit(folder))) {
        const QByteArray parent = QFile::encodeName(QFileInfo(QString::fromLocal8Bit(folder)).absolutePath());
        QDir().mkpath(QString::fromLocal8Bit(parent));
        if (::mkdir(folder.constData(), 0700) != 0)
            return false;
    }
    const FileAttributes ownerOnly{S_IRUSR | S_IWUSR, ::getuid(), ::getgid()};
    return replaceFileAtomically(QFile::encodeName(path), token.toUtf8() + '\n', &ownerOnly).has_value();
}
