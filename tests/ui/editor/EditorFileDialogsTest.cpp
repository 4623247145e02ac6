// The editor's open and save dialogs: every file listed first, then the
// kinds of template the catalogue holds and text files; they start in the
// template folder, or in the settings file's folder while it is edited.

#include "EditorFixture.h"

#include <QDir>

namespace {

class EditorFileDialogsTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The templates end in .h, .cpp and .txt, and README has no extension. The expected filter
        // therefore holds three patterns, in alphabetical order rather than in the order of these
        // entries.
        ASSERT_TRUE(start("[Options]\r\nTemplateDir=Templates/\r\n"
                          "[DevTypes]\r\nNumber=2\r\nStandard=1\r\nDevType1=C++\r\nDevType2=Notes\r\n"
                          "[C++]\r\nNumber=2\r\nTemplate1=Header#cpp\\class.h\r\nTemplate2=Source#class.cpp\r\n"
                          "[Notes]\r\nNumber=2\r\nTemplate1=Note#note.txt\r\nTemplate2=Readme#README\r\n",
                          editorMessages()));
        QDir().mkdir(QStringLiteral("Templates"));
    }

    // EXPECT does not leave the function, and last() must not be called on an empty list. A
    // missing dialog is therefore reported here and an empty call returned, which the caller's
    // comparisons can still read.
    ScriptedDialogs::DialogCall lastDialog() const
    {
        EXPECT_FALSE(boxes.dialogCalls.isEmpty());
        return boxes.dialogCalls.isEmpty() ? ScriptedDialogs::DialogCall{} : boxes.dialogCalls.last();
    }
};

TEST_F(EditorFileDialogsTest, ListEveryFileFirstThenTemplatesAndTextFiles)
{
    const QString filter = QStringLiteral("All files (*);;Templates (*.cpp *.h *.txt);;Text files (*.txt)");
    // Only what the dialog was asked with matters, so no file is planned for it.
    boxes.planFiles({});
    button("openButton")->click();
    EXPECT_EQ(lastDialog().type, ScriptedDialogs::DialogCall::OpenFile);
    EXPECT_EQ(lastDialog().filter, filter);

    boxes.planFiles({});
    button("saveAsButton")->click();
    EXPECT_EQ(lastDialog().type, ScriptedDialogs::DialogCall::SaveFile);
    EXPECT_EQ(lastDialog().filter, filter);
    EXPECT_EQ(lastDialog().defaultSuffix, QStringLiteral("txt"));
}

TEST_F(EditorFileDialogsTest, FilterNamesComeFromTheLanguageFile)
{
    // The window is already running when the language file is replaced, so the names must come
    // from the file as it stands when the dialog opens.
    folder.write(QStringLiteral("quorvel.lng"),
                 editorMessages() + "[Editor]\r\nAllFiles=Alle Dateien\r\nTemplateFiles=Vorlagen\r\nTextFiles=Textdateien\r\n");
    boxes.planFiles({});
    button("openButton")->click();
    EXPECT_EQ(lastDialog().filter,
              QStringLiteral("Alle Dateien (*);;Vorlagen (*.cpp *.h *.txt);;Textdateien (*.txt)"));
}

TEST_F(EditorFileDialogsTest, StartInTheTemplateFolderOrTheSettingsFolder)
{
    const QString templates = folder.filePath(QStringLiteral("Templates/"));
    QDir().mkdir(QStringLiteral("elsewhere"));
    // The cases run in order in one window, and each first step replaces what the case before left
    // in the editor. Open starts in a folder, Save As at a full file path: for elsewhere/x.txt,
    // Open still offers the template folder while Save As offers the file's own place.
    struct Case {
        const char *what;
        std::function<void()> before;
        QString openIn;
        QString saveAs;
    } const cases[] = {
        {"a new text", [this] { button("newButton")->click(); }, templates, templates + "NewFile.txt"},
        {"a template", [this] { open(QStringLiteral("Templates/note.txt"), "note"); }, templates,
         folder.filePath(QStringLiteral("Templates/note.txt"))},
        {"a file elsewhere", [this] { open(QStringLiteral("elsewhere/x.txt"), "x"); }, templates,
         folder.filePath(QStringLiteral("elsewhere/x.txt"))},
        {"the settings file", [this] { ui(form).editSettingsButton()->click(); }, folder.path(),
         folder.filePath(QStringLiteral("quorvel.ini"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        boxes.planFiles({});
        button("openButton")->click();
        // The template folder is compared with its trailing slash, the settings folder without
        // one.
        EXPECT_EQ(lastDialog().initialPath, c.openIn);
        boxes.planFiles({});
        button("saveAsButton")->click();
        EXPECT_EQ(lastDialog().initialPath, c.saveAs);
    }
}

} // namespace
