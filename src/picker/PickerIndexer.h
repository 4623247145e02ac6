#pragma once

#include "picker/PickerReading.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <memory>

// Keeps the picker's index of the settings file up to date, so that the
// hotkey finds it ready: the file is read on a worker thread, which only
// parses, and its result is taken over on the GUI thread. After a change of
// the file only the sections whose bytes changed are read again.
class PickerIndexer : public QObject {
    Q_OBJECT
public:
    explicit PickerIndexer(QObject *parent = nullptr);
    // Waits for a read under way.
    ~PickerIndexer() override;

    // Reads the file in the background; with a read under way, once more
    // after it.
    void refresh(const QString &file);
    // Brings the index up to the file as it is on disk now, at once: waits
    // for a read under way, then reads again what changed since. The
    // problem, in words for the user, when the file cannot be read.
    QString update(const QString &file);

    std::shared_ptr<const PickerIndex> index() const { return m_index; }
    // Counts the indexes taken over, so that a user of index() sees a new one.
    quint64 generation() const { return m_generation; }
    // A read is under way or about to start.
    bool busy() const { return m_worker != nullptr || m_recheck.isActive(); }
    // How many sections the last read read anew rather than took over.
    int sectionsReadLast() const { return m_sectionsRead; }

signals:
    // A read in the background brought a new index.
    void updated();

private:
    void start(const QString &file);
    // Takes over the worker's result once it has finished.
    void finishWorker();
    void takeOver(PickerRead read);
    bool upToDate(const QString &file) const;

    std::unique_ptr<QThread> m_worker;
    // A file read in the same tick of the file clock as its last change may
    // change again without a new stamp: it is read once more a little later,
    // so that the hotkey finds an index it can trust by the stamp alone.
    QTimer m_recheck;
    std::shared_ptr<PickerRead> m_workerResult;
    quint64 m_workerNumber = 0;
    QString m_again;  // the file to read once more after the worker
    std::shared_ptr<const PickerIndex> m_index = std::make_shared<const PickerIndex>();
    quint64 m_generation = 0;
    QString m_file;
    QString m_problem;
    FileStamp m_stamp;
    bool m_racy = true;
    QStringList m_devTypes;
    PickerSections m_sections;
    int m_sectionsRead = 0;
};
