// Start-up to the first paint of the main window on the sample catalogue
// (data/), against a bare Qt window with as many widgets, measured in turns
// within one run so that both see the same machine state. Goal: the main
// window takes at most 1.5 times as long as the bare one.

#include "ProgramIcon.h"
#include "TfrmAbout.h"
#include "TfrmTemplates.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Notes the first paint of the watched window.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window) { window->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(object, event);
    }
};

// Shows the window and runs the event loop until its first paint is done.
void showAndPaint(QWidget &window)
{
    FirstPaint paint(&window);
    window.show();
    while (!paint.seen)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

double mainWindowStartUp()
{
    QElapsedTimer timer;
    timer.start();
    QApplication::setWindowIcon(loadProgramIcon(QDir::current().filePath(ProgramIconFileName)));
    TfrmTemplates frmTemplates;
    if (!frmTemplates.FormCreate()) {
        std::fprintf(stderr, "The sample catalogue did not load.\n");
        std::exit(1);
    }
    auto *frmAbout = new TfrmAbout(&frmTemplates);
    frmAbout->FormCreate();
    frmTemplates.setAboutBox(frmAbout);
    showAndPaint(frmTemplates);
    return double(timer.nsecsElapsed()) / 1e6;
}

int widgetsOfMainWindow()
{
    TfrmTemplates frmTemplates;
    TfrmAbout frmAbout(&frmTemplates);
    return int(frmTemplates.findChildren<QWidget *>().size());
}

double bareWindowStartUp(int widgets)
{
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    auto *grid = new QGridLayout(&window);
    for (int i = 0; i < widgets; ++i) {
        QWidget *widget = nullptr;
        switch (i % 3) {
        case 0:
            widget = new QLabel(QStringLiteral("Label %1").arg(i));
            break;
        case 1:
            widget = new QPushButton(QStringLiteral("Button %1").arg(i));
            break;
        default:
            widget = new QLineEdit(QStringLiteral("Text %1").arg(i));
            break;
        }
        grid->addWidget(widget, i / 8, i % 8);
    }
    window.resize(601, 478);
    showAndPaint(window);
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void startUpToFirstPaint(benchmark::State &state)
{
    const int widgets = widgetsOfMainWindow();
    // Fonts, style and platform are set up once per process, before timing.
    mainWindowStartUp();
    bareWindowStartUp(widgets);

    std::vector<double> mainTimes;
    std::vector<double> bareTimes;
    bool mainFirst = true;
    for (auto _ : state) {
        double mainMs = 0;
        double bareMs = 0;
        if (mainFirst) {
            mainMs = mainWindowStartUp();
            bareMs = bareWindowStartUp(widgets);
        } else {
            bareMs = bareWindowStartUp(widgets);
            mainMs = mainWindowStartUp();
        }
        mainFirst = !mainFirst;
        mainTimes.push_back(mainMs);
        bareTimes.push_back(bareMs);
        state.SetIterationTime((mainMs + bareMs) / 1000);
    }
    const double mainMedian = median(mainTimes);
    const double bareMedian = median(bareTimes);
    state.counters["widgets"] = widgets;
    state.counters["main_window_ms"] = mainMedian;
    state.counters["bare_window_ms"] = bareMedian;
    state.counters["ratio"] = mainMedian / bareMedian;
}

} // namespace

BENCHMARK(startUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // The sample catalogue, copied into a folder of its own.
    QTemporaryDir folder;
    const QString data = QStringLiteral(QUORVEL_SOURCE_DIR "/data");
    QDirIterator files(data, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(folder.path()).filePath(QDir(data).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
    QDir::setCurrent(folder.path());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
