#include "EditorFixture.h"
#include "support/WindowControls.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

QString changedQuestion(const QString &path)
{
    return QStringLiteral("'%1' was changed on disk since the editor read or saved it. Reload it (the text here is "
                          "lost), or keep this text, which a save then writes over the file?")
        .arg(path);
}

// A save after another program changed the file asks first: reload the
// file, keep the text and write it over the file, or leave both.
TEST_F(EditorTest, ASaveAfterAnotherProgramChangedTheFileAsksFirst)
{
    const struct {
        const char *name;
        ChangedFileChoice choice;
        QByteArray file;
        QString text;
        bool modified;
    } cases[] = {
        {"reload", ChangedFileChoice::Reload, "changed by another program", "changed by another program", false},
        {"keep the text", ChangedFileChoice::KeepText, "mine, old", "mine, old", false},
        {"cancel", ChangedFileChoice::Cancel, "changed by another program", "mine, old", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.boxes.clear();
        const QString path = open(QStringLiteral("%1.txt").arg(QString::fromLatin1(c.name)), "old");
        type(QStringLiteral("mine, "));
        folder.write(QFileInfo(path).fileName(), "changed by another program");
        boxes.planChangedFileChoices({c.choice});

        save();

        EXPECT_EQ(boxTexts(), QStringList{changedQuestion(path)});
        EXPECT_EQ(folder.read(QFileInfo(path).fileName()), c.file);
        EXPECT_EQ(editorContent(), c.text);
        EXPECT_EQ(page().isModified(), c.modified);
    }
}

// Back in the program, a change on disk is asked about once: an answered
// change is not asked about again, a later one is.
TEST_F(EditorTest, AFileChangedOnDiskIsAskedAboutOnceWhenTheProgramIsBack)
{
    const QString path = open(QStringLiteral("a.txt"), "old");
    form->show();
    comeBack();
    EXPECT_TRUE(boxes.boxes.isEmpty());

    folder.write(QStringLiteral("a.txt"), "changed once");
    comeBack();
    comeBack();
    EXPECT_EQ(boxTexts(), QStringList{changedQuestion(path)});
    EXPECT_EQ(editorContent(), QStringLiteral("old"));

    folder.write(QStringLiteral("a.txt"), "changed twice");
    boxes.planChangedFileChoices({ChangedFileChoice::Reload});
    comeBack();
    EXPECT_EQ(boxes.boxes.size(), 2);
    EXPECT_EQ(editorContent(), QStringLiteral("changed twice"));
}

// The settings file open in the editor, changed by this window's own
// catalogue command: the save asks too, and keeping the text is a choice.
TEST_F(EditorTest, TheSettingsFileChangedByTheWindowsOwnCommandAsksBeforeASave)
{
    const QString ini = form->loaded().settingsFile;
    ASSERT_TRUE(page().openFile(ini));
    type(QStringLiteral("; my note\r\n"));
    ui(form).devTypeNameEdit()->setText(QStringLiteral("Reports"));
    ui(form).addDevTypeButton()->click();
    ASSERT_TRUE(folder.read(QStringLiteral("quorvel.ini")).contains("Reports"));
    boxes.boxes.clear();
    boxes.planChangedFileChoices({ChangedFileChoice::Reload});

    save();

    EXPECT_EQ(boxTexts(), QStringList{changedQuestion(ini)});
    EXPECT_TRUE(editorContent().contains(QStringLiteral("Reports")));
    EXPECT_FALSE(editorContent().contains(QStringLiteral("my note")));
}

} // namespace
