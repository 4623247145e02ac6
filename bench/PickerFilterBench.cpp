// The quick picker's search over the 100,000 entries of the large catalogue
// (1,000 development types of 100 entries): the time from one more typed
// letter to the list's new content. Goal: a median within 16 ms, one frame
// at 60 Hz.
//
// Measured on the filter alone and on the picker window's search field,
// which also resets the list's model and lays the list out again.
//
// Beside them, the memory the picker holds for the large catalogue after its
// first opening: the heap in use (malloc's own count) before and after.
// Goal: at most 15 MB.

#include "catalogue/CatalogueEntries.h"
#include "LargeCatalogue.h"
#include "picker/PickerFilter.h"
#include "picker/PickerModel.h"
#include "picker/PickerWindow.h"
#include "picker/QuickPicker.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <malloc.h>

namespace {

const QList<CatalogueEntry> &largeCatalogue()
{
    static const QList<CatalogueEntry> entries = [] {
        const LargeCatalogueFile catalogue;
        QList<CatalogueEntry> all = allEntries(CatalogueStore(catalogue.ini));
        if (all.size() != devTypeCount * EntryCount)
            std::abort();
        return all;
    }();
    return entries;
}

// The query before the letter, and the query with it.
struct Keystroke {
    const char *before;
    const char *after;
};
// The first letter over the whole list (every entry holds an "e"); a letter
// that narrows a query matching every entry to a tenth; a second word.
constexpr Keystroke Keystrokes[] = {{"", "e"}, {"entry", "entry1"}, {"entry1", "entry1 type7"}};

void BM_FilterOneMoreLetter(benchmark::State &state)
{
    const Keystroke stroke = Keystrokes[state.range(0)];
    PickerFilter filter;
    filter.setEntries(largeCatalogue());
    for (auto _ : state) {
        state.PauseTiming();
        filter.setQuery(QString::fromLatin1(stroke.before));
        state.ResumeTiming();
        filter.setQuery(QString::fromLatin1(stroke.after));
        benchmark::DoNotOptimize(filter.matches().size());
    }
}
BENCHMARK(BM_FilterOneMoreLetter)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_PickerWindowOneMoreLetter(benchmark::State &state)
{
    const Keystroke stroke = Keystrokes[state.range(0)];
    PickerModel model;
    model.setEntries(largeCatalogue());
    PickerWindow window(&model);
    window.show();
    QApplication::processEvents();
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("searchEdit"));
    for (auto _ : state) {
        state.PauseTiming();
        search->setText(QString::fromLatin1(stroke.before));
        QApplication::processEvents();
        state.ResumeTiming();
        search->setText(QString::fromLatin1(stroke.after));
        // The list lays itself out and paints on the next turn of the loop.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PickerWindowOneMoreLetter)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The heap the picker holds after it opened once on the large catalogue:
// the index of the entries, the list's model and view, and whatever the
// reading left in the settings engine's cache.
void BM_PickerHeapAfterFirstOpening(benchmark::State &state)
{
    const LargeCatalogueFile catalogue;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        QuickPicker picker([&] { return LoadedSettings{catalogue.ini, QString(), QStringLiteral("Template/")}; });
        picker.open();
        QApplication::processEvents();
        state.counters["heap_MB"] = double(mallinfo2().uordblks - before) / 1e6;
        picker.window()->hide();
    }
}
BENCHMARK(BM_PickerHeapAfterFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runWithRatios(argc, argv, {});
}
