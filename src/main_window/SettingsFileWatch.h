#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

// Tells when the settings or language file changed on disk, once a burst of
// changes (an editor's save, a sync tool's write) has settled. A file
// replaced by rename drops out of QFileSystemWatcher, so each change puts
// its name back.
class SettingsFileWatch : public QObject {
    Q_OBJECT
public:
    explicit SettingsFileWatch(QObject *parent = nullptr);

    // Watches these files from now on, and no others.
    void watch(const QStringList &files);
    // Tells about the file again a little later (the window is busy now).
    void retryLater(const QString &file);

signals:
    void changed(const QString &file);

private:
    void noteChange(const QString &file);
    void tell();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QSet<QString> m_changed;
};
