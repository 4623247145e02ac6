// Speed of the catalogue view on a large catalogue: 1,000 development types
// of 100 entries each (about 4 MB of settings). Measured: the loading of the
// list and the grid at start-up (with the settings file not yet read, and
// read), one switch between development types with and without an edit in
// the grid, and the write-back alone with one entry and with every entry
// changed, and the commands that rewrite much of the file: deleting a
// development type and copying one of 100 entries. Each median is set against
// reading the settings file's bytes once (counters median_ms, raw_read_us and
// x_raw_read); writing them once to a new file with a flush to disk is the
// floor of every switch that stores, and the commands are set against it.

#include "LargeCatalogue.h"
#include "RatioReporter.h"
#include "main_window/MainWindow.h"

#include "controls/DevTypeList.h"
#include "controls/EntryGrid.h"
#include "pages/templates/TemplatesPage.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Catalogue {
    QTemporaryDir folder;
    QString iniPath;
    QString lngPath;
    qint64 size = 0;
    double rawReadMicroseconds = 0;

    Catalogue()
    {
        iniPath = folder.filePath(QStringLiteral("quorvel.ini"));
        lngPath = folder.filePath(QStringLiteral("quorvel.lng"));
        const QByteArray bytes = settingsBytes();
        size = bytes.size();
        QFile ini(iniPath);
        QFile lng(lngPath);
        if (!ini.open(QIODevice::WriteOnly) || ini.write(bytes) != bytes.size() || !lng.open(QIODevice::WriteOnly)
            || lng.write("[Templates]\r\nGridColumn1=Nr\r\n") < 0)
            std::abort();
        rawReadMicroseconds = medianRawRead();
    }

    QByteArray readBytes() const
    {
        QFile file(iniPath);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        return file.readAll();
    }

    double medianRawRead() const
    {
        std::vector<double> times;
        for (int i = 0; i < 41; ++i) {
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(readBytes());
            times.push_back(double(timer.nsecsElapsed()) / 1000.0);
        }
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    }

    // A new modification time: the settings engine must read the file afresh,
    // as at start-up.
    void touch() const
    {
        static qint64 seconds = 0;
        QFile file(iniPath);
        if (!file.open(QIODevice::ReadWrite)
            || !file.setFileTime(QDateTime::fromSecsSinceEpoch(1600000000 + ++seconds), QFileDevice::FileModificationTime))
            std::abort();
    }
};

Catalogue &catalogue()
{
    static Catalogue instance;
    return instance;
}

TemplatesPage *page(const MainWindow &form)
{
    return form.findChild<TemplatesPage *>(QStringLiteral("templatesPage"));
}

std::unique_ptr<MainWindow> loadedForm()
{
    auto form = std::make_unique<MainWindow>();
    form->useSettings({catalogue().iniPath, catalogue().lngPath, QStringLiteral("Template/")});
    page(*form)->load();
    return form;
}

void report(benchmark::State &state)
{
    state.counters["raw_read_us"] = catalogue().rawReadMicroseconds;
    state.counters["file_MB"] = double(catalogue().size) / 1e6;
}

// The median of single runs, in milliseconds, and that median against one
// raw read of the file.
void reportMedian(benchmark::State &state, std::vector<double> &milliseconds)
{
    report(state);
    if (milliseconds.empty())
        return;
    std::nth_element(milliseconds.begin(), milliseconds.begin() + milliseconds.size() / 2, milliseconds.end());
    const double median = milliseconds[milliseconds.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["x_raw_read"] = median * 1000.0 / catalogue().rawReadMicroseconds;
}

// Times each run of measured alone, after prepare (if any) has run untimed,
// and reports the median.
void measureMedian(benchmark::State &state, const std::function<void()> &measured,
                   const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        QElapsedTimer timer;
        timer.start();
        measured();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    reportMedian(state, times);
}

void readSettingsFileBytes(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue().readBytes());
    report(state);
}

// The floor of any change to the file: its bytes written once to a new file,
// flushed to disk and renamed over a copy, as the settings engine does.
void writeSettingsFileBytes(benchmark::State &state)
{
    const QByteArray bytes = catalogue().readBytes();
    const QByteArray target = QFile::encodeName(catalogue().folder.filePath(QStringLiteral("copy.ini")));
    measureMedian(state, [&] { replaceDurably(target, bytes); });
}

void loadCatalogue(MainWindow &form)
{
    page(form)->load();
}

void startUpLoadFileUnread(benchmark::State &state)
{
    const auto form = loadedForm();
    measureMedian(state, [&] { loadCatalogue(*form); }, [] { catalogue().touch(); });
}

void startUpLoadFileRead(benchmark::State &state)
{
    const auto form = loadedForm();
    measureMedian(state, [&] { loadCatalogue(*form); });
}

// Puts text into the type cell of the row, as typing does.
void editType(const MainWindow &form, int row, const QString &text)
{
    QAbstractItemModel *entries = form.findChild<EntryGrid *>(QStringLiteral("entryGrid"))->model();
    entries->setData(entries->index(row, 0), text);
}

// Switches back and forth between two development types far apart.
void switchDevType(MainWindow &form, bool toFirst)
{
    form.findChild<DevTypeList *>(QStringLiteral("devTypeList"))->setSelectedPosition(toFirst ? 10 : 600);
    page(form)->showSelectedDevType();
}

void switchWithoutEdit(benchmark::State &state)
{
    const auto form = loadedForm();
    bool toFirst = false;
    measureMedian(state, [&] { switchDevType(*form, toFirst); }, [&] { toFirst = !toFirst; });
}

void switchAfterOneEdit(benchmark::State &state)
{
    const auto form = loadedForm();
    bool toFirst = true;
    switchDevType(*form, toFirst);
    qint64 edit = 0;
    measureMedian(state, [&] { switchDevType(*form, toFirst); },
                  [&] {
                      editType(*form, 49, QStringLiteral("Edited ") + QString::number(++edit));
                      toFirst = !toFirst;
                  });
}

// The write-back alone, of a grid with one changed entry.
void storeOneEdit(benchmark::State &state)
{
    const auto form = loadedForm();
    qint64 edit = 0;
    measureMedian(state, [&] { page(*form)->storeEntries(); },
                  [&] { editType(*form, 49, QStringLiteral("Edited ") + QString::number(++edit)); });
}

// The write-back of a grid whose every entry changed (as after deleting
// its first entry, when all the others move up).
void storeEveryRowChanged(benchmark::State &state)
{
    const auto form = loadedForm();
    qint64 edit = 0;
    measureMedian(state, [&] { page(*form)->storeEntries(); },
                  [&] {
                      ++edit;
                      const int rows = form->findChild<EntryGrid *>(QStringLiteral("entryGrid"))->model()->rowCount();
                      for (int r = 0; r < rows; ++r)
                          editType(*form, r, QStringLiteral("Changed %1 %2").arg(edit).arg(r + 1));
                  });
}

// Puts the catalogue's original bytes back by a new file flushed to disk
// and renamed over it, as the settings engine writes, so that every run
// starts from the same file and pays for no flush of the one before.
void restoreCatalogue(const QByteArray &bytes)
{
    replaceDurably(QFile::encodeName(catalogue().iniPath), bytes);
}

// A command on the whole catalogue, each run on the original file loaded
// afresh with a development type far down the list selected.
void measureCommand(benchmark::State &state, const char *command)
{
    const QByteArray original = catalogue().readBytes();
    const auto form = loadedForm();
    QAction *action = form->findChild<QAction *>(QString::fromLatin1(command));
    measureMedian(state, [&] { action->trigger(); },
                  [&] {
                      restoreCatalogue(original);
                      loadCatalogue(*form);
                      switchDevType(*form, false);
                      form->findChild<QLineEdit *>(QStringLiteral("devTypeNameEdit"))->setText(QStringLiteral("Copy"));
                  });
    restoreCatalogue(original);
}

// Adding a development type appends it to the 1,000 listed.
void addDevType(benchmark::State &state)
{
    measureCommand(state, "addDevTypeAction");
}

// Deleting a development type renumbers the 999 others.
void deleteDevType(benchmark::State &state)
{
    measureCommand(state, "deleteDevTypeAction");
}

// Copying a development type of 100 entries under a new name.
void copyDevType(benchmark::State &state)
{
    measureCommand(state, "copyDevTypeAction");
}

} // namespace

BENCHMARK(readSettingsFileBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(writeSettingsFileBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(startUpLoadFileUnread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(startUpLoadFileRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(switchWithoutEdit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(switchAfterOneEdit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(storeOneEdit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(storeEveryRowChanged)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(addDevType)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(deleteDevType)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyDevType)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runWithRatios(argc, argv,
                         {{"DeleteDT against one durable write of the file", "deleteDevType", "writeSettingsFileBytes", 2},
                          {"CopyDT against one durable write of the file", "copyDevType", "writeSettingsFileBytes", 2}});
}
