#pragma once

#include <QByteArray>
#include <QString>

// The command-line requests that print from the catalogue without a window
// or a display: --print NAME.ROW and --list.

struct CommandOutput {
    QByteArray standardOutput; // UTF-8
    QByteArray standardError;  // UTF-8
    int exitStatus = 0;
};

// Exit statuses besides 0: the entry or its template cannot be had; the
// settings file (or the user's folder) cannot be used.
inline constexpr int EntryProblemExitStatus = 1;
inline constexpr int SettingsProblemExitStatus = 2;

// Both work on the settings file quorvel.ini of the current folder.
// The filled-in template of the entry named as AutoCopy names one.
CommandOutput printEntry(const QString &entryName);
// One line per entry: development type, row, type and file, tab-separated.
CommandOutput listEntries();

// Sets up the user's folder (from the sample data next to the program) and
// makes it the current folder; false with the problem in output otherwise.
bool enterUserFolderQuietly(const QString &programFolder, CommandOutput &output);
