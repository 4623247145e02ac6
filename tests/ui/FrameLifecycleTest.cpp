/*
 * Starts a main window on small settings and language files, works it through its own controls,
 * and checks the window title, the recorded message boxes and the files left on disk. What a test
 * expects to happen goes through the window, the folder and the scripted boxes that the fixture
 * holds. Answers to a question have to be planned before the click or close that raises it,
 * because the box is answered while that call runs. Settings reach the window at start or on a
 * reload, so a saved option is checked in the settings file until one of these happens.
 */
#include "FrameFixture.h"
#include "support/WindowControls.h"

#include "help/HelpContexts.h"
#include "help/HelpViewer.h"
#include "pages/about/AboutBox.h"
#include "language/Messages.h"
#include "core/ini/IniAccess.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

namespace {

TEST_F(FrameTest, CaptionFollowsTheActivePage)
{
    // Row 1 of the grid is the second entry, Note, which is why the last case expects
    // "Letters:Note - note.txt". The name has to be saved, since the Options caption is expected
    // to carry it.
    ASSERT_TRUE(start());
    ui(form).clickCell(1, 0);
    ui(form).nameEdit()->setText(QStringLiteral("Ann Lee"));
    ui(form).saveOptionsButton()->click();

    const QString todo = folder.write(QStringLiteral("todo.txt"), "buy milk");

    struct Case {
        QWidget *page;
        QString openedFile;
        QString caption;
    };
    const Case cases[] = {
        {ui(form).optionsPage(), {}, "Quorvel - Ann Lee"},
        {ui(form).editorPage(), {}, "Quorvel - (no file)"},
        {ui(form).editorPage(), todo, "Quorvel - " + todo},
        {ui(form).templatesPage(), {}, "Quorvel - Letters:Note - note.txt"},
    };
    for (const Case &c : cases) {
        if (!c.openedFile.isEmpty()) {
            ASSERT_TRUE(ui(form).editorPage()->openFile(c.openedFile));
        }
        // Opening the file shows the Editor page with the file's caption;
        // coming back to the page shows the page's own.
        if (ui(form).pages()->currentWidget() == c.page)
            ui(form).pages()->setCurrentWidget(ui(form).templatesPage());
        // QTabWidget reports a page change just when the current page really changes, so a page
        // that is already current has been left first. Without that detour this call would do
        // nothing and the title would not be set anew.
        ui(form).pages()->setCurrentWidget(c.page);
        EXPECT_EQ(form->windowTitle(), c.caption);
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, EditorCaptionWithoutMessageNineIsThePrefixAlone)
{
    // This language file has a [Messages] section but no key 9, so the text for an editor without
    // a file comes out empty. The title keeps its prefix with the trailing blank, and the gap
    // raises no box.
    ASSERT_TRUE(start(settings(), "[Messages]\r\n8=Save?\r\n"));
    ui(form).pages()->setCurrentWidget(ui(form).editorPage());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - "));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, StartShowsTheTemplatesPageWithACaption)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(ui(form).pages()->currentWidget(), ui(form).templatesPage());
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Quorvel - "))) << form->windowTitle().toStdString();
    // Filling the pages during start must not mark the editor text as changed, or closing an
    // untouched window would ask about saving.
    EXPECT_FALSE(ui(form).editorPage()->isModified());
}

TEST_F(FrameTest, ErrorInsideStartIsShownAndTheWindowStillOpens)
{
    // The template shown at start is a file that exists but cannot be read.
    ASSERT_TRUE(start("[Options]\r\nTemplateDir=/proc/self/\r\n[DevTypes]\r\nNumber=1\r\nStandard=1\r\n"
                      "DevType1=System\r\n[System]\r\nNumber=1\r\nTemplate1=Memory#mem\r\n"));
    // The folder "/proc/self/" and the entry's file "mem" join to "/proc/self/mem", the path the
    // box must name. The size is asserted rather than expected because the next lines index the
    // first box.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("/proc/self/mem"))) << boxes.boxes[0].text.toStdString();
}

// Closing with unsaved editor text: the answer to message 8 decides; Save
// saves the text to its file and lets the window close.
TEST_F(FrameTest, CloseQuestionAboutUnsavedEditorText)
{
    struct Case {
        UnsavedTextChoice answer;
        bool closes;
    };
    // Save comes first on purpose. It writes "changed buy milk"; the later two passes reopen that
    // text, insert "changed " again and must leave the file alone, so the read after the loop
    // shows a single insertion.
    const Case cases[] = {{UnsavedTextChoice::Save, true},
                          {UnsavedTextChoice::Discard, true},
                          {UnsavedTextChoice::Cancel, false}};
    ASSERT_TRUE(start());
    const QString todo = folder.write(QStringLiteral("todo.txt"), "buy milk");
    for (const Case &c : cases) {
        // Cleared before the file is opened, so the count of one further down also covers the
        // reopening: replacing the text discarded in the pass before must not ask a question of
        // its own.
        boxes.boxes.clear();
        form->show();
        ASSERT_TRUE(ui(form).editorPage()->openFile(todo));
        // The insertion goes in at the cursor, which stands at the start of a freshly opened text,
        // so "buy milk" becomes "changed buy milk". It also marks the text as modified, which the
        // question depends on.
        editor()->insertPlainText(QStringLiteral("changed "));
        boxes.planChoices({c.answer});

        ui(form).okButton()->click();
        // A closed window is hidden, not destroyed, so the same form can be shown again in the
        // next pass.
        EXPECT_EQ(!form->isVisible(), c.closes) << int(c.answer);
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].type, ScriptedDialogs::Box::SaveDiscardCancel);
        // The %s of message 8 is filled with the full path of the opened file, not with its bare
        // name.
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Save the changes of '%1'?").arg(todo));
    }
    EXPECT_EQ(folder.read(QStringLiteral("todo.txt")), "changed buy milk");
    EXPECT_TRUE(boxes.dialogCalls.isEmpty());
}

TEST_F(FrameTest, CloseWithoutQuestion)
{
    // Nothing unsaved.
    ASSERT_TRUE(start());
    form->show();
    ui(form).okButton()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, TitleBarCloseAsksLikeTheOKButton)
{
    ASSERT_TRUE(start());
    form->show();
    editor()->insertPlainText(QStringLiteral("changed"));

    boxes.planChoices({UnsavedTextChoice::Cancel});
    // close() returns false when the window refuses the close event, so Cancel has to reach that
    // event and not merely keep the question quiet.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(boxes.boxes.size(), 1);

    boxes.planChoices({UnsavedTextChoice::Discard});
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    // The boxes are not cleared between the two attempts, so the count goes from 1 to 2: the
    // cancelled close left the text modified, and the second attempt asks again.
    EXPECT_EQ(boxes.boxes.size(), 2);
}

TEST_F(FrameTest, OKButtonAsksOnceAndCloses)
{
    ASSERT_TRUE(start());
    form->show();
    editor()->insertPlainText(QStringLiteral("changed"));

    boxes.planChoices({UnsavedTextChoice::Cancel});
    ui(form).okButton()->click();
    EXPECT_TRUE(form->isVisible());
    // The button leads into the closing of the window, which has a question of its own. A count of
    // one shows that the two steps together ask a single time.
    EXPECT_EQ(boxes.boxes.size(), 1);

    boxes.planChoices({UnsavedTextChoice::Discard});
    ui(form).okButton()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxes.boxes.size(), 2);
}

TEST_F(FrameTest, SavingOptionsWritesItsSixKeysInOrderAndNothingElse)
{
    // Name is the one key here that the save also writes. Date, AutoCopy, the comment line and the
    // other sections are there to show that the save leaves them byte for byte.
    const QByteArray before = "; my settings\r\n"
                              "[Options]\r\n"
                              "Name=Old Name\r\n"
                              "Date=1\r\n"
                              "AutoCopy=Letters.2\r\n"
                              "\r\n"
                              "[DevTypes]\r\nNumber=1\r\nStandard=1\r\nDevType1=Letters\r\n"
                              "[Letters]\r\nNumber=1\r\nTemplate1=Letter#letter.txt\r\n";
    ASSERT_TRUE(start(before));
    folder.write(QStringLiteral("lang/de.lng"), messages());
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("My Templates")));
    ui(form).nameEdit()->setText(QStringLiteral("Ann Lee "));
    ui(form).emailEdit()->setText(QStringLiteral("ann@example.org"));
    ui(form).webSiteEdit()->setText(QString());
    ui(form).templateFolderEdit()->setText(QStringLiteral("My Templates"));
    ui(form).replaceAuthorInfoCheckBox()->setChecked(true);
    ui(form).languageFileEdit()->setText(QStringLiteral("lang\\de.lng"));

    // Five of the six keys are new here and go before the blank line that ends the section. An
    // empty web site is still written, as "WebSite=", and the name gets quotes because a reader
    // would otherwise drop its trailing blank. KeepPasteOnClipboard does not appear, since its box
    // has not been touched.
    ui(form).saveOptionsButton()->click();

    // Existing keys change in place; new ones follow the section's last key
    // in the order they were written.
    EXPECT_EQ(folder.read(QStringLiteral("quorvel.ini")),
              QByteArray("; my settings\r\n"
                         "[Options]\r\n"
                         "Name=\"Ann Lee \"\r\n"
                         "Date=1\r\n"
                         "AutoCopy=Letters.2\r\n"
                         "EMail=ann@example.org\r\n"
                         "WebSite=\r\n"
                         "TemplateDir=My Templates\r\n"
                         "TemplateReplaceAuthorInfo=1\r\n"
                         "LanguageFile=lang\\de.lng\r\n"
                         "\r\n"
                         "[DevTypes]\r\nNumber=1\r\nStandard=1\r\nDevType1=Letters\r\n"
                         "[Letters]\r\nNumber=1\r\nTemplate1=Letter#letter.txt\r\n"));
    // Stored as typed, the trailing blank included.
    EXPECT_EQ(readIniString(form->loaded().settingsFile, "Options", "Name", {}), QStringLiteral("Ann Lee "));
    // Nothing else happens: the loaded values stay until the next load.
    EXPECT_EQ(form->loaded().templateFolder, QStringLiteral("Template/"));
    // The file now says lang\de.lng, yet the window keeps the language file it was started with; a
    // save does not reload anything.
    EXPECT_EQ(form->loaded().languageFile, folder.filePath(QStringLiteral("quorvel.lng")));
    EXPECT_TRUE(boxes.boxes.isEmpty());

    // Clearing the box writes 0 and does not remove the key. The line ends on both sides of the
    // searched text make it match a whole line.
    ui(form).replaceAuthorInfoCheckBox()->setChecked(false);
    ui(form).saveOptionsButton()->click();
    EXPECT_TRUE(folder.read(QStringLiteral("quorvel.ini")).contains("\r\nTemplateReplaceAuthorInfo=0\r\n"));

    // What a paste leaves on the clipboard is stored once it is changed.
    ui(form).keepPasteOnClipboardCheckBox()->setChecked(true);
    // The exact comparison after the first save had no such key, so it is this change of the box
    // that brings it into the file.
    ui(form).saveOptionsButton()->click();
    EXPECT_TRUE(folder.read(QStringLiteral("quorvel.ini")).contains("\r\nKeepPasteOnClipboard=1\r\n"));
}

TEST_F(FrameTest, RefusedOptionsSaveIsReportedOnce)
{
    ASSERT_TRUE(start());
    const QString ini = folder.filePath(QStringLiteral("quorvel.ini"));
    const QByteArray before = folder.read(QStringLiteral("quorvel.ini"));
    // Takes the write permission from the file but not from its folder. A save that wrote a new
    // file and renamed it over the old one would not be stopped by this, so a change in how
    // settings are written can break the test.
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ui(form).nameEdit()->setText(QStringLiteral("Ann Lee"));

    ui(form).saveOptionsButton()->click();

    // The save covers several keys, but the user must get one warning for the whole of it and not
    // one per key.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Warning);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot write '%1'.").arg(ini));
    // Comparing the bytes also rules out a file that was emptied or half written before the
    // refusal.
    EXPECT_EQ(folder.read(QStringLiteral("quorvel.ini")), before);
}

TEST_F(FrameTest, TemplateFolderSavedWithOrWithoutTrailingSeparatorFindsItsTemplates)
{
    folder.write(QStringLiteral("Tpl/letter.txt"), "Dear %Name");
    // Each pass writes the settings afresh and builds a new window, so a folder saved by the pass
    // before does not carry over.
    for (const char *typed : {"Tpl", "Tpl/", "Tpl\\"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(start(settings("Name=Ann\r\n")));
        ui(form).templateFolderEdit()->setText(QString::fromLatin1(typed));
        ui(form).saveOptionsButton()->click();

        // Saving leaves the loaded folder as it was, so the reload is needed before the new one
        // counts. The entry is then shown again to read letter.txt from it.
        ui(form).reloadButton()->click();
        ui(form).templatesPage()->showCurrentEntry();
        // The folder is kept as typed, with no separator added or turned round, so joining it with
        // the file name has to cope with all three spellings. "Dear %Name" becoming "Dear Ann"
        // proves that the file was found.
        EXPECT_EQ(form->loaded().templateFolder, QString::fromLatin1(typed));
        EXPECT_EQ(ui(form).templateView()->toPlainText(), QStringLiteral("Dear Ann"));
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, HelpContextOfAControlOrItsNearestEnclosingOne)
{
    ASSERT_TRUE(start());
    QWidget *const replaceField = ui(form).editorPage()->findChild<QWidget *>(QStringLiteral("replaceEdit"));
    // Fields and lists get the number of the page around them: 9100 for templates, 9200 for
    // options, 9300 for the editor. OK and Help have their own, 1 and 2. The tab widget lies
    // outside its pages, so it gives 0, as do the window itself and a null pointer.
    const std::pair<QWidget *, int> cases[] = {
        {ui(form).devTypeList(), 9100},    {ui(form).templateView(), 9100}, {ui(form).nameEdit(), 9200},
        {ui(form).saveOptionsButton(), 9200}, {editor(), 9300},           {replaceField, 9300},
        {ui(form).okButton(), 1},             {ui(form).helpButton(), 2},        {ui(form).pages(), 0},
        {form.get(), 0},             {nullptr, 0},
    };
    for (const auto &[widget, context] : cases)
        EXPECT_EQ(helpContextOf(widget), context) << (widget ? widget->objectName().toStdString() : "none");
}

TEST_F(FrameTest, HelpButtonAndF1OpenTheHelpDocument)
{
    // Copied before any help is asked for, into the help subfolder of the current folder, which
    // the source path checked below must end with.
    folder.copyFromData(QStringLiteral("help/quorvel.html"));
    ASSERT_TRUE(start());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    ui(form).helpButton()->click();
    auto *help = form->findChild<HelpViewer *>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    // The button opens the document at its top, so the address has no fragment; F1 further down
    // adds one.
    EXPECT_TRUE(help->browser()->source().fragment().isEmpty());
    EXPECT_TRUE(help->browser()->source().path().endsWith(QStringLiteral("help/quorvel.html")));

    // The help window may have become the active one. Keyboard focus and the F1 key need the main
    // window active again.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ui(form).pages()->setCurrentWidget(ui(form).optionsPage());
    ui(form).emailEdit()->setFocus();
    QTest::keyClick(ui(form).emailEdit(), Qt::Key_F1);
    // The e-mail field has no number of its own; F1 finds 9200 on the Options page around it. The
    // viewer opened by the button is used again, which the count of one confirms.
    EXPECT_EQ(help->browser()->source().fragment(), HelpViewer::anchorFor(9200));
    EXPECT_EQ(form->findChildren<HelpViewer *>().size(), 1);
}

TEST_F(FrameTest, AboutPictureShowsTheAboutBoxWithoutBlocking)
{
    ASSERT_TRUE(start());
    auto *about = new AboutBox(form.get());
    // The test hands in its own box, so it can be watched through the pointer. One AboutBox child
    // at the end means that the window used this one and made no other.
    form->setAboutBox(about);
    form->show();

    // A box run in its own event loop would keep this call from returning. Reaching the next line
    // with the box visible is the proof that it does not block, and the second click must be
    // harmless while it is open.
    QTest::mouseClick(ui(form).aboutPicture(), Qt::LeftButton);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    QTest::mouseClick(ui(form).aboutPicture(), Qt::LeftButton);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(form->findChildren<AboutBox *>().size(), 1);
}

} // namespace
