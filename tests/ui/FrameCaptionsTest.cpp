#include "FrameFixture.h"
#include "support/WindowControls.h"

#include "controls/ClickCheckBox.h"
#include "pages/editor/EditorPage.h"
#include "controls/StringGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace {

struct Caption {
    const char *section;
    const char *key;
    const char *defaultText;
    std::function<QString(const TfrmTemplates &)> shown;
};

QString tab(const TfrmTemplates &f, QWidget *page)
{
    return ui(f).pcQuorvel()->tabText(ui(f).pcQuorvel()->indexOf(page));
}

// The caption of a control of the Editor page, found by its name.
QString editorCaption(const TfrmTemplates &f, const char *name)
{
    return ui(f).editorPage()->findChild<QWidget *>(QString::fromLatin1(name))->property("text").toString();
}

// Every caption the language file sets, in the order of its sections.
const std::vector<Caption> &captions()
{
    static const std::vector<Caption> table = {
        {"Global", "OK", "OK", [](const TfrmTemplates &f) { return ui(f).bbOK()->text(); }},
        {"Global", "Help", "Help", [](const TfrmTemplates &f) { return ui(f).bbHelp()->text(); }},
        {"Templates", "Caption", "Templates", [](const TfrmTemplates &f) { return tab(f, ui(f).tsTemplates()); }},
        {"Templates", "DevTypes", "DevTypes", [](const TfrmTemplates &f) { return ui(f).lblDevType()->text(); }},
        {"Templates", "DevTypeAdd", "Add", [](const TfrmTemplates &f) { return ui(f).bbAddDT()->text(); }},
        {"Templates", "DevTypeUpdate", "Upd", [](const TfrmTemplates &f) { return ui(f).bbUpdateDT()->text(); }},
        {"Templates", "DevTypeCopy", "Copy", [](const TfrmTemplates &f) { return ui(f).bbCopyDT()->text(); }},
        {"Templates", "DevTypeDelete", "Del", [](const TfrmTemplates &f) { return ui(f).bbDeleteDT()->text(); }},
        {"Templates", "DevTypeStandard", "Standard", [](const TfrmTemplates &f) { return ui(f).cbDevTypeStandard()->text(); }},
        {"Templates", "DevTypeComment", "Comment", [](const TfrmTemplates &f) { return ui(f).lblDevTypeComment()->text(); }},
        {"Templates", "TemplateType", "TemplateType", [](const TfrmTemplates &f) { return ui(f).lblTemplateType()->text(); }},
        {"Templates", "TemplateCopy", "TemplateCopy", [](const TfrmTemplates &f) { return ui(f).lblTemplateCopy()->text(); }},
        {"Templates", "WindowsList", "List of Windows", [](const TfrmTemplates &f) { return ui(f).lblWindowsList()->text(); }},
        {"Templates", "TemplateEdit", "Edit", [](const TfrmTemplates &f) { return ui(f).bbTemplateEdit()->text(); }},
        {"Templates", "TemplateToClipboard", "Clip",
         [](const TfrmTemplates &f) { return ui(f).bbTemplateToClipboard()->text(); }},
        {"Templates", "TemplateToActiveWindow", "Window",
         [](const TfrmTemplates &f) { return ui(f).bbTemplateToActiveWindow()->text(); }},
        {"Templates", "TemplateAdd", "Add", [](const TfrmTemplates &f) { return ui(f).bbAddTT()->text(); }},
        {"Templates", "TemplateUpdate", "Upd", [](const TfrmTemplates &f) { return ui(f).bbUpdateTT()->text(); }},
        {"Templates", "TemplateDelete", "Del", [](const TfrmTemplates &f) { return ui(f).bbDeleteTT()->text(); }},
        {"Templates", "IniFile", "IniFile", [](const TfrmTemplates &f) { return ui(f).lblIniFile()->text(); }},
        {"Templates", "IniEdit", "Edit", [](const TfrmTemplates &f) { return ui(f).bbIniEdit()->text(); }},
        {"Templates", "IniReload", "Reload", [](const TfrmTemplates &f) { return ui(f).bbIniReload()->text(); }},
        {"Templates", "GridColumn1", "Nr", [](const TfrmTemplates &f) { return ui(f).sgTemplateTypes()->Cells(0, 0); }},
        {"Templates", "GridColumn2", "Type", [](const TfrmTemplates &f) { return ui(f).sgTemplateTypes()->Cells(1, 0); }},
        {"Templates", "GridColumn3", "File", [](const TfrmTemplates &f) { return ui(f).sgTemplateTypes()->Cells(2, 0); }},
        {"Options", "Caption", "Options", [](const TfrmTemplates &f) { return tab(f, ui(f).tsOptions()); }},
        {"Options", "Author", "Author", [](const TfrmTemplates &f) { return ui(f).lblAuthor()->text(); }},
        {"Options", "Name", "Name", [](const TfrmTemplates &f) { return ui(f).lblAuthorName()->text(); }},
        {"Options", "EMail", "EMail", [](const TfrmTemplates &f) { return ui(f).lblAuthorEMail()->text(); }},
        {"Options", "WebSite", "WebSite", [](const TfrmTemplates &f) { return ui(f).lblAuthorWebSite()->text(); }},
        {"Options", "ReplaceAuthorInfo", "ReplaceAuthorInfo",
         [](const TfrmTemplates &f) { return ui(f).cbReplaceAuthorInfo()->text(); }},
        {"Options", "TemplateDir", "TemplateDir", [](const TfrmTemplates &f) { return ui(f).lblTemplateDir()->text(); }},
        {"Options", "Various", "Various", [](const TfrmTemplates &f) { return ui(f).lblVarious()->text(); }},
        {"Options", "LanguageFile", "LanguageFile", [](const TfrmTemplates &f) { return ui(f).lblLanguageFile()->text(); }},
        {"Options", "SaveOptions", "Save Option", [](const TfrmTemplates &f) { return ui(f).bbSaveOptions()->text(); }},
        {"Editor", "Caption", "Editor", [](const TfrmTemplates &f) { return tab(f, ui(f).tsEditor()); }},
        {"Editor", "MemoFileLabel", "File:", [](const TfrmTemplates &f) { return editorCaption(f, "lblMemoFile"); }},
        {"Editor", "MemoNew", "&New", [](const TfrmTemplates &f) { return editorCaption(f, "bbMemoNew"); }},
        {"Editor", "MemoOpen", "&Open", [](const TfrmTemplates &f) { return editorCaption(f, "bbMemoOpen"); }},
        {"Editor", "MemoSave", "&Save", [](const TfrmTemplates &f) { return editorCaption(f, "bbMemoSave"); }},
        {"Editor", "MemoSaveAs", "Save &as", [](const TfrmTemplates &f) { return editorCaption(f, "bbMemoSaveAs"); }},
        {"Editor", "MemoPrint", "&Print", [](const TfrmTemplates &f) { return editorCaption(f, "bbMemoPrint"); }},
        {"Editor", "MemoPrintSetup", "Printse&t",
         [](const TfrmTemplates &f) { return editorCaption(f, "bbMemoPrintSetup"); }},
        {"Editor", "MemoFindLabel", "Find", [](const TfrmTemplates &f) { return editorCaption(f, "lblMemoFind"); }},
        {"Editor", "MemoFind", "&Find", [](const TfrmTemplates &f) { return editorCaption(f, "bbMemoFind"); }},
        {"Editor", "MemoReplace", "Replace", [](const TfrmTemplates &f) { return editorCaption(f, "lblMemoReplace"); }},
        {"Editor", "MemoReplace", "&Replace", [](const TfrmTemplates &f) { return editorCaption(f, "bbMemoReplace"); }},
        {"Editor", "MemoModified", "Modified",
         [](const TfrmTemplates &f) { return editorCaption(f, "cbMemoFModified"); }},
    };
    return table;
}

// A language file that gives every caption key the value made by valueOf,
// section by section (a key serving two captions is written once).
QByteArray languageFile(const std::function<QByteArray(const Caption &)> &valueOf)
{
    QByteArray bytes;
    QByteArray section;
    QList<QByteArray> written;
    for (const Caption &caption : captions()) {
        if (section != caption.section) {
            section = caption.section;
            bytes += "[" + section + "]\r\n";
        }
        const QByteArray key = section + "/" + caption.key;
        if (written.contains(key))
            continue;
        written.append(key);
        bytes += QByteArray(caption.key) + "=" + valueOf(caption) + "\r\n";
    }
    return bytes;
}

QString where(const Caption &caption)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(caption.section), QLatin1String(caption.key));
}

TEST_F(FrameTest, EveryCaptionComesFromTheLanguageFile)
{
    // Texts of a translation, with accelerators, blanks and letters beyond ASCII.
    const auto translated = [](const Caption &c) {
        return "\xC3\x9C " + QByteArray(c.section) + " &" + QByteArray(c.key);
    };
    ASSERT_TRUE(start(settings(), languageFile(translated)));

    for (const Caption &caption : captions()) {
        const QString expected = QString::fromUtf8(translated(caption));
        EXPECT_EQ(caption.shown(*form), expected) << where(caption).toStdString();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, MissingOrEmptyCaptionKeysGiveTheDefaults)
{
    const QByteArray emptyValues = languageFile([](const Caption &) { return QByteArray(); });
    const QByteArray onlyOtherSections = "[Global]\r\nunrelated=x\r\n[Messages]\r\n9=(no file)\r\n";
    for (const QByteArray &language : {emptyValues, onlyOtherSections}) {
        ASSERT_TRUE(start(settings(), language));
        for (const Caption &caption : captions())
            EXPECT_EQ(caption.shown(*form), QString::fromLatin1(caption.defaultText)) << where(caption).toStdString();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, ReplaceKeyServesLabelAndButton)
{
    ASSERT_TRUE(start(settings(), "[Editor]\r\nMemoReplace=Re&place all\r\n"));
    EXPECT_EQ(editorCaption(*form, "lblMemoReplace"), QStringLiteral("Re&place all"));
    EXPECT_EQ(editorCaption(*form, "bbMemoReplace"), QStringLiteral("Re&place all"));
}

TEST_F(FrameTest, UpdateButtonOfTemplatesIsHiddenAfterEveryLoad)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(ui(form).bbUpdateTT()->isHidden());
    ui(form).bbUpdateTT()->show();
    ASSERT_TRUE(form->ReadIni());
    EXPECT_TRUE(ui(form).bbUpdateTT()->isHidden());
    EXPECT_FALSE(ui(form).bbDeleteTT()->isHidden());
}

TEST_F(FrameTest, OptionValuesAreShownWithTheirDefaults)
{
    struct Case {
        QByteArray options;
        QString name, email, webSite, templateDir, languageFile;
        bool replaceAuthorInfo;
    };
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
    folder.write(QStringLiteral("lang/english.lng"), messages());
    for (const Case &c : cases) {
        ASSERT_TRUE(start(settings(c.options))) << c.options.constData();
        EXPECT_EQ(ui(form).edAuthorName()->text(), c.name);
        EXPECT_EQ(ui(form).edAuthorEMail()->text(), c.email);
        EXPECT_EQ(ui(form).edAuthorWebSite()->text(), c.webSite);
        EXPECT_EQ(ui(form).edTemplateDir()->text(), c.templateDir);
        EXPECT_EQ(form->loaded().TemplatePath, c.templateDir);
        // The language file as stored, not the full path it was found at.
        EXPECT_EQ(ui(form).edLanguageFile()->text(), c.languageFile);
        EXPECT_EQ(form->loaded().LngFileName, folder.filePath(QString(c.languageFile).replace('\\', '/')));
        EXPECT_EQ(form->loaded().IniFileName, folder.filePath(QStringLiteral("quorvel.ini")));
        EXPECT_EQ(ui(form).cbReplaceAuthorInfo()->isChecked(), c.replaceAuthorInfo);
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FrameTest, MissingSettingsFileIsNamedWithItsFolder)
{
    form = std::make_unique<TfrmTemplates>();
    EXPECT_FALSE(form->FormCreate());

    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("\"quorvel.ini\""))) << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("\"") + folder.path() + QStringLiteral("\"")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(form->loaded().IniFileName.isEmpty());

    // Started without --user-folder, the box says how to start on the
    // user's own catalogue.
    boxes.boxes.clear();
    form = std::make_unique<TfrmTemplates>();
    form->setMissingSettingsHint(QStringLiteral("Try --user-folder."));
    EXPECT_FALSE(form->FormCreate());
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.endsWith(QStringLiteral("\n\nTry --user-folder."))) << boxes.boxes[0].text.toStdString();
}

TEST_F(FrameTest, MissingLanguageFileIsNamedWithItsFolder)
{
    struct Case {
        QByteArray options;
        QString name, folderName;
    };
    const Case cases[] = {
        {"", "quorvel.lng", folder.path()},
        {"LanguageFile=lang\\german.lng\r\n", "lang\\german.lng", folder.filePath(QStringLiteral("lang"))},
    };
    for (const Case &c : cases) {
        boxes.boxes.clear();
        folder.write(QStringLiteral("quorvel.ini"), settings(c.options));
        EXPECT_FALSE(startWithFilesAsTheyAre());
        ASSERT_EQ(boxes.boxes.size(), 1);
        const QString text = boxes.boxes[0].text;
        EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Error);
        EXPECT_TRUE(text.contains(QStringLiteral("\"") + c.name + QStringLiteral("\""))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\"") + c.folderName + QStringLiteral("\""))) << text.toStdString();
        EXPECT_TRUE(form->loaded().LngFileName.isEmpty());
    }
}

} // namespace
