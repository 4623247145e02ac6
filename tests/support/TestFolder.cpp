/*
 * Makes a temporary folder the current one, so relative file names in the code under test resolve
 * inside it. The current folder belongs to the whole process, so nested objects must end in
 * reverse order. Failed file operations throw, which ends the test at its setup.
 */
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

TestFolder::TestFolder() : m_previous(QDir::currentPath())
{
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path()))
        throw std::runtime_error("cannot make a temporary test folder");
}

TestFolder::~TestFolder()
{
    // Members are destroyed after this body, so the process has left the folder by the time m_dir
    // removes it.
    QDir::setCurrent(m_previous);
}

QString TestFolder::filePath(const QString &name) const
{
    return m_dir.filePath(name);
}

QString TestFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure too, so no test runs on a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
    return path;
}

QByteArray TestFolder::read(const QString &name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test file " + name.toStdString());
    return file.readAll();
}

QString TestFolder::copyFromData(const QString &name) const
{
    QFile source(sourcePath(QStringLiteral("data/") + name));
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("no data file " + name.toStdString());
    return write(name, source.readAll());
}

QString sourcePath(const QString &relative)
{
    return QDir(QStringLiteral(QUORVEL_SOURCE_DIR)).filePath(relative);
}

QString binaryPath(const QString &relative)
{
    return QDir(QStringLiteral(QUORVEL_BINARY_DIR)).filePath(relative);
}
