/*
 * Collects the names of changed files in m_changed and emits changed() for each once the m_settle
 * timer runs out. Both noteChange() and retryLater() feed that set, so a file named several times
 * is told once.
 */
#include "main_window/SettingsFileWatch.h"

#include <QFileInfo>

#include <utility>

namespace {

// Each change restarts the wait: changes at 0 and 100 ms are told at about 250 ms.
constexpr int SettleMilliseconds = 150;

} // namespace

SettingsFileWatch::SettingsFileWatch(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMilliseconds);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &SettingsFileWatch::noteChange);
    connect(&m_settle, &QTimer::timeout, this, &SettingsFileWatch::tell);
}

void SettingsFileWatch::watch(const QStringList &files)
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    m_changed.clear();
    for (const QString &file : files) {
        if (!file.isEmpty() && !m_watcher.files().contains(file))
            m_watcher.addPath(file);
    }
}

void SettingsFileWatch::retryLater(const QString &file)
{
    m_changed.insert(file);
    m_settle.start();
}

void SettingsFileWatch::noteChange(const QString &file)
{
    // A new file that took the name by rename is watched from here on.
    if (!m_watcher.files().contains(file) && QFileInfo::exists(file))
        m_watcher.addPath(file);
    m_changed.insert(file);
    m_settle.start();
}

void SettingsFileWatch::tell()
{
    // Emptied before emitting, so that a slot calling retryLater() fills a fresh set and not the
    // one being looped over.
    const QSet<QString> files = std::exchange(m_changed, {});
    for (const QString &file : files) {
        // A file still absent in noteChange() may be back by now.
        if (!m_watcher.files().contains(file) && QFileInfo::exists(file))
            m_watcher.addPath(file);
        emit changed(file);
    }
}
