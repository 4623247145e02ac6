/*
 * Gives a user a writable catalogue folder: works out its path, fills it from the sample data and
 * makes it the current folder of the whole process. The helpers report failure by throwing
 * FileError, which enterUserFolder catches and returns as text. Whether set-up is still needed
 * rests on the settings file alone.
 */
#include "app/UserFolder.h"

#include "catalogue/Options.h"
#include "core/text/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw FileError(text.toStdString());
}

void copySampleFile(const QString &source, const QString &target)
{
    // Samples may lie in subfolders, which the target needs before the copy.
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("The folder '%1' could not be created.").arg(folder));
    QFile sample(source);
    // QFile::copy never replaces an existing file and writes through a
    // temporary file, so a failed copy leaves no half file behind.
    if (!sample.copy(target))
        fail(QStringLiteral("The file '%1' could not be copied to '%2': %3").arg(source, target, sample.errorString()));
    // The user's copy must be writable even where the installed one is not.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

QString userFolderPath(const QString &xdgDataHome, const QString &home)
{
    // An empty or relative value fails this test: "data" with home "/home/u" gives
    // "/home/u/.local/share/quorvel".
    const QString dataHome = QDir::isAbsolutePath(xdgDataHome) ? xdgDataHome : home + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/quorvel"));
}

QString userFolderPath()
{
    return userFolderPath(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

QString sampleDataFolder(const QString &programFolder)
{
    return QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(QUORVEL_SAMPLE_DATA_FROM_PROGRAM));
}

void prepareUserFolder(const QString &folder, const QString &sampleData)
{
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("The folder '%1' could not be created.").arg(folder));
    // With the settings file there, nothing more is copied, so a sample the user has deleted stays
    // deleted.
    if (QFileInfo::exists(QDir(folder).filePath(SettingsFileName)))
        return;
    // Tested only now, so that a folder already set up works without the sample data.
    if (!QFileInfo(sampleData).isDir())
        fail(QStringLiteral("The sample data folder '%1' was not found, so '%2' cannot be set up.").arg(sampleData, folder));

    const QDir samples(sampleData);
    // A build's sample data folder links to the source tree's folders.
    QDirIterator it(sampleData, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(folder).filePath(samples.relativeFilePath(source));
        // exists() follows links and is false for a dangling one; the second test leaves such a
        // link alone too.
        if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink())
            copySampleFile(source, target);
    }
}

QString enterUserFolder(const QString &programFolder)
{
    const QString folder = userFolderPath();
    try {
        prepareUserFolder(folder, sampleDataFolder(programFolder));
    } catch (const FileError &error) {
        // fail() stored the text as UTF-8, so it is read back as that.
        return QString::fromUtf8(error.what());
    }
    if (!QDir::setCurrent(folder))
        return QStringLiteral("The folder '%1' could not be made the current folder.").arg(folder);
    return {};
}

QString userFolderHint()
{
    return QStringLiteral("Started with --user-folder, Quorvel works on your own catalogue in \"%1\", which it "
                          "sets up from the sample catalogue on first use.")
        .arg(userFolderPath());
}
