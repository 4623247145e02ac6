#pragma once

#include <QString>

// Why a settings or language file cannot be used, told before anything is
// read from it: at start, where a file that cannot be read must not pass
// for an empty one.
enum class SettingsFileProblem {
    None,
    Missing,
    Folder,
    NotRegular,  // a FIFO, a device or a socket
    LinkLoop,    // symbolic links that never reach a file
    TooLarge,    // over the settings engine's limit
    NoPermission,
};

SettingsFileProblem settingsFileProblem(const QString &file);

// The reason as the end of a sentence about the file: "is a folder, not a file".
QString describeSettingsFileProblem(SettingsFileProblem problem);
