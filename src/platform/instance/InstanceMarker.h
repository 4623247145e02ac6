#pragma once

#include <QString>

// Marks a running Quorvel: a lock file named QUORVEL, locked with flock and
// held while the object lives. Another instance runs alongside: its marker
// simply does not get the lock, and start-up goes on. A lock file of another
// name marks the Quorvel of one catalogue.
class InstanceMarker {
public:
    // The marker in defaultFolder().
    InstanceMarker();
    // The marker in the given folder.
    explicit InstanceMarker(const QString &folder, const QString &fileName = QStringLiteral("QUORVEL"));
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker &) = delete;
    InstanceMarker &operator=(const InstanceMarker &) = delete;

    // True when this marker holds the lock, that is no other instance did.
    bool isHeld() const { return m_fd >= 0; }
    // True when another marker held the lock; false when the lock file
    // could not be opened at all.
    bool foundHeld() const { return m_foundHeld; }
    QString path() const { return m_path; }

    // True once a marker of this process found the lock held: another
    // Quorvel was running when this one started.
    static bool anotherInstanceRuns();

    // $XDG_RUNTIME_DIR, else the temporary folder.
    static QString defaultFolder();

private:
    QString m_path;
    int m_fd = -1;
    bool m_foundHeld = false;
};
