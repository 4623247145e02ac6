#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// The command-line requests that print from the catalogue without a window
// or a display: --print NAME.ROW and --list.

struct CommandOutput {
    QByteArray standardOutput; // UTF-8
    QByteArray standardError;  // UTF-8
    int exitStatus = 0;
};

// Exit statuses besides 0: the entry or its template cannot be had, or the
// output cannot be written; the settings file (or the user's folder) cannot
// be used.
inline constexpr int EntryProblemExitStatus = 1;
inline constexpr int OutputProblemExitStatus = 1;
inline constexpr int SettingsProblemExitStatus = 2;

// Both work on the settings file quorvel.ini of the current folder.
// The filled-in template of the entry named as AutoCopy names one.
CommandOutput printEntry(const QString &entryName);
// One line per entry: development type, row, type and file, tab-separated,
// each written as listField writes it. Given a stream, the lines go there as
// they are made, and the result tells only what went wrong.
CommandOutput listEntries(std::FILE *stream = nullptr);
// A field of a --list line: a tab, a line break and a backslash written as
// \t, \n, \r and \\, so that each entry stays one line of four fields.
QString listField(const QString &text);

// Writes the output to the two streams and gives the exit status. Output
// that out cannot take in full (a full disk, a closed stream) is told on err
// and gives OutputProblemExitStatus unless the status tells a problem already.
int writeCommandOutput(const CommandOutput &output, std::FILE *out, std::FILE *err);

// Sets up the user's folder (from the sample data next to the program) and
// makes it the current folder; false with the problem in output otherwise.
bool enterUserFolderQuietly(const QString &programFolder, CommandOutput &output);
