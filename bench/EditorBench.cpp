// Speed of the editor on the settings file of the 1,000 x 100 catalogue
// (about 4 MB): opening it against QPlainTextEdit::setPlainText of the same
// text (goal: at most 1.5 times), and saving it against one durable write of
// the same bytes (goal: at most 2 times): written to a new file, flushed to
// disk and renamed over a copy, the floor that the catalogue benchmark uses.
// Find of an absent word against QString::indexOf over the editor's text
// (goal: at most 3 times), and a replace whose only occurrence stands at the
// end of the text against that Find (goal: at most 3 times).

#include "platform/Dialogs.h"
#include "pages/editor/EditorPage.h"
#include "LargeCatalogue.h"
#include "RatioReporter.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>

#include "platform/Services.h"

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
            || lng.write("[Messages]\r\n4=.bak\r\n7=Cannot find %s.\r\n") < 0)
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
    LoadedSettings loaded{{}, settingsFile().lngPath, {}};
    EditorPage page{loaded};

    ShownEditor()
    {
        page.resize(600, 400);
        page.show();
        QApplication::processEvents();
    }
};

// Counts the boxes instead of showing them, so that a search that finds
// nothing does not wait for a click.
class CountedBoxes final : public Dialogs {
public:
    int messages = 0;

    void showMessage(MessageKind, const QString &) override { ++messages; }
    int askYesNo(const QString &) override { return Answer::No; }
    UnsavedTextChoice askSaveDiscardCancel(const QString &) override { return UnsavedTextChoice::Cancel; }
    ChangedFileChoice askReloadOrKeep(const QString &, const QString &, const QString &) override
    {
        return ChangedFileChoice::Cancel;
    }
    QString chooseOpenFile(const QString &, const QString &) override { return {}; }
    QString chooseFolder(const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    bool choosePrinter(QPrinter &) override { return false; }
    void setUpPrinter(QPrinter &) override {}
};

const QString AbsentWord = QStringLiteral("NowhereInTheCatalogue");

// The settings file opened in the editor, with boxes counted.
struct OpenedEditor : ShownEditor {
    CountedBoxes boxes;

    OpenedEditor()
    {
        setDialogs(&boxes);
        if (!page.openFile(settingsFile().path))
            std::abort();
    }
    ~OpenedEditor() { setDialogs(nullptr); }

    QPlainTextEdit &memo() const { return *page.findChild<QPlainTextEdit *>(QStringLiteral("editorText")); }
    QLineEdit &field(const char *name) const { return *page.findChild<QLineEdit *>(QString::fromLatin1(name)); }
};

void indexOfOverTheSameText(benchmark::State &state)
{
    OpenedEditor editor;
    const QString text = editor.memo().document()->toRawText();
    for (auto _ : state) {
        if (text.indexOf(AbsentWord, 0, Qt::CaseSensitive) >= 0)
            std::abort();
    }
}

void findAbsentWordInTheEditor(benchmark::State &state)
{
    OpenedEditor editor;
    editor.field("findEdit").setText(AbsentWord);
    QAction *find = editor.page.findChild<QAction *>(QStringLiteral("findAction"));
    for (auto _ : state)
        find->trigger();
    if (editor.boxes.messages != int(state.iterations()))
        std::abort();
}

void replaceAtTheEndInTheEditor(benchmark::State &state)
{
    OpenedEditor editor;
    // Two words that take turns as the text's last one: each replace finds
    // its only occurrence at the end.
    const QString words[] = {QStringLiteral("LastWordOneOfTheText"), QStringLiteral("LastWordTwoOfTheText")};
    editor.memo().moveCursor(QTextCursor::End);
    editor.memo().insertPlainText(words[0]);
    QAction *replace = editor.page.findChild<QAction *>(QStringLiteral("replaceAction"));
    int turn = 0;
    for (auto _ : state) {
        editor.field("findEdit").setText(words[turn]);
        editor.field("replaceEdit").setText(words[1 - turn]);
        replace->trigger();
        turn = 1 - turn;
    }
    if (editor.boxes.messages != 0 || !editor.memo().document()->toRawText().endsWith(words[turn]))
        std::abort();
}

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
        if (!editor.page.openFile(settingsFile().path))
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
    if (!editor.page.openFile(settingsFile().path))
        std::abort();
    QAction *save = editor.page.findChild<QAction *>(QStringLiteral("saveAction"));
    for (auto _ : state) {
        save->trigger();
        if (editor.page.isModified())
            std::abort();
    }
}

} // namespace

BENCHMARK(setPlainTextOfTheSameText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
BENCHMARK(openInTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
BENCHMARK(durableWriteOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(saveInTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(indexOfOverTheSameText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(findAbsentWordInTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(replaceAtTheEndInTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runWithRatios(argc, argv,
                         {{"open / setPlainText", "openInTheEditor", "setPlainTextOfTheSameText", 1.5},
                          {"save / durable write", "saveInTheEditor", "durableWriteOfTheSameBytes", 2.0},
                          {"find / indexOf", "findAbsentWordInTheEditor", "indexOfOverTheSameText", 3.0},
                          {"replace at the end / find", "replaceAtTheEndInTheEditor", "findAbsentWordInTheEditor", 3.0}});
}
