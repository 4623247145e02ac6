// Two editors save the settings file while two other processes write to it
// with the catalogue's writes. A change one of them reported as stored is
// never lost: an editor that finds the file changed since it read it asks,
// and the answers here never keep the text over it.

#include "EditorFixture.h"

#include <QProcess>
#include <QSet>

#include <memory>

namespace {

// One editor of the settings file, with the notes its saves stored.
struct SettingsEditor {
    EditorPage *page;
    QStringList stored;
    // False sends the editor to openFile at its next turn. The initialisers in the test leave it
    // out, so both editors read the file in round 0.
    bool open = false;
};

QPlainTextEdit *textOf(EditorPage *page)
{
    return page->findChild<QPlainTextEdit *>(QStringLiteral("editorText"));
}

} // namespace

// The two editors take turns on this one thread while the writers run beside them, so a write can
// land between an editor's read and its save. At the end the reports of both sides are compared
// with the file.
TEST_F(EditorTest, EditorsAndCatalogueWritersOnOneSettingsFileLoseNothingReportedStored)
{
    const QString ini = form->loaded().settingsFile;
    const QString stop = folder.filePath(QStringLiteral("stop"));
    std::unique_ptr<QProcess> writers[2];
    const char *prefixes[] = {"p", "q"};
    for (int i = 0; i < 2; ++i) {
        writers[i] = std::make_unique<QProcess>();
        writers[i]->start(QStringLiteral(SETTINGS_WRITER_CHILD),
                          {ini, QString::fromLatin1(prefixes[i]), stop});
        ASSERT_TRUE(writers[i]->waitForStarted());
    }
    EditorPage other(form->loaded());
    SettingsEditor editors[] = {{&page(), {}}, {&other, {}}};
    QList<ChangedFileChoice> answers;
    // At most 80 saves, 40 rounds of two editors, draw on these 200 answers: Cancel first, then
    // Reload, in turn.
    for (int i = 0; i < 200; ++i)
        answers << (i % 2 ? ChangedFileChoice::Reload : ChangedFileChoice::Cancel);
    boxes.planChangedFileChoices(answers);

    for (int round = 0; round < 40; ++round) {
        for (SettingsEditor &editor : editors) {
            if (!editor.open)
                ASSERT_TRUE(editor.page->openFile(ini));
            // The address tells the first array element from the second: in round 3 the second
            // editor writes "; B 3". No two turns share a note, so each can be looked up as a line
            // of its own.
            const QString note = QStringLiteral("; %1 %2").arg(QLatin1Char(&editor == editors ? 'A' : 'B')).arg(round);
            textOf(editor.page)->moveCursor(QTextCursor::Start);
            textOf(editor.page)->insertPlainText(note + QLatin1Char('\n'));
            bool saved = false;
            // The lambda writes to a local of this turn, so the connection has to go before that
            // local does.
            const QMetaObject::Connection noted =
                QObject::connect(editor.page, &EditorPage::saved, [&saved] { saved = true; });
            editor.page->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
            QObject::disconnect(noted);
            if (saved)
                editor.stored << note;
            // Not saved and not reloaded: read afresh for the next round.
            editor.open = !editor.page->isModified();
        }
    }

    // The writers got this path as their last argument. Both must have ended before the file is
    // read below, or it could still change.
    folder.write(QStringLiteral("stop"), "");
    QSet<QString> keys;
    QSet<QString> deleted;
    for (const auto &writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(30000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
        for (const QByteArray &line : writer->readAllStandardOutput().split('\n')) {
            if (line.startsWith('+'))
                keys << QString::fromLatin1(line.mid(1));
            else if (line.startsWith('-'))
                deleted << QString::fromLatin1(line.mid(1));
        }
    }
    const QStringList lines = QString::fromUtf8(folder.read(QStringLiteral("quorvel.ini")))
                                  .remove(QLatin1Char('\r'))
                                  .split(QLatin1Char('\n'));
    const QSet<QString> onDisk(lines.cbegin(), lines.cend());
    int lost = 0;
    for (const QString &key : keys) {
        // Wrong in two cases: on disk though deleted (true == true), or missing though never
        // deleted (false == false).
        if (onDisk.contains(key + QStringLiteral("=1")) == deleted.contains(key)) {
            ++lost;
            ADD_FAILURE() << key.toStdString() << (deleted.contains(key) ? " came back" : " was lost");
        }
    }
    for (const SettingsEditor &editor : editors) {
        for (const QString &note : editor.stored) {
            if (!onDisk.contains(note)) {
                ++lost;
                ADD_FAILURE() << note.toStdString() << " was lost";
            }
        }
    }
    EXPECT_EQ(lost, 0);
    // With no stored key, no stored note or no question asked, a loss count of 0 would prove
    // nothing.
    EXPECT_GT(keys.size(), 0);
    EXPECT_GT(editors[0].stored.size() + editors[1].stored.size(), 0);
    EXPECT_FALSE(boxes.boxes.isEmpty()) << "the editors never found the file changed";
    for (const ScriptedDialogs::Box &box : boxes.boxes)
        EXPECT_EQ(box.type, ScriptedDialogs::Box::ReloadOrKeep) << box.text.toStdString();
}
