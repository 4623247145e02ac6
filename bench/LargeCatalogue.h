#pragma once

// The settings file of a large catalogue: 1,000 development types of 100
// entries each, about 4 MB; and the floor of every change to such a file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

inline constexpr int devTypeCount = 1000;
inline constexpr int EntryCount = 100;

inline QByteArray devTypeName(int k)
{
    return "Development type " + QByteArray::number(k).rightJustified(4, '0');
}

// The settings file of a catalogue of devTypes development types of
// entries entries each; the large one by default.
inline QByteArray settingsBytes(int devTypes = devTypeCount, int entries = EntryCount)
{
    QByteArray bytes = "[Options]\r\nTemplateDir=Template\\\r\n\r\n[DevTypes]\r\nNumber="
        + QByteArray::number(devTypes) + "\r\nStandard=1\r\n";
    // Stored in another order than the list shows them.
    for (int k = 1; k <= devTypes; ++k)
        bytes += "DevType" + QByteArray::number(k) + "=" + devTypeName(devTypes + 1 - k) + "\r\n";
    for (int k = 1; k <= devTypes; ++k) {
        bytes += "\r\n[" + devTypeName(k) + "]\r\nNumber=" + QByteArray::number(entries) + "\r\nComment=Entries of type "
            + QByteArray::number(k) + "\r\n";
        for (int r = 1; r <= entries; ++r)
            bytes += "Template" + QByteArray::number(r) + "=Entry " + QByteArray::number(r) + "#type"
                + QByteArray::number(k) + "/entry" + QByteArray::number(r) + ".txt\r\n";
    }
    return bytes;
}

// The bytes written once to a new file, flushed to disk and renamed over
// target, as a safe save does at the least.
inline void replaceDurably(const QByteArray &target, const QByteArray &bytes)
{
    const QByteArray temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0
        || ::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0)
        std::abort();
}

// The large catalogue's settings file, in a folder of its own.
struct LargeCatalogueFile {
    QTemporaryDir folder;
    QString ini = folder.filePath(QStringLiteral("quorvel.ini"));

    LargeCatalogueFile()
    {
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly) || file.write(settingsBytes()) < 0)
            std::abort();
    }
};
