#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder that is the current folder while the object lives.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const;
    // Writes bytes exactly as given (creating folders on the way) and returns the path.
    QString write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    // Copies a file of the project's data/ folder in.
    QString copyFromData(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Paths in the project's source folder (data/, fixtures) and build folder
// (the built program, screenshots).
QString sourcePath(const QString &relative);
QString binaryPath(const QString &relative);
