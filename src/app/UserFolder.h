#pragma once

#include <QString>

// The user's own folder and its first set-up from the sample data that
// ships with the program.

// $XDG_DATA_HOME/quorvel, or home/.local/share/quorvel when XDG_DATA_HOME is
// unset, empty or not an absolute path.
QString userFolderPath(const QString &xdgDataHome, const QString &home);

// The same for this process's environment.
QString userFolderPath();

// The sample data of the program whose executable lies in programFolder:
// its share/quorvel folder, found at the same place relative to the program
// in an installed copy and in a build.
QString sampleDataFolder(const QString &programFolder);

// Creates the folder if it is missing and, while it holds no quorvel.ini,
// copies every file of the sample data that it does not hold yet. A file
// already there is never touched. Throws FileError naming the folder or
// file and the problem when any of this fails.
void prepareUserFolder(const QString &folder, const QString &sampleData);

// Sets up the user's folder (see prepareUserFolder) from the sample data of
// the program in programFolder and makes it the current folder. The problem,
// naming the folder or file, when that fails; empty when it worked.
QString enterUserFolder(const QString &programFolder);

// What to tell a user who started Quorvel in a folder without a settings
// file: --user-folder starts it on the user's own catalogue.
QString userFolderHint();
