#pragma once

#include <QString>

#include <optional>

// The remote-desktop portal's restore token lets this program type into
// other windows without the user being asked again, so it is a capability:
// it lives in a file of the user's alone, written whole or not at all, never
// in the settings file (users share that between machines) and never in a
// log.

// $XDG_STATE_HOME/quorvel/remote-desktop-token, else under ~/.local/state.
QString restoreTokenPath();

// Why the folder of the token file must not hold the token: it is no folder
// of the user's own (a link, say), or other users may use it. Empty when it
// is fit, or missing (it is made for the user alone when the token is kept).
QString tokenFolderProblem(const QString &path);

// The token kept in the file; empty when there is none, when the file is
// not a regular file of its own (no link is followed, nothing waited for)
// or when its folder has a problem.
QString readRestoreToken(const QString &path);
// Keeps the token in the file (mode 0600; its folder, when made, 0700), or
// removes the file for an empty token. False when that failed or the
// folder has a problem.
bool keepRestoreToken(const QString &path, const QString &token);

// Where the portal keyboard keeps its token: the file, read each time so
// that another running Quorvel's newer token is used; while the file's
// folder has a problem, this run's memory, with a warning naming the folder
// once.
class RestoreTokenStore {
public:
    explicit RestoreTokenStore(QString path) : m_path(std::move(path)) {}

    QString read();
    void keep(const QString &token);

private:
    // Whether the file may be used; warns when it first may not.
    bool fileUsable();

    QString m_path;
    // Set once the folder was refused.
    std::optional<QString> m_inMemory;
};
