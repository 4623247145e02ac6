// Speed of the paste into another program's window, on a real X server with
// a window manager: from the click on the send button to the keys sent, with
// another window active before each click, so that every send has to move
// the focus. The target and the other window are small Tk programs.
//
// Needs an X server with a window manager, for example:
//   scripts/with-xserver build/release-bench/bench/bench_paste
// Without DISPLAY it says so and measures nothing.

#include "support/DesktopTools.h"
#include "main_window/TfrmTemplates.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A Tk window with a text field that writes what it holds to a file.
class TkWindow {
public:
    TkWindow(const QTemporaryDir &folder, const QString &title) : m_output(folder.filePath(title + ".txt"))
    {
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(QUORVEL_SOURCE_DIR "/tests/desktop/tk_target.py"), title, m_output});
        m_ready = waitUntil([this] { return QFile::exists(m_output + QStringLiteral(".ready")); }, 10000);
        m_id = runTool(QStringLiteral("xdotool"), {"search", "--name", "^" + title + "$"}).section(QLatin1Char('\n'), 0, 0);
    }
    ~TkWindow()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    TkWindow(const TkWindow &) = delete;
    TkWindow &operator=(const TkWindow &) = delete;

    bool ready() const { return m_ready && !m_id.isEmpty(); }
    QString id() const { return m_id; }
    qint64 received() const { return QFile(m_output).size(); }

private:
    QString m_output;
    QProcess m_process;
    bool m_ready = false;
    QString m_id;
};

void BM_SendToWindow(benchmark::State &state)
{
    QTemporaryDir folder;
    TkWindow target(folder, QStringLiteral("Bench target"));
    TkWindow other(folder, QStringLiteral("Bench other"));
    if (!target.ready() || !other.ready()) {
        state.SkipWithError("the Tk windows did not come up");
        return;
    }
    TfrmTemplates form;
    form.show();
    form.findChild<QPlainTextEdit *>(QStringLiteral("mmTemplate"))->setPlainText(QStringLiteral("x"));
    form.GetWindows();
    auto *windows = form.findChild<QComboBox *>(QStringLiteral("cbWindowsList"));
    windows->setCurrentIndex(windows->findText(QStringLiteral("Bench target")));

    qint64 sent = 0;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        runTool(QStringLiteral("xdotool"), {"windowactivate", "--sync", other.id()});
        const auto start = std::chrono::steady_clock::now();
        form.bbTemplateToActiveWindowClick();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        // The target fetches the text from this program's event loop.
        ++sent;
        if (!waitUntil([&] { return target.received() >= sent; }, 3000)) {
            state.SkipWithError("the target did not receive the template");
            return;
        }
    }
    // The goal is stated for the median send.
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double share) { return milliseconds[std::size_t(share * double(milliseconds.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["max_ms"] = milliseconds.back();
}
BENCHMARK(BM_SendToWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RefillWindowList(benchmark::State &state)
{
    QTemporaryDir folder;
    TkWindow target(folder, QStringLiteral("Bench target"));
    TfrmTemplates form;
    form.show();
    for (auto _ : state)
        form.GetWindows();
    state.counters["windows"] = form.findChild<QComboBox *>(QStringLiteral("cbWindowsList"))->count();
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
