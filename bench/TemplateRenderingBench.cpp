// Speed of filling in a template: a 1 MB template with CR LF line breaks that
// holds every placeholder near its end (so each search runs through nearly all
// of it), rendered with the date and time switched on, measured against
// reading and decoding the template file once.

#include "RatioReporter.h"
#include "TemplateRendering.h"
#include "TextFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

struct Template {
    QTemporaryDir folder;
    QString path;
    QString text;

    Template()
    {
        const QByteArray line = "    Gr\xc3\xbc\xc3\x9f" "e aus dem Modul, Zeile f\xc3\xbcr Zeile, wie es im Buche steht.\r\n";
        QByteArray bytes;
        while (bytes.size() < 1024 * 1024 - 200)
            bytes += line;
        bytes += "Author: %Name <%EMail>, %WebSite\r\nWritten %Date at %Time\r\n";
        path = folder.filePath(QStringLiteral("template.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
        file.close();
        text = readTextFile(path).text;
    }
};

Template &sample()
{
    static Template instance;
    return instance;
}

const TemplateValues values{QStringLiteral("Ann Example"), QStringLiteral("ann@example.org"),
                            QStringLiteral("www.example.org"), QStringLiteral("01.02.2030"),
                            QStringLiteral("10:11:12")};

void readTemplateFile(benchmark::State &state)
{
    const QString &path = sample().path;
    for (auto _ : state)
        benchmark::DoNotOptimize(readTextFile(path));
}

void renderTemplate(benchmark::State &state)
{
    const QString &text = sample().text;
    QString rendered;
    for (auto _ : state) {
        rendered = renderTemplate(text, values);
        benchmark::DoNotOptimize(rendered.constData());
    }
    if (rendered.contains(QLatin1Char('%')) || rendered.contains(QLatin1Char('\r'))
        || !rendered.endsWith(QStringLiteral("Written 01.02.2030 at 10:11:12\n")))
        state.SkipWithError("placeholders not filled");
}

} // namespace

BENCHMARK(readTemplateFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(renderTemplate)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return runWithRatios(argc, argv,
                         {{"rendering a 1 MB template / reading it", "renderTemplate", "readTemplateFile", 2.0}});
}
