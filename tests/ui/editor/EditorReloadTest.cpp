/*
 * Changes or removes the settings and language files behind a running window and then clicks
 * Reload. With both files present, new captions appear while the text, its file and its modified
 * state stay. With one gone, an error comes first, then a question if there is unsaved text, and
 * the answer decides whether the program ends with status 2 or goes on.
 */
#include "EditorFixture.h"
#include "support/WindowControls.h"

#include <QPushButton>

namespace {

TEST_F(EditorTest, ReloadReadsTheSettingsAgainAndKeepsTheEditor)
{
    const QString path = open(QStringLiteral("a.txt"), "text");
    type(QStringLiteral("unsaved "));
    // Written after the start, so the new caption can only come from the reload.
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
        const char *savedTo;  // the file Save wrote the text to; empty: none
        int exitStatus;
    };
    const Case cases[] = {
        {"quorvel.lng", UnsavedTextChoice::Discard, "", 2},
        {"quorvel.lng", UnsavedTextChoice::Cancel, "", StillRunning},
        {"quorvel.lng", UnsavedTextChoice::Save, "a.txt", 2},
        {"quorvel.ini", UnsavedTextChoice::Discard, "", 2},
        {"quorvel.ini", UnsavedTextChoice::Cancel, "", StillRunning},
    };
    for (const Case &c : cases) {
        // The case before removed one of the files, so each case writes both and starts a new
        // window.
        ASSERT_TRUE(start(settings(), editorMessages()));
        const QString path = open(QStringLiteral("a.txt"), "text");
        type(QStringLiteral("unsaved "));
        // Removed only now, because the start itself needs the file.
        QFile::remove(folder.filePath(QString::fromLatin1(c.removed)));
        boxes.boxes.clear();
        boxes.planChoices({c.answer});

        const std::string what = std::string(c.removed) + " " + std::to_string(int(c.answer)) + " " + c.savedTo;
        // Only Cancel keeps the program running, since ending would then lose the text; Save and
        // Discard both lead to status 2.
        EXPECT_EQ(exitStatusAfterReload(*form), c.exitStatus) << what;
        ASSERT_EQ(boxes.boxes.size(), 2) << what << " " << boxes.boxes.last().text.toStdString();
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error) << what;
        EXPECT_TRUE(boxes.boxes[0].text.contains(QString::fromLatin1(c.removed))) << what;
        // The order matters: the error naming the missing file comes first, the question about the
        // text second.
        EXPECT_EQ(boxes.boxes[1].type, ScriptedDialogs::Box::SaveDiscardCancel) << what;
        EXPECT_TRUE(boxes.boxes[1].text.contains(path)) << boxes.boxes[1].text.toStdString();
        EXPECT_EQ(editorContent(), QStringLiteral("unsaved text")) << what;
        // Save alone changes the file; after Discard and Cancel it still holds "text".
        EXPECT_EQ(folder.read(QStringLiteral("a.txt")), c.savedTo[0] ? "unsaved text" : "text") << what;
        // The text already has a file, so Save writes there without a file dialog.
        EXPECT_TRUE(boxes.dialogCalls.isEmpty()) << what;
    }
}

TEST_F(EditorTest, ReloadWithAFileGoneAndNothingUnsavedEndsWithoutAQuestion)
{
    QFile::remove(folder.filePath(QStringLiteral("quorvel.lng")));
    EXPECT_EQ(exitStatusAfterReload(*form), 2);
    // The error is the only box, as nothing could be lost.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
}

} // namespace
