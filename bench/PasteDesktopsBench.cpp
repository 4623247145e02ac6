// Speed of the paste into another program's window on the desktop this
// program runs on, X11 or a wlroots Wayland compositor: from the click on
// the send button to the text in the target, with another window made
// active before each click. The target and the other window are the same Qt
// text field program on both, so that the figures of the two desktops
// compare.
//
// scripts/bench-paste-desktops runs it on Xvfb with openbox and on a
// headless sway and reports both medians and their ratio. Without a
// display it says so and measures nothing.

#include "BenchCatalogue.h"
#include "support/DesktopTools.h"
#include "pages/templates/TemplatesPage.h"
#include "main_window/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

bool onWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("DISPLAY");
}

// The Qt text field program of the Wayland tests, writing what it holds to
// a file.
class QtTarget {
public:
    QtTarget(const QTemporaryDir &folder, const QString &title)
        : m_title(title), m_output(folder.filePath(title + QStringLiteral(".txt")))
    {
        m_process.start(QStringLiteral(QUORVEL_QT_TARGET), {title, m_output});
        m_ready = waitUntil([this] { return QFile::exists(m_output + QStringLiteral(".ready")); }, 10000);
    }
    ~QtTarget()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QtTarget(const QtTarget &) = delete;
    QtTarget &operator=(const QtTarget &) = delete;

    bool ready() const { return m_ready; }
    qint64 received() const { return QFile(m_output).size(); }

    // Makes it the active window through the desktop's own tools.
    void activate() const
    {
        if (onWayland())
            runTool(QStringLiteral("swaymsg"), {QStringLiteral("[title=\"^%1$\"] focus").arg(m_title)});
        else
            runTool(QStringLiteral("xdotool"), {"search", "--sync", "--name", "^" + m_title + "$", "windowactivate", "--sync"});
    }

private:
    QString m_title;
    QString m_output;
    QProcess m_process;
    bool m_ready = false;
};

void BM_SendToQtWindow(benchmark::State &state)
{
    QTemporaryDir folder;
    QtTarget target(folder, QStringLiteral("Bench target"));
    QtTarget other(folder, QStringLiteral("Bench other"));
    if (!target.ready() || !other.ready()) {
        state.SkipWithError("the target windows did not come up");
        return;
    }
    MainWindow form;
    form.useSettings({writeBenchCatalogue(folder), {}, folder.filePath(QStringLiteral("Template/"))});
    form.show();
    // A window that comes up takes the focus: not in the middle of a send.
    waitUntil([&] { return form.isActiveWindow(); }, 5000);
    auto *page = form.findChild<TemplatesPage *>(QStringLiteral("templatesPage"));
    page->showDevType(QStringLiteral("Bench"));
    page->showCurrentEntry();
    auto *windows = form.findChild<QComboBox *>(QStringLiteral("windowList"));
    // A Wayland window shows in the list once the compositor has told about it.
    waitUntil([&] {
        page->fillWindowList();
        return windows->findText(QStringLiteral("Bench target")) >= 0;
    }, 5000);
    windows->setCurrentIndex(windows->findText(QStringLiteral("Bench target")));

    qint64 sent = 0;
    std::vector<double> toText;
    for (auto _ : state) {
        other.activate();
        const auto start = std::chrono::steady_clock::now();
        page->pasteIntoChosenWindow();
        ++sent;
        if (!waitUntil([&] { return target.received() >= sent; }, 3000)) {
            state.SkipWithError("the target did not receive the template");
            return;
        }
        toText.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(toText.back() / 1000.0);
    }
    std::sort(toText.begin(), toText.end());
    state.counters["median_ms"] = toText[toText.size() / 2];
    state.counters["p90_ms"] = toText[std::size_t(0.9 * double(toText.size() - 1))];
}
BENCHMARK(BM_SendToQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::puts("bench_paste_desktops: skipped, it needs an X server with a window manager or a wlroots "
                  "compositor (run it with scripts/bench-paste-desktops)");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", onWayland() ? "wayland" : "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
