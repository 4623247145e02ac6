#include "EditorFixture.h"
#include "support/WindowControls.h"

#include <QFile>
#include <QPushButton>

#include <functional>

namespace {

struct Way {
    const char *name;
    std::function<void()> run;
    // Whether the way went on past the question: the window closed, the text
    // replaced, the program ended.
    std::function<bool()> wentOn;
};

struct Choice {
    const char *name;
    UnsavedTextChoice answer;
    bool neverSaved;      // a new text, else one read from a.txt
    const char *savedAs;  // the Save As dialog's choice after Save; empty: cancelled
    bool goesOn;
};

class UnsavedTextQuestionTest : public EditorTest {
protected:
    QList<ScriptedDialogs::Box> questions() const
    {
        QList<ScriptedDialogs::Box> asked;
        for (const ScriptedDialogs::Box &box : boxes.boxes) {
            if (box.type == ScriptedDialogs::Box::SaveDiscardCancel)
                asked << box;
        }
        return asked;
    }
};

// Every way that replaces or drops the editor's unsaved text asks first.
// Save (to the text's own file, or, for a text never saved, once Save As has
// saved it) and Discard let it go on; Cancel, which Escape and the close box
// also give, and a Save whose Save As is cancelled leave the window, the
// page, the text and its file as they were.
TEST_F(UnsavedTextQuestionTest, EveryWayOutAsksAndOnlySaveOrDiscardGoOn)
{
    int exitStatus = StillRunning;
    const QString settingsFile = folder.filePath(QStringLiteral("quorvel.ini"));
    const Way ways[] = {
        {"OK button", [this] { ui(form).okButton()->click(); }, [this] { return !form->isVisible(); }},
        {"title-bar close", [this] { form->close(); }, [this] { return !form->isVisible(); }},
        {"New", [this] { button("newButton")->click(); }, [this] { return editorContent().isEmpty(); }},
        {"Open", [this] { button("openButton")->click(); }, [this] { return editorContent() == QStringLiteral("next"); }},
        {"Templates page Edit", [this] { ui(form).editTemplateButton()->click(); },
         [this] { return editorContent() == QStringLiteral("Dear %Name,\n"); }},
        {"settings Edit", [this] { ui(form).editSettingsButton()->click(); },
         [this, settingsFile] { return page().currentFile() == settingsFile; }},
        {"Reload with the language file gone",
         [this, &exitStatus] {
             QFile::remove(folder.filePath(QStringLiteral("quorvel.lng")));
             exitStatus = exitStatusAfterReload(*form);
         },
         [&exitStatus] { return exitStatus == 2; }},
    };
    const Choice choices[] = {
        {"Save", UnsavedTextChoice::Save, false, "", true},
        {"Save of a new text", UnsavedTextChoice::Save, true, "saved.txt", true},
        {"Save of a new text, Save As cancelled", UnsavedTextChoice::Save, true, "", false},
        {"Discard", UnsavedTextChoice::Discard, false, "", true},
        {"Cancel", UnsavedTextChoice::Cancel, false, "", false},
    };
    for (const Way &way : ways) {
        for (const Choice &choice : choices) {
            SCOPED_TRACE(std::string(way.name) + ", " + choice.name);
            ASSERT_TRUE(start(settings(), editorMessages()));
            folder.write(QStringLiteral("Template/letter.txt"), "Dear %Name,\r\n");
            const QString next = folder.write(QStringLiteral("next.txt"), "next");
            const QString saved = folder.filePath(QString::fromLatin1(choice.savedAs));
            QFile::remove(saved);
            const QString path = choice.neverSaved ? QStringLiteral("NewFile.txt") : open(QStringLiteral("a.txt"), "keep");
            if (choice.neverSaved) {
                folder.write(QStringLiteral("a.txt"), "keep");
                button("newButton")->click();
            }
            type(QString::fromLatin1(choice.neverSaved ? "unsaved keep" : "unsaved "));
            ui(form).pages()->setCurrentWidget(ui(form).templatesPage());
            ui(form).clickCell(0, 0);
            form->show();
            exitStatus = StillRunning;
            boxes.boxes.clear();
            boxes.planChoices({choice.answer});
            if (choice.neverSaved)
                boxes.planFiles({choice.savedAs[0] ? saved : QString(), next});
            else
                boxes.planFiles({next});

            way.run();
            ASSERT_EQ(questions().size(), 1);
            EXPECT_TRUE(questions()[0].text.contains(path)) << questions()[0].text.toStdString();
            EXPECT_EQ(way.wentOn(), choice.goesOn);
            if (choice.savedAs[0]) {
                EXPECT_EQ(folder.read(QString::fromLatin1(choice.savedAs)), "unsaved keep");
            }
            const bool savedToItsFile = choice.answer == UnsavedTextChoice::Save && !choice.neverSaved;
            EXPECT_EQ(folder.read(QStringLiteral("a.txt")), savedToItsFile ? "unsaved keep" : "keep");
            EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("NewFile.txt"))));
            if (choice.goesOn)
                continue;
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(exitStatus, StillRunning);
            EXPECT_EQ(editorContent(), QStringLiteral("unsaved keep"));
            EXPECT_EQ(page().currentFile(), path);
            EXPECT_TRUE(page().isModified());
            EXPECT_EQ(ui(form).pages()->currentWidget(), ui(form).templatesPage());
        }
    }
}

// The language file's question is shown as it stands, also where it still
// speaks of a No; without it the English question is asked, never none.
TEST_F(UnsavedTextQuestionTest, QuestionTextComesFromTheLanguageFileElseEnglish)
{
    struct Case {
        const char *what;
        QByteArray message8;  // empty: no message 8
        const char *shown;    // %1: the file
    };
    const Case cases[] = {
        {"the language file's text",
         "8=The text in the editor ('%s') has unsaved changes. Save it first? No discards the changes.\r\n",
         "The text in the editor ('%1') has unsaved changes. Save it first? No discards the changes."},
        {"another language", "8=Zuerst '%s' speichern?\r\n", "Zuerst '%1' speichern?"},
        {"no message 8", "", "The text in the editor ('%1') has unsaved changes. Save it first?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray language = editorMessages();
        language.replace("8=Save the changes of '%s'?\r\n", c.message8);
        ASSERT_TRUE(start(settings(), language));
        const QString path = open(QStringLiteral("a.txt"), "keep");
        type(QStringLiteral("unsaved "));
        form->show();
        boxes.boxes.clear();

        EXPECT_FALSE(form->close());
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].type, ScriptedDialogs::Box::SaveDiscardCancel);
        EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(c.shown).arg(path));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(editorContent(), QStringLiteral("unsaved keep"));
    }
}

} // namespace
