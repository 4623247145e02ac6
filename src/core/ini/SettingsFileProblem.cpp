/*
 * Finds the reason a settings file cannot be used, in steps where the first failure decides:
 * opening it, its type and size, and last a search for a NUL byte through IniStore. Content is
 * therefore looked at only in a regular file within the size limit. The result carries an offset
 * only for a NUL byte, and describeSettingsFileProblem puts it into words.
 */
#include "core/ini/SettingsFileProblem.h"

#include "core/text/FileDescriptor.h"
#include "core/ini/IniDisk.h"
#include "core/ini/IniFile.h"
#include "core/text/TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

SettingsFileProblem settingsFileProblem(const QString &file)
{
    const QByteArray path = localFileName(file);
    if (path.isEmpty())
        return SettingsFileProblem::Missing;
    // O_NONBLOCK: a FIFO in the file's place must not hang the program.
    const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (fd.get() < 0) {
        // errno is read here before the stat calls below can overwrite it.
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return SettingsFileProblem::Missing;
        case ELOOP:
            return SettingsFileProblem::LinkLoop;
        case EISDIR:
            return SettingsFileProblem::Folder;
        default:
            // A folder we may not look into, or a file we may not read; the
            // file type decides before the permission where it can be seen.
            if (::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                return SettingsFileProblem::Folder;
            // A socket ends up here, for example: open fails on it with ENXIO, but stat still
            // tells its type.
            if (::stat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode))
                return SettingsFileProblem::NotRegular;
            return SettingsFileProblem::NoPermission;
        }
    }
    // Asks the open descriptor, not the path, so that type and size belong to the file that was
    // opened even if the name is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0)
        return SettingsFileProblem::NoPermission;
    // Opening a folder for reading succeeds on Linux, so a readable one is recognised only here.
    if (S_ISDIR(info.st_mode))
        return SettingsFileProblem::Folder;
    if (!S_ISREG(info.st_mode))
        return SettingsFileProblem::NotRegular;
    // A file of exactly the maximum size still passes.
    if (info.st_size > MaxSettingsFileSize)
        return SettingsFileProblem::TooLarge;
    // Read through the settings engine, which keeps what it read for the
    // reads that follow.
    if (const std::optional<qsizetype> nul = IniStore::nulByteOffset(file))
        return {SettingsFileProblem::NulByte, *nul};
    return SettingsFileProblem::None;
}

QString describeSettingsFileProblem(SettingsFileProblem problem)
{
    switch (problem.kind()) {
    case SettingsFileProblem::None:
        return QStringLiteral("can be read");
    case SettingsFileProblem::Missing:
        return QStringLiteral("was not found");
    case SettingsFileProblem::Folder:
        return QStringLiteral("is a folder, not a file");
    case SettingsFileProblem::NotRegular:
        return QStringLiteral("is not a regular file (it is a FIFO, a device or a socket)");
    case SettingsFileProblem::LinkLoop:
        return QStringLiteral("is a symbolic link that never reaches a file (the links form a loop)");
    case SettingsFileProblem::TooLarge:
        return QStringLiteral("is too large: settings and language files may hold at most %1 MB")
            .arg(MaxSettingsFileSize / (1024 * 1024));
    case SettingsFileProblem::NoPermission:
        return QStringLiteral("cannot be read: permission denied");
    case SettingsFileProblem::NulByte:
        return QStringLiteral("holds a NUL byte at offset %1, so it is no text file").arg(problem.offset());
    }
    // Reached only with a value outside the enum, since each kind returns above.
    return {};
}
