// Speed of the commands that need no window, as whole processes, each in
// turns with its floor within the same run:
// - `quorvel --list` on the large catalogue against `cat` of the same file,
//   both writing into a pipe that is read and thrown away; goal: at most 10×;
// - `quorvel --print` of one entry of the large catalogue against
//   `quorvel --version`, the cost of starting the program at all; goal: at
//   most 2×.
// The counters give the medians of wall-clock and CPU time (user and system,
// from the finished child) of both commands and their ratios.

#include "LargeCatalogue.h"
#include "Median.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int Turns = 30;
constexpr int PrintedDevType = devTypeCount / 2;
constexpr int PrintedRow = 50;

struct ProcessTimes {
    double wallMs = 0;
    double cpuMs = 0;
};

double milliseconds(const timeval &time)
{
    return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
}

// Runs the command in folder with its output into a pipe that is read to
// the end, as a shell pipeline would.
ProcessTimes runCommand(const QByteArray &folder, const QList<QByteArray> &command)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char *> arguments;
    for (const QByteArray &argument : command)
        arguments.push_back(const_cast<char *>(argument.constData()));
    arguments.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    char buffer[65536];
    while (::read(pipeEnds[0], buffer, sizeof buffer) > 0) {
    }
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime)};
}

// The template file of the entry that --print fills in, with a placeholder
// of each kind.
void writeTemplateFile(const QString &folder)
{
    const QString entryFolder = folder + QStringLiteral("/Template/type%1").arg(PrintedDevType);
    QFile file(entryFolder + QStringLiteral("/entry%1.txt").arg(PrintedRow));
    if (!QDir().mkpath(entryFolder) || !file.open(QIODevice::WriteOnly)
        || file.write("/*\n * %Name <%EMail>, %WebSite\n * %Date %Time\n */\n") < 0)
        std::abort();
}

// The command and its floor in turns; the benchmark's time is the
// command's median wall-clock time.
void compareInTurns(benchmark::State &state, const QList<QByteArray> &command, const QList<QByteArray> &floor)
{
    const LargeCatalogueFile catalogue;
    writeTemplateFile(catalogue.folder.path());
    const QByteArray folder = QFile::encodeName(catalogue.folder.path());
    std::vector<double> wall, cpu, floorWall, floorCpu;
    for (auto _ : state) {
        // One untimed run of each first, so that both find the files cached.
        runCommand(folder, command);
        runCommand(folder, floor);
        for (int turn = 0; turn < Turns; ++turn) {
            const ProcessTimes measured = runCommand(folder, command);
            const ProcessTimes base = runCommand(folder, floor);
            wall.push_back(measured.wallMs);
            cpu.push_back(measured.cpuMs);
            floorWall.push_back(base.wallMs);
            floorCpu.push_back(base.cpuMs);
        }
        state.SetIterationTime(median(wall) / 1e3);
    }
    state.counters["wall_ms"] = median(wall);
    state.counters["floor_wall_ms"] = median(floorWall);
    state.counters["wall_ratio"] = median(wall) / median(floorWall);
    state.counters["cpu_ms"] = median(cpu);
    state.counters["floor_cpu_ms"] = median(floorCpu);
    state.counters["cpu_ratio"] = median(cpu) / median(floorCpu);
}

void listAgainstCat(benchmark::State &state)
{
    compareInTurns(state, {QUORVEL_PROGRAM, "--list"}, {"cat", "quorvel.ini"});
}

void printAgainstVersion(benchmark::State &state)
{
    compareInTurns(state, {QUORVEL_PROGRAM, "--print", devTypeName(PrintedDevType) + "." + QByteArray::number(PrintedRow)},
                   {QUORVEL_PROGRAM, "--version"});
}

} // namespace

BENCHMARK(listAgainstCat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(printAgainstVersion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
