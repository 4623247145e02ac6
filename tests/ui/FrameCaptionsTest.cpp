/*
 * Checks what the main window shows of its language file and settings file, and what it reports
 * when either is missing. One table pairs each caption's section and key with its default text and
 * a function that reads it from the window. The same table produces the language files and then
 * checks the captions, so a new caption needs just one new row. The remaining tests start the
 * window on prepared settings and compare its controls, the loaded paths and the recorded message
 * boxes.
 */
#include "FrameFixture.h"
#include "support/WindowControls.h"

#include "controls/ClickCheckBox.h"
#include "pages/editor/EditorPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace {

// The section and key say where the text is stored, defaultText is what appears without it, and
// shown reads the text from a running window. The default is decoded as Latin-1 by the test that
// uses it.
struct LanguageCaption {
    const char *section;
    const char *key;
    const char *defaultText;
    std::function<QString(const MainWindow &)> shown;
};

QString tab(const MainWindow &f, QWidget *page)
{
    // The tab is looked up by its page, so the order of the tabs does not matter.
    return ui(f).pages()->tabText(ui(f).pages()->indexOf(page));
}

// The caption of a control of the Editor page, found by its name.
QString editorCaption(const MainWindow &f, const char *name)
{
    // The name must be the object name of a widget on the page. Labels, buttons and check boxes
    // all have a "text" property, so one lookup serves them without a cast.
    return ui(f).editorPage()->findChild<QWidget *>(QString::fromLatin1(name))->property("text").toString();
}

// Every caption the language file sets, in the order of its sections.
const std::vector<LanguageCaption> &captions()
{
    // The table is built on the first call and shared afterwards. Rows of one section must stay
    // together, because languageFile() writes a new section heading whenever the section changes.
    // The functions get the window as an argument and keep none, so the table stays valid when a
    // test starts another window.
    static const std::vector<LanguageCaption> table = {
        {"Global", "OK", "OK", [](const MainWindow &f) { return ui(f).okButton()->text(); }},
        {"Global", "Help", "Help", [](const MainWindow &f) { return ui(f).helpButton()->text(); }},
        {"Templates", "Caption", "Templates", [](const MainWindow &f) { return tab(f, ui(f).templatesPage()); }},
        {"Templates", "DevTypes", "DevTypes", [](const MainWindow &f) { return ui(f).devTypeLabel()->text(); }},
        {"Templates", "DevTypeAdd", "Add", [](const MainWindow &f) { return ui(f).addDevTypeButton()->text(); }},
        {"Templates", "DevTypeUpdate", "Upd", [](const MainWindow &f) { return ui(f).renameDevTypeButton()->text(); }},
        {"Templates", "DevTypeCopy", "Copy", [](const MainWindow &f) { return ui(f).copyDevTypeButton()->text(); }},
        {"Templates", "DevTypeDelete", "Del", [](const MainWindow &f) { return ui(f).deleteDevTypeButton()->text(); }},
        {"Templates", "DevTypeStandard", "Standard", [](const MainWindow &f) { return ui(f).standardCheckBox()->text(); }},
        {"Templates", "DevTypeComment", "Comment", [](const MainWindow &f) { return ui(f).commentLabel()->text(); }},
        {"Templates", "TemplateType", "TemplateType", [](const MainWindow &f) { return ui(f).entriesLabel()->text(); }},
        {"Templates", "TemplateCopy", "TemplateCopy", [](const MainWindow &f) { return ui(f).sendToLabel()->text(); }},
        {"Templates", "WindowsList", "List of Windows", [](const MainWindow &f) { return ui(f).windowListLabel()->text(); }},
        {"Templates", "TemplateEdit", "Edit", [](const MainWindow &f) { return ui(f).editTemplateButton()->text(); }},
        {"Templates", "TemplateToClipboard", "Clip",
         [](const MainWindow &f) { return ui(f).clipboardButton()->text(); }},
        {"Templates", "TemplateToActiveWindow", "Window",
         [](const MainWindow &f) { return ui(f).pasteButton()->text(); }},
        {"Templates", "TemplateAdd", "Add", [](const MainWindow &f) { return ui(f).addEntryButton()->text(); }},
        {"Templates", "TemplateUpdate", "Upd", [](const MainWindow &f) { return ui(f).storeEntriesButton()->text(); }},
        {"Templates", "TemplateDelete", "Del", [](const MainWindow &f) { return ui(f).deleteEntryButton()->text(); }},
        {"Templates", "IniFile", "IniFile", [](const MainWindow &f) { return ui(f).settingsFileLabel()->text(); }},
        {"Templates", "IniEdit", "Edit", [](const MainWindow &f) { return ui(f).editSettingsButton()->text(); }},
        {"Templates", "IniReload", "Reload", [](const MainWindow &f) { return ui(f).reloadButton()->text(); }},
        {"Templates", "GridColumn1", "Nr", [](const MainWindow &f) { return ui(f).entryGrid()->numberColumnTitle(); }},
        {"Templates", "GridColumn2", "Type", [](const MainWindow &f) { return ui(f).entryGrid()->model()->headerData(0, Qt::Horizontal).toString(); }},
        {"Templates", "GridColumn3", "File", [](const MainWindow &f) { return ui(f).entryGrid()->model()->headerData(1, Qt::Horizontal).toString(); }},
        {"Options", "Caption", "Options", [](const MainWindow &f) { return tab(f, ui(f).optionsPage()); }},
        {"Options", "Author", "Author", [](const MainWindow &f) { return ui(f).authorLabel()->text(); }},
        {"Options", "Name", "Name", [](const MainWindow &f) { return ui(f).nameLabel()->text(); }},
        {"Options", "EMail", "EMail", [](const MainWindow &f) { return ui(f).emailLabel()->text(); }},
        {"Options", "WebSite", "WebSite", [](const MainWindow &f) { return ui(f).webSiteLabel()->text(); }},
        {"Options", "ReplaceAuthorInfo", "ReplaceAuthorInfo",
         [](const MainWindow &f) { return ui(f).replaceAuthorInfoCheckBox()->text(); }},
        {"Options", "TemplateDir", "TemplateDir", [](const MainWindow &f) { return ui(f).templateFolderLabel()->text(); }},
        {"Options", "Various", "Various", [](const MainWindow &f) { return ui(f).variousLabel()->text(); }},
        {"Options", "LanguageFile", "LanguageFile", [](const MainWindow &f) { return ui(f).languageFileLabel()->text(); }},
        {"Options", "SaveOptions", "Save Option", [](const MainWindow &f) { return ui(f).saveOptionsButton()->text(); }},
        {"Editor", "Caption", "Editor", [](const MainWindow &f) { return tab(f, ui(f).editorPage()); }},
        {"Editor", "MemoFileLabel", "File:", [](const MainWindow &f) { return editorCaption(f, "fileLabel"); }},
        {"Editor", "MemoNew", "&New", [](const MainWindow &f) { return editorCaption(f, "newButton"); }},
        {"Editor", "MemoOpen", "&Open", [](const MainWindow &f) { return editorCaption(f, "openButton"); }},
        {"Editor", "MemoSave", "&Save", [](const MainWindow &f) { return editorCaption(f, "saveButton"); }},
        {"Editor", "MemoSaveAs", "Save &as", [](const MainWindow &f) { return editorCaption(f, "saveAsButton"); }},
        {"Editor", "MemoPrint", "&Print", [](const MainWindow &f) { return editorCaption(f, "printButton"); }},
        {"Editor", "MemoPrintSetup", "Printse&t",
         [](const MainWindow &f) { return editorCaption(f, "printSetupButton"); }},
        {"Editor", "MemoFindLabel", "Find", [](const MainWindow &f) { return editorCaption(f, "findLabel"); }},
        {"Editor", "MemoFind", "&Find", [](const MainWindow &f) { return editorCaption(f, "findButton"); }},
        {"Editor", "MemoReplace", "Replace", [](const MainWindow &f) { return editorCaption(f, "replaceLabel"); }},
        {"Editor", "MemoReplace", "&Replace", [](const MainWindow &f) { return editorCaption(f, "replaceButton"); }},
        {"Editor", "MemoModified", "Modified",
         [](const MainWindow &f) { return editorCaption(f, "modifiedCheckBox"); }},
    };
    return table;
}

// A language file that gives every caption key the value made by valueOf,
// section by section (a key serving two captions is written once).
QByteArray languageFile(const std::function<QByteArray(const LanguageCaption &)> &valueOf)
{
    // For the first rows this gives [Global], then the OK and Help lines, then [Templates] and its
    // Caption line, with each line ended by CR LF.
    QByteArray bytes;
    QByteArray section;
    QList<QByteArray> written;
    for (const LanguageCaption &caption : captions()) {
        // The comparison is by content, not by pointer. The section starts out empty, so the first
        // row always writes its heading.
        if (section != caption.section) {
            section = caption.section;
            bytes += "[" + section + "]\r\n";
        }
        // The section is part of the key because the same key can occur in several: Caption
        // appears in Templates, Options and Editor and must be written in each.
        const QByteArray key = section + "/" + caption.key;
        // MemoReplace has two rows, one for the label and one for the button. valueOf is asked for
        // the first only, so its result should depend on section and key and not on the default
        // text.
        if (written.contains(key))
            continue;
        written.append(key);
        bytes += QByteArray(caption.key) + "=" + valueOf(caption) + "\r\n";
    }
    return bytes;
}

QString where(const LanguageCaption &caption)
{
    // Names the failing row in a message, for example Templates/DevTypeAdd, since all rows are
    // checked by the same line.
    return QStringLiteral("%1/%2").arg(QLatin1String(caption.section), QLatin1String(caption.key));
}

TEST_F(FrameTest, EveryCaptionComesFromTheLanguageFile)
{
    // Texts of a translation, with accelerators, blanks and letters beyond ASCII.
    const auto translated = [](const LanguageCaption &c) {
        // The two leading bytes are the UTF-8 form of a capital U with diaeresis. Global/OK thus
        // becomes that letter followed by " Global &OK", and no two keys get the same text, so a
        // caption read from the wrong key is noticed.
        return "\xC3\x9C " + QByteArray(c.section) + " &" + QByteArray(c.key);
    };
    ASSERT_TRUE(start(settings(), languageFile(translated)));

    for (const LanguageCaption &caption : captions()) {
        // Decoding as UTF-8 matches how the file has to be read; read as Latin-1, the first letter
        // would become two characters.
        const QString expected = QString::fromUtf8(translated(caption));
        EXPECT_EQ(caption.shown(*form), expected) << where(caption).toStdString();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, MissingOrEmptyCaptionKeysGiveTheDefaults)
{
    // The two files cover two separate cases: each key is present with nothing after the equals
    // sign, or no caption key is present at all. Both must lead to the default.
    const QByteArray emptyValues = languageFile([](const LanguageCaption &) { return QByteArray(); });
    const QByteArray onlyOtherSections = "[Global]\r\nunrelated=x\r\n[Messages]\r\n9=(no file)\r\n";
    for (const QByteArray &language : {emptyValues, onlyOtherSections}) {
        // The window is started anew for each file, so no caption of the first pass can satisfy
        // the second.
        ASSERT_TRUE(start(settings(), language));
        for (const LanguageCaption &caption : captions())
            EXPECT_EQ(caption.shown(*form), QString::fromLatin1(caption.defaultText)) << where(caption).toStdString();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, ReplaceKeyServesLabelAndButton)
{
    // The ampersand stands inside the word to show that the text reaches both controls unchanged,
    // the label included.
    ASSERT_TRUE(start(settings(), "[Editor]\r\nMemoReplace=Re&place all\r\n"));
    EXPECT_EQ(editorCaption(*form, "replaceLabel"), QStringLiteral("Re&place all"));
    EXPECT_EQ(editorCaption(*form, "replaceButton"), QStringLiteral("Re&place all"));
}

TEST_F(FrameTest, UpdateButtonOfTemplatesIsHiddenAfterEveryLoad)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(ui(form).storeEntriesButton()->isHidden());
    // The button is shown by hand so that the reload has something to undo. Without this step the
    // last check would pass even if only the first load hid it.
    ui(form).storeEntriesButton()->show();
    ui(form).reloadButton()->click();
    EXPECT_TRUE(ui(form).storeEntriesButton()->isHidden());
    // A neighbouring button is checked too, so hiding the whole group would not pass.
    EXPECT_FALSE(ui(form).deleteEntryButton()->isHidden());
}

TEST_F(FrameTest, OptionValuesAreShownWithTheirDefaults)
{
    // options holds the lines put into the settings file; the other fields are what the window
    // must show for them.
    struct Case {
        QByteArray options;
        QString name, email, webSite, templateDir, languageFile;
        bool replaceAuthorInfo;
    };
    // The cases are: no keys at all, all keys present but empty, all keys with values, and the
    // check box key set to 0. An empty value counts as a missing one, so the first two expect the
    // same defaults.
    const Case cases[] = {
        {"", "Author", "name@example.com", "https://www.example.com", "Template/", "quorvel.lng", false},
        {"Name=\r\nEMail=\r\nWebSite=\r\nTemplateDir=\r\nLanguageFile=\r\nTemplateReplaceAuthorInfo=\r\n", "Author",
         "name@example.com", "https://www.example.com", "Template/", "quorvel.lng", false},
        {"Name=Ann Lee\r\nEMail=ann@example.org\r\nWebSite=https://ann.example.org\r\nTemplateDir=Tpl\\\r\n"
         "LanguageFile=lang\\english.lng\r\nTemplateReplaceAuthorInfo=1\r\n",
         "Ann Lee", "ann@example.org", "https://ann.example.org", "Tpl\\", "lang\\english.lng", true},
        {"TemplateReplaceAuthorInfo=0\r\n", "Author", "name@example.com", "https://www.example.com", "Template/",
         "quorvel.lng", false},
    };
    // The third case names this file, and the window does not start without its language file, so
    // it must exist before the loop.
    folder.write(QStringLiteral("lang/english.lng"), messages());
    for (const Case &c : cases) {
        // The options are printed on failure because they are the only thing that tells the cases
        // apart.
        ASSERT_TRUE(start(settings(c.options))) << c.options.constData();
        EXPECT_EQ(ui(form).nameEdit()->text(), c.name);
        EXPECT_EQ(ui(form).emailEdit()->text(), c.email);
        EXPECT_EQ(ui(form).webSiteEdit()->text(), c.webSite);
        EXPECT_EQ(ui(form).templateFolderEdit()->text(), c.templateDir);
        EXPECT_EQ(form->loaded().templateFolder, c.templateDir);
        // The language file as stored, not the full path it was found at.
        EXPECT_EQ(ui(form).languageFileEdit()->text(), c.languageFile);
        // The stored name may use backslashes, while the path it was found at uses forward
        // slashes. For lang\english.lng the edit shows just that, and loaded() holds the full path
        // ending in lang/english.lng.
        EXPECT_EQ(form->loaded().languageFile, folder.filePath(QString(c.languageFile).replace('\\', '/')));
        EXPECT_EQ(form->loaded().settingsFile, folder.filePath(QStringLiteral("quorvel.ini")));
        EXPECT_EQ(ui(form).replaceAuthorInfoCheckBox()->isChecked(), c.replaceAuthorInfo);
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, MissingSettingsFileIsNamedWithItsFolder)
{
    // The window is created directly and not through the fixture's start(), which is given file
    // contents elsewhere; here there must be no settings file.
    form = std::make_unique<MainWindow>();
    EXPECT_FALSE(form->start());

    // Exactly one box is required before its first element is read.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("\"quorvel.ini\""))) << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("\"") + folder.path() + QStringLiteral("\"")))
        << boxes.boxes[0].text.toStdString();
    // A failed start leaves no path behind, so an empty settingsFile means that no settings were
    // loaded.
    EXPECT_TRUE(form->loaded().settingsFile.isEmpty());

    // Started without --user-folder, the box says how to start on the
    // user's own catalogue.
    boxes.boxes.clear();
    form = std::make_unique<MainWindow>();
    // The hint has to be set before start(), as the box is raised during that call.
    form->setMissingSettingsHint(QStringLiteral("Try --user-folder."));
    EXPECT_FALSE(form->start());
    ASSERT_EQ(boxes.boxes.size(), 1);
    // The hint comes last and is set off by an empty line, after the text that names the file and
    // its folder.
    EXPECT_TRUE(boxes.boxes[0].text.endsWith(QStringLiteral("\n\nTry --user-folder."))) << boxes.boxes[0].text.toStdString();
}

TEST_F(FrameTest, MissingLanguageFileIsNamedWithItsFolder)
{
    struct Case {
        QByteArray options;
        QString name, folderName;
    };
    // The second case has a subfolder in the stored name. The box gives the name as stored, with
    // its backslash, but the folder is the one the file would be in and not the settings folder.
    const Case cases[] = {
        {"", "quorvel.lng", folder.path()},
        {"LanguageFile=lang\\german.lng\r\n", "lang\\german.lng", folder.filePath(QStringLiteral("lang"))},
    };
    for (const Case &c : cases) {
        // Without this the box of the first case would still be counted in the second.
        boxes.boxes.clear();
        folder.write(QStringLiteral("quorvel.ini"), settings(c.options));
        // The settings file was written just above and the language file is left out on purpose,
        // so the window is started on the folder as it stands.
        EXPECT_FALSE(startWithFilesAsTheyAre());
        ASSERT_EQ(boxes.boxes.size(), 1);
        const QString text = boxes.boxes[0].text;
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
        EXPECT_TRUE(text.contains(QStringLiteral("\"") + c.name + QStringLiteral("\""))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\"") + c.folderName + QStringLiteral("\""))) << text.toStdString();
        // As with the settings file, a language file that was not found leaves its loaded path
        // empty.
        EXPECT_TRUE(form->loaded().languageFile.isEmpty());
    }
}

} // namespace
