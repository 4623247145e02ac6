// Speed of the settings-file engine on a large catalogue: 1,000 sections of
// 100 keys (about 4 MB). A read on the unchanged file is measured against one
// stat() of the file, a write against writing the file's bytes once to a new
// file with the same flush to disk.

#include "RatioReporter.h"
#include "core/ini/IniDocument.h"
#include "core/ini/IniAccess.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Catalogue {
    QTemporaryDir folder;
    QString path;
    QByteArray localPath;
    QByteArray bytes;

    Catalogue()
    {
        // Keys and sections count from 1, so key 50 of section 500 reads
        // Template50=Header#templates/dev500/file50.txt, the value that readIniStr checks.
        for (int section = 1; section <= 1000; ++section) {
            bytes += "[DevType" + QByteArray::number(section) + "]\r\n";
            for (int key = 1; key <= 100; ++key)
                bytes += "Template" + QByteArray::number(key) + "=Header#templates/dev" + QByteArray::number(section)
                    + "/file" + QByteArray::number(key) + ".txt\r\n";
        }
        path = folder.filePath(QStringLiteral("quorvel.ini"));
        localPath = QFile::encodeName(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
};

// Built on first use and shared by the benchmarks here. What writeIniStr changes in the file stays
// changed, while bytes keeps the original content.
Catalogue &catalogue()
{
    static Catalogue instance;
    return instance;
}

void statFile(benchmark::State &state)
{
    const QByteArray &path = catalogue().localPath;
    for (auto _ : state) {
        // The struct keyword is needed because stat also names the function.
        struct stat info {};
        benchmark::DoNotOptimize(::stat(path.constData(), &info));
    }
}

void readIniStr(benchmark::State &state)
{
    const QString &path = catalogue().path;
    const QString section = QStringLiteral("DevType500");
    const QString key = QStringLiteral("Template50");
    readIniString(path, section, key, QString());  // the first read parses the file
    for (auto _ : state)
        benchmark::DoNotOptimize(readIniString(path, section, key, QString()));
    // Checked after the loop, so the comparison adds nothing to the measured time.
    if (readIniString(path, section, key, QString()) != QStringLiteral("Header#templates/dev500/file50.txt"))
        state.SkipWithError("wrong value read");
}

void parseFile(benchmark::State &state)
{
    // Each pass builds a new document from the bytes in memory, not from the file.
    for (auto _ : state)
        benchmark::DoNotOptimize(IniDocument(catalogue().bytes).isText());
}

void writeNewFile(benchmark::State &state)
{
    const QByteArray &bytes = catalogue().bytes;
    const QByteArray folder = QFile::encodeName(catalogue().folder.path());
    const QByteArray copy = folder + "/copy.ini";
    // The folder is opened once, untimed, so that each pass can fsync it: that makes the new
    // file's directory entry durable, which the fsync of the file alone does not promise.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    for (auto _ : state) {
        const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0
            || ::fsync(dir) != 0)
            state.SkipWithError("write failed");
        ::close(fd);
        // O_EXCL refuses an existing file, so the copy must go before the next pass; its removal
        // is not part of the floor.
        state.PauseTiming();
        ::unlink(copy.constData());
        state.ResumeTiming();
    }
    ::close(dir);
}

void writeIniStr(benchmark::State &state)
{
    const QString &path = catalogue().path;
    const QString section = QStringLiteral("DevType500");
    const QString key = QStringLiteral("Template50");
    // An untimed first read here too, so that the first write is not charged with the parse.
    readIniString(path, section, key, QString());
    qint64 round = 0;
    for (auto _ : state) {
        // The value alternates between Header#new1 and Header#new0, so every write really changes
        // the key, and after the first one the file keeps its length.
        if (!writeIniString(path, section, key, QStringLiteral("Header#new") + QString::number(++round % 2)))
            state.SkipWithError("write refused");
    }
}

} // namespace

// Registration order matters: readIniStr expects the original value of the key that writeIniStr
// overwrites.
BENCHMARK(statFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(readIniStr)->Unit(benchmark::kMicrosecond);
BENCHMARK(parseFile)->Unit(benchmark::kMicrosecond);
// Real time, because waiting for the disk in fsync uses hardly any CPU time.
BENCHMARK(writeNewFile)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(writeIniStr)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char **argv)
{
    // Benchmarks are named here by strings, so renaming a function above means changing its string
    // too.
    return runWithRatios(argc, argv,
                         {{"ReadIniStr on the unchanged file / stat()", "readIniStr", "statFile", 3.0},
                          {"WriteIniStr of one key / writing the bytes to a new file", "writeIniStr", "writeNewFile", 2.0}});
}
