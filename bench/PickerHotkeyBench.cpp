// From the hotkey's key press to the quick picker painted on the screen,
// against showing an empty window of the picker's size, the two taking turns
// within one run so that both see the same machine state; the counters give
// the medians and their ratio. The catalogue is the large one (100,000
// entries). The press is a real key event of the X server (XTest), grabbed
// by the global hotkey.
//
// - Again: the picker opened before; goal a ratio of at most 1.5.
// - First: a new picker whose index was read in the background, as the
//   program does after start, against a new empty window's first showing;
//   goal at most 3.
// - AfterChange: one section of the file changed on disk and the picker told
//   so, as the program's watch of the file does; goal at most 3.

#include "platform/Desktop.h"
#include "FirstPaint.h"
#include "platform/GlobalHotkey.h"
#include "LargeCatalogue.h"
#include "picker/PickerIndexer.h"
#include "picker/PickerWindow.h"
#include "picker/QuickPicker.h"
#include "RatioReporter.h"
#include "Median.h"
#include "platform/Services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void runUntilPainted(const FirstPaint &watch)
{
    QElapsedTimer limit;
    limit.start();
    while (!watch.seen) {
        if (limit.elapsed() > 5000) {
            std::fprintf(stderr, "the window was never painted\n");
            std::abort();
        }
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
}

// Ctrl+Alt+Space, as the desktop synthesizes it.
void pressHotkey()
{
    desktop().sendKeyChord({Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier});
}


// Milliseconds from the press to the picker's first paint.
double hotkeyToPickerShown(QuickPicker &picker, FirstPaint &watch)
{
    QElapsedTimer timer;
    timer.start();
    watch.seen = false;
    pressHotkey();
    runUntilPainted(watch);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    picker.window()->hide();
    QApplication::processEvents();
    return ms;
}

// Milliseconds from show() to the empty window's first paint.
double emptyWindowShown(QWidget &window, FirstPaint &watch)
{
    QElapsedTimer timer;
    timer.start();
    watch.seen = false;
    window.show();
    runUntilPainted(watch);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    window.hide();
    QApplication::processEvents();
    return ms;
}

// The picker's and the empty window's milliseconds, the two taking turns
// at going first.
std::pair<double, double> inTurns(bool pickerFirst, QuickPicker &picker, FirstPaint &pickerPainted, QWidget &empty,
                                  FirstPaint &emptyPainted)
{
    if (pickerFirst) {
        const double pickerMs = hotkeyToPickerShown(picker, pickerPainted);
        return {pickerMs, emptyWindowShown(empty, emptyPainted)};
    }
    const double emptyMs = emptyWindowShown(empty, emptyPainted);
    return {hotkeyToPickerShown(picker, pickerPainted), emptyMs};
}

LoadedSettings settingsOf(const LargeCatalogueFile &catalogue)
{
    return LoadedSettings{catalogue.ini, QString(), QStringLiteral("Template/")};
}

// Lets the picker's background read finish and hand its index over.
void waitForIndex(QuickPicker &picker)
{
    while (picker.indexer().busy())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents();
}

void reportRatio(benchmark::State &state, const std::vector<double> &pickerTimes,
                 const std::vector<double> &emptyTimes)
{
    state.counters["picker_ms"] = median(pickerTimes);
    state.counters["empty_window_ms"] = median(emptyTimes);
    state.counters["ratio"] = median(pickerTimes) / median(emptyTimes);
}

// The picker on the large catalogue, opened by the grabbed hotkey, and an
// empty window of its size, each shown once already.
struct ShownOnce {
    LargeCatalogueFile catalogue;
    QuickPicker picker{[this] { return settingsOf(catalogue); }};
    GlobalHotkey hotkey;
    FirstPaint pickerPainted{picker.window()};
    QWidget empty;
    FirstPaint emptyPainted{&empty};
    bool grabbed = false;

    ShownOnce()
    {
        grabbed = hotkey.setSequence(QKeySequence(QStringLiteral("Ctrl+Alt+Space"))) == GlobalHotkey::State::Active;
        if (!grabbed)
            return;
        QObject::connect(&hotkey, &GlobalHotkey::pressed, &picker, &QuickPicker::open);
        empty.resize(picker.window()->size());
        // The first press reads the catalogue; the presses measured find it read.
        hotkeyToPickerShown(picker, pickerPainted);
        emptyWindowShown(empty, emptyPainted);
    }
};

void hotkeyToPickerAgainstEmptyWindow(benchmark::State &state)
{
    ShownOnce shown;
    if (!shown.grabbed) {
        state.SkipWithError("the hotkey cannot be grabbed");
        return;
    }
    QuickPicker &picker = shown.picker;
    FirstPaint &pickerPainted = shown.pickerPainted;
    QWidget &empty = shown.empty;
    FirstPaint &emptyPainted = shown.emptyPainted;

    std::vector<double> pickerTimes;
    std::vector<double> emptyTimes;
    bool pickerFirst = true;
    for (auto _ : state) {
        const auto [pickerMs, emptyMs] = inTurns(pickerFirst, picker, pickerPainted, empty, emptyPainted);
        pickerFirst = !pickerFirst;
        pickerTimes.push_back(pickerMs);
        emptyTimes.push_back(emptyMs);
        state.SetIterationTime((pickerMs + emptyMs) / 1000);
    }
    reportRatio(state, pickerTimes, emptyTimes);
}
BENCHMARK(hotkeyToPickerAgainstEmptyWindow)->Name("Again")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void firstOpeningAgainstEmptyWindow(benchmark::State &state)
{
    LargeCatalogueFile catalogue;
    GlobalHotkey hotkey;
    if (hotkey.setSequence(QKeySequence(QStringLiteral("Ctrl+Alt+Space"))) != GlobalHotkey::State::Active) {
        state.SkipWithError("the hotkey cannot be grabbed");
        return;
    }
    std::vector<double> pickerTimes;
    std::vector<double> emptyTimes;
    bool pickerFirst = true;
    for (auto _ : state) {
        QuickPicker picker([&] { return settingsOf(catalogue); });
        const QMetaObject::Connection pressed =
            QObject::connect(&hotkey, &GlobalHotkey::pressed, &picker, &QuickPicker::open);
        picker.prepare();
        waitForIndex(picker);
        FirstPaint pickerPainted(picker.window());
        QWidget empty;
        empty.resize(picker.window()->size());
        FirstPaint emptyPainted(&empty);
        const auto [pickerMs, emptyMs] = inTurns(pickerFirst, picker, pickerPainted, empty, emptyPainted);
        pickerFirst = !pickerFirst;
        QObject::disconnect(pressed);
        pickerTimes.push_back(pickerMs);
        emptyTimes.push_back(emptyMs);
        state.SetIterationTime((pickerMs + emptyMs) / 1000);
    }
    reportRatio(state, pickerTimes, emptyTimes);
}
BENCHMARK(firstOpeningAgainstEmptyWindow)->Name("First")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Renames one entry of one development type, as another program would.
void changeOneSection(const LargeCatalogueFile &catalogue, int change)
{
    QByteArray bytes = settingsBytes();
    const int devType = 1 + change % devTypeCount;
    const QByteArray header = "[" + devTypeName(devType) + "]\r\n";
    const qsizetype at = bytes.indexOf("Template1=Entry 1#", bytes.indexOf(header));
    bytes.insert(at + qsizetype(sizeof("Template1=Entry 1") - 1), " changed " + QByteArray::number(change));
    replaceDurably(QFile::encodeName(catalogue.ini), bytes);
}

void openingAfterAChangeAgainstEmptyWindow(benchmark::State &state)
{
    ShownOnce shown;
    if (!shown.grabbed) {
        state.SkipWithError("the hotkey cannot be grabbed");
        return;
    }
    const LargeCatalogueFile &catalogue = shown.catalogue;
    QuickPicker &picker = shown.picker;

    std::vector<double> pickerTimes;
    std::vector<double> emptyTimes;
    int change = 0;
    for (auto _ : state) {
        changeOneSection(catalogue, change++);
        picker.prepare();
        waitForIndex(picker);
        const double pickerMs = hotkeyToPickerShown(picker, shown.pickerPainted);
        const double emptyMs = emptyWindowShown(shown.empty, shown.emptyPainted);
        pickerTimes.push_back(pickerMs);
        emptyTimes.push_back(emptyMs);
        state.SetIterationTime((pickerMs + emptyMs) / 1000);
    }
    reportRatio(state, pickerTimes, emptyTimes);
}
BENCHMARK(openingAfterAChangeAgainstEmptyWindow)
    ->Name("AfterChange")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("bench_picker_hotkey: skipped, it needs an X server (scripts/with-xserver)\n");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return runWithRatios(argc, argv, {});
}
