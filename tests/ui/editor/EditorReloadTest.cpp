#include "EditorFixture.h"
#include "support/WindowControls.h"

#include <QPushButton>

namespace {

TEST_F(EditorTest, ReloadReadsTheSettingsAgainAndKeepsTheEditor)
{
    const QString path = open(QStringLiteral("a.txt"), "text");
    type(QStringLiteral("unsaved "));
    folder.write(QStringLiteral("quorvel.lng"), editorMessages() + "[Editor]\r\nMemoNew=&Fresh\r\n");

    ui(form).reloadButton()->click();
    EXPECT_EQ(button("newButton")->text(), QStringLiteral("&Fresh"));
    EXPECT_EQ(editorContent(), QStringLiteral("unsaved text"));
    EXPECT_EQ(page().currentFile(), path);
    EXPECT_TRUE(page().isModified());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// A Reload that finds a file gone asks about unsaved text, then ends the
// program with exit status 2 as at start, unless the text would be lost.
TEST_F(EditorTest, ReloadWithAFileGoneAsksThenEnds)
{
    struct Case {
        const char *removed;
        UnsavedTextChoice answer;
        const char *savedAs;  // the Save As dialog's choice; empty: cancelled
        int exitStatus;
    };
    const Case cases[] = {
        {"quorvel.lng", UnsavedTextChoice::Discard, "", 2},
        {"quorvel.lng", UnsavedTextChoice::Cancel, "", StillRunning},
        {"quorvel.lng", UnsavedTextChoice::Save, "", StillRunning},
        {"quorvel.lng", UnsavedTextChoice::Save, "saved.txt", 2},
        {"quorvel.ini", UnsavedTextChoice::Discard, "", 2},
        {"quorvel.ini", UnsavedTextChoice::Cancel, "", StillRunning},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(start(settings(), editorMessages()));
        const QString path = open(QStringLiteral("a.txt"), "text");
        type(QStringLiteral("unsaved "));
        QFile::remove(folder.filePath(QString::fromLatin1(c.removed)));
        boxes.boxes.clear();
        boxes.planChoices({c.answer});
        boxes.planFiles({c.savedAs[0] ? folder.filePath(QString::fromLatin1(c.savedAs)) : QString()});

        const std::string what = std::string(c.removed) + " " + std::to_string(int(c.answer)) + " " + c.savedAs;
        EXPECT_EQ(exitStatusAfterReload(*form), c.exitStatus) << what;
        ASSERT_EQ(boxes.boxes.size(), 2) << what << " " << boxes.boxes.last().text.toStdString();
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error) << what;
        EXPECT_TRUE(boxes.boxes[0].text.contains(QString::fromLatin1(c.removed))) << what;
        EXPECT_EQ(boxes.boxes[1].type, ScriptedDialogs::Box::SaveDiscardCancel) << what;
        EXPECT_TRUE(boxes.boxes[1].text.contains(path)) << boxes.boxes[1].text.toStdString();
        EXPECT_EQ(editorContent(), QStringLiteral("unsaved text")) << what;
        if (c.savedAs[0]) {
            EXPECT_EQ(folder.read(QString::fromLatin1(c.savedAs)), "unsaved text") << what;
        }
    }
}

TEST_F(EditorTest, ReloadWithAFileGoneAndNothingUnsavedEndsWithoutAQuestion)
{
    QFile::remove(folder.filePath(QStringLiteral("quorvel.lng")));
    EXPECT_EQ(exitStatusAfterReload(*form), 2);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
}

} // namespace
