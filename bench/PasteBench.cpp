// Speed of the paste into another program's window, on a real X server with
// a window manager: from the click on the send button to the text in the
// target, with another window active before each click, so that every send
// has to move the focus. The target is a small Tk program or xterm, the
// other window a Tk program; the entry is chosen from the catalogue by mouse
// clicks on the list and the grid, as a user chooses it. Beside it, in turns
// within the same run, the floor: the same target activated and sent the
// paste key through XTest, with nothing of Quorvel in between. The counters
// give both medians and their ratio; goal: at most 1.5.
//
// Needs an X server with a window manager, for example:
//   scripts/with-xserver build/release-bench/bench/bench_paste
// Without DISPLAY it says so and measures nothing.

#include "BenchCatalogue.h"
#include "support/DesktopTools.h"
#include "controls/DevTypeList.h"
#include "controls/EntryGrid.h"
#include "pages/templates/TemplatesPage.h"
#include "main_window/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The program a template is pasted into: a Tk window with a text field, or
// xterm running a reader of what the terminal sends. Each writes what it
// received to a file.
enum class TargetKind { Tk, XTerm };

class TargetWindow {
public:
    TargetWindow(const QTemporaryDir &folder, const QString &title, TargetKind kind = TargetKind::Tk)
        : m_output(folder.filePath(title + ".txt"))
    {
        if (kind == TargetKind::Tk) {
            m_process.start(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral(QUORVEL_SOURCE_DIR "/tests/desktop/tk_target.py"), title, m_output});
        } else {
            m_process.start(QStringLiteral("xterm"),
                            {QStringLiteral("-T"), title, QStringLiteral("-e"), QStringLiteral("/usr/bin/python3"),
                             QStringLiteral(QUORVEL_SOURCE_DIR "/tests/desktop/terminal_reader.py"), m_output});
        }
        m_ready = waitUntil([this] { return QFile::exists(m_output + QStringLiteral(".ready")); }, 10000);
        m_id = runTool(QStringLiteral("xdotool"), {"search", "--name", "^" + title + "$"}).section(QLatin1Char('\n'), 0, 0);
    }
    ~TargetWindow()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    TargetWindow(const TargetWindow &) = delete;
    TargetWindow &operator=(const TargetWindow &) = delete;

    bool ready() const { return m_ready && !m_id.isEmpty(); }
    QString id() const { return m_id; }
    qint64 received() const { return QFile(m_output).size(); }

private:
    QString m_output;
    QProcess m_process;
    bool m_ready = false;
    QString m_id;
};

// The floor of a paste into the same target: the text already on both
// selections, the window activated through the window manager, the wait
// until its top level holds the focus, Shift+Insert through XTest, and the
// target's fetch of the text, with nothing of Quorvel in between.
class BarePaste {
public:
    BarePaste() : m_display(XOpenDisplay(nullptr)) {}
    ~BarePaste()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    BarePaste(const BarePaste &) = delete;
    BarePaste &operator=(const BarePaste &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    void activate(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // a pager's request, as xdotool makes it
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureNotifyMask | SubstructureRedirectMask, &event);
        XFlush(m_display);
    }

    // Whether the focus is on the window or one of its descendants.
    bool focusIsIn(Window window)
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        while (focus != 0 && focus != PointerRoot && focus != DefaultRootWindow(m_display)) {
            if (focus == window)
                return true;
            Window root = 0;
            Window parent = 0;
            Window *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(m_display, focus, &root, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            focus = parent;
        }
        return false;
    }

    void shiftInsert()
    {
        const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
        const KeyCode insert = XKeysymToKeycode(m_display, XK_Insert);
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
        XTestFakeKeyEvent(m_display, insert, True, CurrentTime);
        XTestFakeKeyEvent(m_display, insert, False, CurrentTime);
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
        XFlush(m_display);
    }

private:
    Display *m_display;
};

// Clicks the point of the widget with the X server's pointer, as the user's
// mouse does, and lets the click be handled.
void clickAt(QWidget *widget, QPoint point)
{
    const QPoint global = widget->mapToGlobal(point);
    runTool(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()),
                                        "click", "1"});
    waitUntil([] { return false; }, 100);
}

// Chooses the development type and the entry by clicks on the list and the
// grid; false when the template view does not show the entry's text then.
bool chooseEntryByClicks(MainWindow &form)
{
    auto *list = form.findChild<DevTypeList *>(QStringLiteral("devTypeList"));
    auto *grid = form.findChild<EntryGrid *>(QStringLiteral("entryGrid"));
    const QModelIndexList items =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Bench"), 1, Qt::MatchExactly);
    if (items.isEmpty())
        return false;
    clickAt(list->viewport(), list->visualRect(items.first()).center());
    clickAt(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
    auto *view = form.findChild<QPlainTextEdit *>(QStringLiteral("templateView"));
    return waitUntil([&] { return view->toPlainText() == QStringLiteral("x"); }, 3000);
}

// Milliseconds from the click on the send button to the text in the
// target; negative when the text never came.
double quorvelPaste(MainWindow &form, TargetWindow &target, qint64 sent)
{
    auto *send = form.findChild<QPushButton *>(QStringLiteral("pasteButton"));
    const auto start = std::chrono::steady_clock::now();
    send->click();
    // The target fetches the text from this program's event loop.
    if (!waitUntil([&] { return target.received() >= sent; }, 3000))
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Milliseconds of the bare activate-and-paste into the target; negative when
// the focus or the text never came.
double barePaste(BarePaste &bare, TargetWindow &target, qint64 sent)
{
    QApplication::clipboard()->setText(QStringLiteral("x"));
    QApplication::clipboard()->setText(QStringLiteral("x"), QClipboard::Selection);
    const Window window = target.id().toULong();
    const auto start = std::chrono::steady_clock::now();
    bare.activate(window);
    if (!waitUntil([&] { return bare.focusIsIn(window); }, 3000))
        return -1;
    bare.shiftInsert();
    if (!waitUntil([&] { return target.received() >= sent; }, 3000))
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double percentile(std::vector<double> ms, double share)
{
    std::sort(ms.begin(), ms.end());
    return ms[std::size_t(share * double(ms.size() - 1))];
}

void BM_PasteAgainstBareXTest(benchmark::State &state, TargetKind kind)
{
    QTemporaryDir folder;
    TargetWindow target(folder, QStringLiteral("Bench target"), kind);
    TargetWindow other(folder, QStringLiteral("Bench other"));
    BarePaste bare;
    if (!target.ready() || !other.ready() || !bare.isOpen()) {
        state.SkipWithError("the target windows or the display did not come up");
        return;
    }
    MainWindow form;
    form.useSettings({writeBenchCatalogue(folder), {}, folder.filePath(QStringLiteral("Template/"))});
    // The catalogue's list and grid filled as at start.
    auto *page = form.findChild<TemplatesPage *>(QStringLiteral("templatesPage"));
    page->load();
    form.show();
    if (!waitUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }, 3000)
        || !chooseEntryByClicks(form)) {
        state.SkipWithError("the entry could not be chosen by clicks");
        return;
    }
    page->fillWindowList();
    auto *windows = form.findChild<QComboBox *>(QStringLiteral("windowList"));
    windows->setCurrentIndex(windows->findText(QStringLiteral("Bench target")));

    qint64 sent = 0;
    std::vector<double> quorvel;
    std::vector<double> floor;
    bool quorvelFirst = true;
    for (auto _ : state) {
        double pasted[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
            runTool(QStringLiteral("xdotool"), {"windowactivate", "--sync", other.id()});
            const bool ours = (turn == 0) == quorvelFirst;
            pasted[ours ? 0 : 1] = ours ? quorvelPaste(form, target, ++sent) : barePaste(bare, target, ++sent);
        }
        if (pasted[0] < 0 || pasted[1] < 0) {
            state.SkipWithError("the target did not receive the text");
            return;
        }
        quorvelFirst = !quorvelFirst;
        quorvel.push_back(pasted[0]);
        floor.push_back(pasted[1]);
        state.SetIterationTime((pasted[0] + pasted[1]) / 1000.0);
    }
    // The goals are stated for the median send.
    state.counters["paste_median_ms"] = percentile(quorvel, 0.5);
    state.counters["paste_p90_ms"] = percentile(quorvel, 0.9);
    state.counters["bare_median_ms"] = percentile(floor, 0.5);
    state.counters["ratio"] = percentile(quorvel, 0.5) / percentile(floor, 0.5);
}
BENCHMARK_CAPTURE(BM_PasteAgainstBareXTest, Tk, TargetKind::Tk)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_PasteAgainstBareXTest, XTerm, TargetKind::XTerm)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

void BM_RefillWindowList(benchmark::State &state)
{
    QTemporaryDir folder;
    TargetWindow target(folder, QStringLiteral("Bench target"));
    MainWindow form;
    form.show();
    auto *page = form.findChild<TemplatesPage *>(QStringLiteral("templatesPage"));
    for (auto _ : state)
        page->fillWindowList();
    state.counters["windows"] = form.findChild<QComboBox *>(QStringLiteral("windowList"))->count();
}
BENCHMARK(BM_RefillWindowList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("bench_paste: skipped, it needs an X server with a window manager "
                  "(run it as scripts/with-xserver bench_paste)");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
