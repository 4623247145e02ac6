// Start-up to the first paint of the main window on the sample catalogue
// (data/), against a bare Qt window with as many widgets, measured in turns
// within one run so that both see the same machine state. Goal: the main
// window takes at most 1.5 times as long as the bare one.
//
// Then the same start-up on a catalogue of 1,000 development types of 100
// entries each (a 4 MB settings file) against one of a single entry. Goal:
// the large catalogue takes at most 1.3 times as long.
//
// A second bare window holds the same kinds of widgets as the main window
// (pages, list, grid, text boxes, status bar) without any of its loading, so
// that Qt's own cost for those widgets can be told from the program's.

#include "FirstPaint.h"
#include "LargeCatalogue.h"
#include "Median.h"
#include "app/ProgramIcon.h"
#include "pages/about/AboutBox.h"
#include "main_window/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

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
    MainWindow mainWindow;
    if (!mainWindow.start()) {
        std::fprintf(stderr, "The sample catalogue did not load.\n");
        std::exit(1);
    }
    auto *aboutBox = new AboutBox(&mainWindow);
    aboutBox->load();
    mainWindow.setAboutBox(aboutBox);
    showAndPaint(mainWindow);
    return double(timer.nsecsElapsed()) / 1e6;
}

int widgetsOfMainWindow()
{
    MainWindow mainWindow;
    AboutBox aboutBox(&mainWindow);
    return int(mainWindow.findChildren<QWidget *>().size());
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

// The main window's kinds of widgets, page by page, filled as the sample
// catalogue fills them, but with nothing read from any file.
double sameKindsWindowStartUp()
{
    QElapsedTimer timer;
    timer.start();
    QMainWindow window;
    auto *pages = new QTabWidget;
    auto *corner = new QWidget;
    auto *cornerLayout = new QHBoxLayout(corner);
    cornerLayout->addWidget(new QPushButton(QStringLiteral("OK")));
    cornerLayout->addWidget(new QPushButton(QStringLiteral("Help")));
    pages->setCornerWidget(corner);
    window.setCentralWidget(pages);
    for (int i = 0; i < 4; ++i)
        window.statusBar()->addWidget(new QLabel(QStringLiteral("Panel %1").arg(i)));

    const auto fill = [](QGridLayout *grid, int labels, int buttons, int edits, int checks) {
        int cell = grid->rowCount() * 4;
        const auto add = [&](QWidget *widget) { grid->addWidget(widget, cell / 4, cell % 4); ++cell; };
        for (int i = 0; i < labels; ++i)
            add(new QLabel(QStringLiteral("Label %1").arg(i)));
        for (int i = 0; i < buttons; ++i)
            add(new QPushButton(QStringLiteral("Button %1").arg(i)));
        for (int i = 0; i < edits; ++i)
            add(new QLineEdit(QStringLiteral("Text %1").arg(i)));
        for (int i = 0; i < checks; ++i)
            add(new QCheckBox(QStringLiteral("Check %1").arg(i)));
    };
    QString templateText;
    for (int line = 0; line < 20; ++line)
        templateText += QStringLiteral("Line %1 of the template text\n").arg(line);

    auto *templates = new QWidget;
    auto *templatesGrid = new QGridLayout(templates);
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("C++"), QStringLiteral("Documentation"), QStringLiteral("Letters"),
                    QStringLiteral("Python"), QStringLiteral("Shell")});
    templatesGrid->addWidget(list, 0, 0);
    auto *table = new QTableWidget(4, 3);
    table->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Type"), QStringLiteral("File")});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            table->setItem(row, col, new QTableWidgetItem(QStringLiteral("Cell %1").arg(row * 3 + col)));
    templatesGrid->addWidget(table, 0, 1, 1, 3);
    templatesGrid->addWidget(new QComboBox, 1, 0);
    auto *shown = new QPlainTextEdit(templateText);
    shown->setEnabled(false);
    templatesGrid->addWidget(shown, 1, 1, 1, 3);
    fill(templatesGrid, 8, 13, 2, 1);
    pages->addTab(templates, QStringLiteral("Templates"));

    auto *options = new QWidget;
    fill(new QGridLayout(options), 7, 1, 5, 1);
    pages->addTab(options, QStringLiteral("Options"));

    auto *editor = new QWidget;
    auto *editorGrid = new QGridLayout(editor);
    editorGrid->addWidget(new QPlainTextEdit, 0, 0, 1, 4);
    fill(editorGrid, 4, 8, 2, 1);
    pages->addTab(editor, QStringLiteral("Editor"));

    window.resize(601, 478);
    showAndPaint(window);
    return double(timer.nsecsElapsed()) / 1e6;
}

void startUpToFirstPaint(benchmark::State &state)
{
    const int widgets = widgetsOfMainWindow();
    // Fonts, style and platform are set up once per process, before timing.
    mainWindowStartUp();
    bareWindowStartUp(widgets);
    sameKindsWindowStartUp();

    std::vector<double> mainTimes;
    std::vector<double> bareTimes;
    std::vector<double> sameKindsTimes;
    int turn = 0;
    for (auto _ : state) {
        // The three take turns at going first.
        double mainMs = 0;
        double bareMs = 0;
        double sameKindsMs = 0;
        for (int step = 0; step < 3; ++step) {
            switch ((turn + step) % 3) {
            case 0:
                mainMs = mainWindowStartUp();
                break;
            case 1:
                bareMs = bareWindowStartUp(widgets);
                break;
            default:
                sameKindsMs = sameKindsWindowStartUp();
                break;
            }
        }
        ++turn;
        mainTimes.push_back(mainMs);
        bareTimes.push_back(bareMs);
        sameKindsTimes.push_back(sameKindsMs);
        state.SetIterationTime((mainMs + bareMs + sameKindsMs) / 1000);
    }
    const double mainMedian = median(mainTimes);
    const double bareMedian = median(bareTimes);
    const double sameKindsMedian = median(sameKindsTimes);
    state.counters["widgets"] = widgets;
    state.counters["main_window_ms"] = mainMedian;
    state.counters["bare_window_ms"] = bareMedian;
    state.counters["ratio"] = mainMedian / bareMedian;
    state.counters["same_kinds_ms"] = sameKindsMedian;
    state.counters["ratio_same_kinds"] = mainMedian / sameKindsMedian;
}

// A copy of the sample files with a catalogue of the given size as its
// settings file.
class CatalogueFolder {
public:
    CatalogueFolder(const QString &samples, int devTypes, int entries)
        : m_path(QDir::cleanPath(samples + QStringLiteral("/../catalogue-%1x%2").arg(devTypes).arg(entries)))
        , m_bytes(settingsBytes(devTypes, entries))
    {
        copyFolder(samples, m_path);
    }

    // Writes the settings file anew with a line of its own, so that the
    // settings engine reads it afresh as a new process does, and times the
    // start-up on it.
    double startUp()
    {
        QSaveFile file(QDir(m_path).filePath(QStringLiteral("quorvel.ini")));
        if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size()
            || file.write("; start " + QByteArray::number(++m_starts) + "\r\n") < 0 || !file.commit())
            std::abort();
        QDir::setCurrent(m_path);
        return mainWindowStartUp();
    }

    static void copyFolder(const QString &source, const QString &target)
    {
        QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString copy = QDir(target).filePath(QDir(source).relativeFilePath(file));
            QDir().mkpath(QFileInfo(copy).absolutePath());
            QFile::copy(file, copy);
        }
    }

private:
    QString m_path;
    QByteArray m_bytes;
    int m_starts = 0;
};

void startUpOnLargeCatalogue(benchmark::State &state)
{
    const QString samples = QDir::currentPath();
    CatalogueFolder one(samples, 1, 1);
    CatalogueFolder large(samples, devTypeCount, EntryCount);
    one.startUp();
    large.startUp();

    std::vector<double> oneTimes;
    std::vector<double> largeTimes;
    bool largeFirst = false;
    for (auto _ : state) {
        double oneMs = 0;
        double largeMs = 0;
        if (largeFirst) {
            largeMs = large.startUp();
            oneMs = one.startUp();
        } else {
            oneMs = one.startUp();
            largeMs = large.startUp();
        }
        largeFirst = !largeFirst;
        oneTimes.push_back(oneMs);
        largeTimes.push_back(largeMs);
        state.SetIterationTime((oneMs + largeMs) / 1000);
    }
    QDir::setCurrent(samples);
    const double oneMedian = median(oneTimes);
    const double largeMedian = median(largeTimes);
    state.counters["one_entry_ms"] = oneMedian;
    state.counters["large_ms"] = largeMedian;
    state.counters["ratio"] = largeMedian / oneMedian;
}

} // namespace

BENCHMARK(startUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(startUpOnLargeCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every start opens at the design size: no size remembered from another run.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication application(argc, argv);

    // The sample catalogue, copied into a folder of its own.
    QTemporaryDir folder;
    const QString samples = QDir(folder.path()).filePath(QStringLiteral("samples"));
    CatalogueFolder::copyFolder(QStringLiteral(QUORVEL_SOURCE_DIR "/data"), samples);
    QDir::setCurrent(samples);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
