// Speed of filling in a template: a 1 MB template with CR LF line breaks that
// holds every placeholder near its end (so each search runs through nearly all
// of it), rendered with the date and time switched on, measured against
// reading and decoding the template file once.
//
// The template view at its limits: the main window (offscreen, design size)
// shows the largest templates it accepts, by line count, by line length and
// by word length, each time until painted and scrolled to its last line and
// column. Nothing here may take long enough to freeze the window.

#include "platform/Dialogs.h"
#include "RatioReporter.h"
#include "platform/Services.h"
#include "catalogue/EntryTableModel.h"
#include "controls/EntryGrid.h"
#include "pages/templates/TemplatesPage.h"
#include "catalogue/TemplateRendering.h"
#include "core/text/TextFile.h"
#include "main_window/MainWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// The largest templates the view shows: 30,000 lines; one line of 65,536
// characters in words; one line of 10,000 characters without a blank (the
// longest that may still wrap at words); and one of 65,536 without a blank.
QByteArray manyLines()
{
    QByteArray bytes;
    for (int line = 0; line < 30000; ++line)
        bytes += "    int v" + QByteArray::number(line) + " = f(v" + QByteArray::number(line) + ");\r\n";
    return bytes;
}

QByteArray oneLine(qsizetype length, bool words)
{
    QByteArray bytes;
    while (bytes.size() < length)
        bytes += words ? "word " : "wordless";
    bytes.truncate(length);
    return bytes + "\r\n";
}

// A box would wait for a user who is not there: the run ends with its text.
class NoBoxes : public Dialogs {
public:
    void showMessage(MessageKind, const QString &text) override { fail(text); }
    int askYesNo(const QString &text) override { fail(text); }
    UnsavedTextChoice askSaveDiscardCancel(const QString &text) override { fail(text); }
    ChangedFileChoice askReloadOrKeep(const QString &text, const QString &, const QString &) override { fail(text); }
    QString chooseOpenFile(const QString &, const QString &) override { fail(QStringLiteral("open dialog")); }
    QString chooseFolder(const QString &) override { fail(QStringLiteral("folder dialog")); }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override
    {
        fail(QStringLiteral("save dialog"));
    }
    bool choosePrinter(QPrinter &) override { fail(QStringLiteral("print dialog")); }
    void setUpPrinter(QPrinter &) override { fail(QStringLiteral("printer setup")); }

private:
    [[noreturn]] static void fail(const QString &text)
    {
        std::fprintf(stderr, "Unexpected box: %s\n", qPrintable(text));
        std::exit(1);
    }
};

// The main window over a settings file whose only development type lists
// the limit templates, row by row.
struct ViewAtLimits {
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> form;
    QPlainTextEdit *view = nullptr;

    NoBoxes boxes;

    ViewAtLimits()
    {
        setDialogs(&boxes);
        writeFile(folder.filePath(QStringLiteral("quorvel.ini")),
                  "[Options]\r\nName=Ann\r\nDate=1\r\nTime=1\r\n");
        const std::vector<QByteArray> templates{manyLines(), oneLine(65536, true), oneLine(10000, false),
                                                oneLine(65536, false)};
        form = std::make_unique<MainWindow>();
        form->useSettings({folder.filePath(QStringLiteral("quorvel.ini")), {}, folder.path() + QStringLiteral("/Template/")});
        page()->showDevType(QStringLiteral("Limits"));
        QList<TemplateEntry> entries;
        for (std::size_t i = 0; i < templates.size(); ++i) {
            const QString name = QStringLiteral("limit%1.txt").arg(i + 1);
            writeFile(form->loaded().templateFolder + name, templates[i]);
            entries.append({QStringLiteral("Limit"), name});
        }
        qobject_cast<EntryTableModel *>(grid()->model())->setEntries(entries);
        view = form->findChild<QPlainTextEdit *>(QStringLiteral("templateView"));
        form->show();
        QApplication::processEvents();
    }

    ~ViewAtLimits() { setDialogs(nullptr); }

    TemplatesPage *page() const { return form->findChild<TemplatesPage *>(QStringLiteral("templatesPage")); }
    EntryGrid *grid() const { return form->findChild<EntryGrid *>(QStringLiteral("entryGrid")); }

    // Shows the row's template (counted from 1), paints it, and scrolls to its end.
    void showAndScroll(int row)
    {
        grid()->setCurrentCell(row - 1, 0);
        page()->showCurrentEntry();
        view->repaint();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        view->repaint();
        QApplication::processEvents();
    }
};

// Made at first use; ended before the application object is.
std::unique_ptr<ViewAtLimits> &limitsWindow()
{
    static std::unique_ptr<ViewAtLimits> instance;
    return instance;
}

ViewAtLimits &limits()
{
    if (!limitsWindow())
        limitsWindow() = std::make_unique<ViewAtLimits>();
    return *limitsWindow();
}

void showLimit(benchmark::State &state)
{
    const int row = int(state.range(0));
    for (auto _ : state)
        limits().showAndScroll(row);
    if (limits().view->document()->isEmpty())
        state.SkipWithError("the template was not shown");
}

} // namespace

BENCHMARK(readTemplateFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(renderTemplate)->Unit(benchmark::kMicrosecond);
// Rows: 1 = 30,000 lines, 2 = a line of 65,536 characters in words,
// 3 = a word of 10,000 characters, 4 = a word of 65,536 characters.
BENCHMARK(showLimit)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's remembered size and place are not this run's business.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication application(argc, argv);
    const int status = runWithRatios(
        argc, argv, {{"rendering a 1 MB template / reading it", "renderTemplate", "readTemplateFile", 2.0}});
    limitsWindow().reset();
    return status;
}
