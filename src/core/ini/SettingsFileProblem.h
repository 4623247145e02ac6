#pragma once

#include <QString>
#include <QtGlobal>

// Why a settings or language file cannot be used, told before anything is
// read from it: at start, where a file that cannot be read must not pass
// for an empty one.
class SettingsFileProblem {
public:
    enum Kind {
        None,
        Missing,
        Folder,
        NotRegular,  // a FIFO, a device or a socket
        LinkLoop,    // symbolic links that never reach a file
        TooLarge,    // over the settings engine's limit
        NoPermission,
        NulByte,     // not a text file; offset() tells where the first one is
    };

    constexpr SettingsFileProblem(Kind kind = None, qint64 offset = -1) : m_kind(kind), m_offset(offset) {}

    Kind kind() const { return m_kind; }
    qint64 offset() const { return m_offset; }

    friend bool operator==(const SettingsFileProblem &, const SettingsFileProblem &) = default;

private:
    Kind m_kind;
    qint64 m_offset;
};

SettingsFileProblem settingsFileProblem(const QString &file);

// The reason as the end of a sentence about the file: "is a folder, not a file".
QString describeSettingsFileProblem(SettingsFileProblem problem);
