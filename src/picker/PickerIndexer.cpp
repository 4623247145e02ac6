/*
 * Runs catalogue reads on one worker thread at a time and swaps the results in on the indexer's
 * own thread. refresh() starts a worker or remembers the file for the next one; the finished
 * signal leads through finishWorker() to takeOver(), which replaces index and sections. update()
 * joins a running worker itself and then reads on the calling thread if upToDate() cannot vouch
 * for the index.
 */
#include "picker/PickerIndexer.h"

#include "core/text/AtomicFileReplace.h"
#include "core/text/TextFile.h"

namespace {
constexpr int RecheckMs = 50;
}

PickerIndexer::PickerIndexer(QObject *parent) : QObject(parent)
{
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(RecheckMs);
    connect(&m_recheck, &QTimer::timeout, this, [this] { refresh(m_file); });
}

PickerIndexer::~PickerIndexer()
{
    // Destroying a QThread that still runs ends the program.
    if (m_worker)
        m_worker->wait();
}

void PickerIndexer::refresh(const QString &file)
{
    if (m_worker) {
        m_again = file;
        return;
    }
    start(file);
}

void PickerIndexer::start(const QString &file)
{
    auto result = std::make_shared<PickerRead>();
    // The worker gets its own copies: the file's name and the sections read
    // before, which are never changed once made.
    m_worker.reset(QThread::create([result, file, known = m_sections] { *result = readPickerCatalogue(file, known); }));
    m_workerResult = result;
    // When update() takes over worker 4 and worker 5 starts, the finished signal of 4 may still be
    // queued; 4 against 5 tells it apart, so 5 is not waited for early.
    const quint64 number = ++m_workerNumber;
    connect(m_worker.get(), &QThread::finished, this, [this, number] {
        // A worker whose result was taken over already (update() waited for it) is gone.
        if (m_worker && number == m_workerNumber) {
            finishWorker();
            emit updated();
        }
    });
    m_worker->start(QThread::LowPriority);
}

void PickerIndexer::finishWorker()
{
    m_worker->wait();
    m_worker.reset();
    takeOver(std::move(*std::exchange(m_workerResult, nullptr)));
    if (!m_again.isEmpty())
        start(std::exchange(m_again, QString()));
    else if (m_racy && m_problem.isEmpty())
        m_recheck.start();
}

void PickerIndexer::takeOver(PickerRead read)
{
    // Every section taken over and the same list: the index stays as it is.
    const bool same = read.file == m_file && read.problem == m_problem && read.sectionsRead == 0
        && read.devTypes == m_devTypes && m_generation > 0;
    m_file = read.file;
    m_problem = read.problem;
    m_stamp = read.stamp;
    m_racy = read.racy;
    m_sectionsRead = read.sectionsRead;
    // The stamp is already stored, so upToDate() holds for the kept index, and the unchanged
    // generation spares the list a reset.
    if (same)
        return;
    m_devTypes = read.devTypes;
    // Must come before the next line, which moves the sections out of read.
    m_index = std::make_shared<const PickerIndex>(indexInListOrder(read));
    m_sections = std::move(read.sections);
    ++m_generation;
}

bool PickerIndexer::upToDate(const QString &file) const
{
    if (file != m_file || m_racy || !m_problem.isEmpty())
        return false;
    const StatResult now = statFile(resolveLink(localFileName(file)));
    return now.status == FileStatus::Regular && now.stamp == m_stamp;
}

QString PickerIndexer::update(const QString &file)
{
    // A loop, since finishWorker() starts another worker when m_again names a file.
    while (m_worker)
        finishWorker();
    if (!upToDate(file))
        takeOver(readPickerCatalogue(file, m_sections));
    return m_problem;
}
