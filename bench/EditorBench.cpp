// Speed of the editor on the settings file of the 1,000 x 100 catalogue
// (about 4 MB): opening it against QPlainTextEdit::setPlainText of the same
// text (goal: at most 1.5 times), and saving it against one durable write of
// the same bytes (goal: at most 2 times): written to a new file, flushed to
// disk and renamed over a copy, the floor that the catalogue benchmark uses.

#include "EditorPage.h"
#include "LargeCatalogue.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

struct SettingsFile {
    QTemporaryDir folder;
    QString path;
    QString lngPath;
    QByteArray bytes = settingsBytes();

    SettingsFile()
    {
        path = folder.filePath(QStringLiteral("quorvel.ini"));
        lngPath = folder.filePath(QStringLiteral("quorvel.lng"));
        QFile ini(path);
        QFile lng(lngPath);
        if (!ini.open(QIODevice::WriteOnly) || ini.write(bytes) != bytes.size() || !lng.open(QIODevice::WriteOnly)
            || lng.write("[Messages]\r\n4=.bak\r\n") < 0)
            std::abort();
    }
};

SettingsFile &settingsFile()
{
    static SettingsFile instance;
    return instance;
}

// The editor as the window holds it, shown, with the language file set.
struct ShownEditor {
    AppState state;
    EditorPage page{state};

    ShownEditor()
    {
        state.LngFileName = settingsFile().lngPath;
        page.resize(600, 400);
        page.show();
        QApplication::processEvents();
    }
};

void setPlainTextOfTheSameText(benchmark::State &state)
{
    QString text = QString::fromUtf8(settingsFile().bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QPlainTextEdit editor;
    editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    editor.resize(600, 400);
    editor.show();
    QApplication::processEvents();
    for (auto _ : state)
        editor.setPlainText(text);
}

void openInTheEditor(benchmark::State &state)
{
    ShownEditor editor;
    for (auto _ : state) {
        if (!editor.page.MemoOpen(settingsFile().path))
            std::abort();
    }
}

void durableWriteOfTheSameBytes(benchmark::State &state)
{
    const QByteArray &bytes = settingsFile().bytes;
    const QByteArray target = QFile::encodeName(settingsFile().folder.filePath(QStringLiteral("copy.ini")));
    for (auto _ : state)
        replaceDurably(target, bytes);
}

void saveInTheEditor(benchmark::State &state)
{
    ShownEditor editor;
    if (!editor.page.MemoOpen(settingsFile().path))
        std::abort();
    for (auto _ : state) {
        if (!editor.page.bbMemoSaveClick())
            std::abort();
    }
}

} // namespace

BENCHMARK(setPlainTextOfTheSameText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
BENCHMARK(openInTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
BENCHMARK(durableWriteOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(saveInTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runWithRatios(argc, argv,
                         {{"open / setPlainText", "openInTheEditor", "setPlainTextOfTheSameText", 1.5},
                          {"save / durable write", "saveInTheEditor", "durableWriteOfTheSameBytes", 2.0}});
}
