// The Options page keeps what was typed: leaving the page or closing the
// window with unsaved edits asks Save, Discard or Cancel; a template folder
// that is not there is refused; the browse buttons and the language files
// offered by their language's name fill the fields.

#include "FrameFixture.h"

#include <QComboBox>
#include <QDir>
#include <QKeySequenceEdit>

namespace {

// Leaving the page and closing the window must ask in the same words, so both tests compare with
// this one text.
const QString Question = QStringLiteral("The options have unsaved changes. Save them first?");

class OptionsPageEditsTest : public FrameTest {
protected:
    // Starts with Ann and Template/ stored and only then makes the folder, so a test can take it
    // away again. The boxes are cleared last, which keeps anything shown during the start or the
    // page change out of a test's counts.
    void SetUp() override
    {
        ASSERT_TRUE(start(settings("Name=Ann\r\nTemplateDir=Template/\r\n")));
        QDir().mkdir(QStringLiteral("Template"));
        ui(form).pages()->setCurrentWidget(ui(form).optionsPage());
        boxes.boxes.clear();
    }

    // Reads the file anew at each call, so a comparison sees what is really stored and not what
    // the form holds.
    QByteArray settingsFile() const { return folder.read(QStringLiteral("quorvel.ini")); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ScriptedDialogs::Box &box : boxes.boxes)
            texts << box.text;
        return texts;
    }
};

TEST_F(OptionsPageEditsTest, LeavingThePageWithUnsavedEditsAsks)
{
    // Save has to stay last: once it has written Name=Bob, a later row that expects nothing stored
    // would fail. Cancel keeps both page and typed text, Discard goes on and puts the stored Ann
    // back into the field, Save goes on with Bob.
    struct Case {
        UnsavedTextChoice choice;
        QWidget *pageAfter;
        QString fieldAfter;
        bool stored;
    } const cases[] = {
        {UnsavedTextChoice::Cancel, ui(form).optionsPage(), "Bob", false},
        {UnsavedTextChoice::Discard, ui(form).templatesPage(), "Ann", false},
        {UnsavedTextChoice::Save, ui(form).templatesPage(), "Bob", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.choice));
        // After the Cancel round the page is still the Options page and this changes nothing.
        // After Discard it leads back from the templates.
        ui(form).pages()->setCurrentWidget(ui(form).optionsPage());
        ui(form).nameEdit()->setText(QStringLiteral("Bob"));
        boxes.boxes.clear();
        // The answer has to be planned before the page changes, since the question is asked and
        // answered inside that call.
        boxes.planChoices({c.choice});

        // The change of page itself raises the question, so Cancel has to bring the Options page
        // back to the front.
        ui(form).pages()->setCurrentWidget(ui(form).templatesPage());

        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].type, ScriptedDialogs::Box::SaveDiscardCancel);
        EXPECT_EQ(boxes.boxes[0].text, Question);
        EXPECT_EQ(ui(form).pages()->currentWidget(), c.pageAfter);
        EXPECT_EQ(ui(form).nameEdit()->text(), c.fieldAfter);
        EXPECT_EQ(settingsFile().contains("Name=Bob\r\n"), c.stored);
        if (c.choice == UnsavedTextChoice::Cancel) {
            // The caption goes on showing the stored name while the field already holds Bob.
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Ann")) << "the Options page's caption stays";
        }
    }

    // Nothing unsaved: no question.
    boxes.boxes.clear();
    // The last round saved, so the field and the file agree on Bob and no edit is left to ask
    // about.
    ui(form).pages()->setCurrentWidget(ui(form).optionsPage());
    ui(form).pages()->setCurrentWidget(ui(form).editorPage());
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(ui(form).pages()->currentWidget(), ui(form).editorPage());
}

TEST_F(OptionsPageEditsTest, EveryKindOfFieldCountsAsAnEdit)
{
    // Each entry changes one field only, so a kind of field left out of the comparison shows up by
    // itself. The template folder differs from the stored "Template/" in nothing but the final
    // slash, and that still counts as an edit.
    const std::function<void()> edits[] = {
        [this] { ui(form).emailEdit()->setText(QStringLiteral("b@example.org")); },
        [this] { ui(form).webSiteEdit()->setText(QStringLiteral("example.org")); },
        [this] { ui(form).templateFolderEdit()->setText(QStringLiteral("Template")); },
        [this] { ui(form).languageFileEdit()->setText(QStringLiteral("other.lng")); },
        [this] { ui(form).replaceAuthorInfoCheckBox()->toggle(); },
        [this] { ui(form).keepPasteOnClipboardCheckBox()->toggle(); },
    };
    for (const auto &edit : edits) {
        boxes.boxes.clear();
        ui(form).pages()->setCurrentWidget(ui(form).optionsPage());
        edit();
        // Discard puts the stored values back, so the next round starts without edits and its
        // question can come only from its own field.
        boxes.planChoices({UnsavedTextChoice::Discard});
        ui(form).pages()->setCurrentWidget(ui(form).templatesPage());
        EXPECT_EQ(boxTexts(), QStringList{Question});
    }
}

TEST_F(OptionsPageEditsTest, ClosingTheWindowWithUnsavedEditsAsks)
{
    // The window must be on screen first, or the visibility check after the refused close would
    // say nothing.
    form->show();
    ui(form).nameEdit()->setText(QStringLiteral("Bob"));
    boxes.planChoices({UnsavedTextChoice::Cancel});
    // close() returns false when the window turns the close event down, which is what Cancel has
    // to lead to.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(boxTexts(), QStringList{Question});

    // Cancel left Bob in the field, so the second close asks again without a new edit.
    boxes.planChoices({UnsavedTextChoice::Save});
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(settingsFile().contains("Name=Bob\r\n"));
}

TEST_F(OptionsPageEditsTest, TemplateFolderThatIsNotThereIsRefused)
{
    folder.write(QStringLiteral("a-file"), "x");
    // With "My Templates/c" in place, "My Templates/c/../gone" passes through a folder that exists
    // and still ends at "My Templates/gone", which does not. "a-file" exists, but it is no folder.
    QDir().mkpath(QStringLiteral("My Templates/c"));
    struct Case {
        const char *typed;
        bool stored;
    } const cases[] = {
        {"Missing/", false},
        {"a-file", false},
        {"My Templates/c/../gone", false},
        {"My Templates", true},
        {"My Templates\\c\\", true},
        {"", true}, // the current folder
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.boxes.clear();
        // Taken anew in each round, since an accepted row changes the file.
        const QByteArray before = settingsFile();
        ui(form).templateFolderEdit()->setText(QString::fromUtf8(c.typed));
        // A second edit goes with each folder, different in each round. A refusal that still
        // stored the name would change the file and fail the comparison with the earlier bytes.
        ui(form).nameEdit()->setText(QStringLiteral("Typed with ") + QString::fromUtf8(c.typed));
        ui(form).saveOptionsButton()->click();
        if (c.stored) {
            EXPECT_TRUE(boxes.boxes.isEmpty());
            // The folder is stored as typed: "My Templates" gets no slash added, and "My
            // Templates\c\" keeps its backslashes.
            EXPECT_TRUE(settingsFile().contains("\r\nTemplateDir=" + QByteArray(c.typed) + "\r\n"));
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1);
            EXPECT_EQ(boxes.boxes[0].kind, MessageKind::Warning);
            EXPECT_EQ(boxes.boxes[0].text,
                      QStringLiteral("The template folder '%1' was not found. The options are not stored: please "
                                     "enter the name of an existing folder.")
                          .arg(QString::fromUtf8(c.typed)));
            EXPECT_EQ(settingsFile(), before);
        }
    }
}

TEST_F(OptionsPageEditsTest, AStoredFolderThatHasGoneDoesNotBlockOtherOptions)
{
    // The field still holds the stored "Template/", now without a folder behind it. As it was not
    // edited, the save must not refuse it, unlike a missing folder that has just been typed.
    QDir().rmdir(QStringLiteral("Template"));
    ui(form).nameEdit()->setText(QStringLiteral("Bob"));
    ui(form).saveOptionsButton()->click();
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(settingsFile().contains("Name=Bob\r\n"));
}

TEST_F(OptionsPageEditsTest, BrowseButtonsFillTheFieldsWithNamesInTheCurrentFolder)
{
    QDir().mkpath(QStringLiteral("Template/more"));
    // write() returns the full path, which serves as the answer of the file dialog. The field is
    // expected to show it relative to the current folder.
    const QString lng = folder.write(QStringLiteral("lang/fr.lng"), messages());
    // The rows build on each other and must keep their order. The first fills in "Template/more/",
    // so the second dialog has to open there; the last one gets an empty answer, as from a
    // cancelled dialog, and must leave the "lang/fr.lng" of the row before. A folder outside the
    // current one, "/tmp", stays absolute.
    struct Case {
        const char *button;
        QString chosen;
        QLineEdit *field;
        ScriptedDialogs::DialogCall::Type dialog;
        QString startFolder;
        QString shown;
    } const cases[] = {
        {"browseTemplateFolderButton", folder.filePath(QStringLiteral("Template/more")), ui(form).templateFolderEdit(),
         ScriptedDialogs::DialogCall::Folder, folder.filePath(QStringLiteral("Template")), "Template/more/"},
        {"browseTemplateFolderButton", QStringLiteral("/tmp"), ui(form).templateFolderEdit(), ScriptedDialogs::DialogCall::Folder,
         folder.filePath(QStringLiteral("Template/more")), "/tmp/"},
        {"browseLanguageFileButton", lng, ui(form).languageFileEdit(), ScriptedDialogs::DialogCall::OpenFile, folder.path(),
         "lang/fr.lng"},
        {"browseLanguageFileButton", {}, ui(form).languageFileEdit(), ScriptedDialogs::DialogCall::OpenFile, folder.path(),
         "lang/fr.lng"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        boxes.dialogCalls.clear();
        boxes.planFiles({c.chosen});
        ui(form).find<QPushButton>(QString::fromLatin1(c.button))->click();
        ASSERT_EQ(boxes.dialogCalls.size(), 1);
        EXPECT_EQ(boxes.dialogCalls[0].type, c.dialog);
        // cleanPath() drops a final slash, so "Template/" and "Template" compare as the same start
        // folder.
        EXPECT_EQ(QDir::cleanPath(boxes.dialogCalls[0].initialPath), c.startFolder);
        EXPECT_EQ(c.field->text(), c.shown);
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(OptionsPageEditsTest, LanguageFieldOffersTheShippedLanguagesByName)
{
    folder.copyFromData(QStringLiteral("quorvel.lng"));
    folder.copyFromData(QStringLiteral("quorvel_de.lng"));
    // The two files were copied in after the start, so the list has to be built again before it
    // can offer them.
    ui(form).reloadButton()->click();
    ui(form).pages()->setCurrentWidget(ui(form).optionsPage());
    auto *languages = ui(form).find<QComboBox>(QStringLiteral("languageFileChoice"));
    QStringList offered;
    for (int i = 0; i < languages->count(); ++i)
        offered << languages->itemText(i);
    // The order matters below as well, where index 1 has to be the German file.
    EXPECT_EQ(offered, QStringList({"English (quorvel.lng)", "Deutsch (quorvel_de.lng)"}));

    // Emitted by hand because QComboBox sends activated() only for a choice made by the user;
    // setCurrentIndex() would not send it.
    emit languages->activated(1);
    EXPECT_EQ(ui(form).languageFileEdit()->text(), QStringLiteral("quorvel_de.lng"));
    ui(form).saveOptionsButton()->click();
    EXPECT_TRUE(settingsFile().contains("LanguageFile=quorvel_de.lng\r\n"));
}

TEST_F(OptionsPageEditsTest, TabGoesThroughThePageInReadingOrder)
{
    const char *const order[] = {
        "nameEdit",  "emailEdit",       "webSiteEdit", "replaceAuthorInfoCheckBox",
        "templateFolderEdit", "browseTemplateFolderButton", "languageFileChoice",  "browseLanguageFileButton",
        "hotkeyEdit",      "pasteKeyEdit",          "keepPasteOnClipboardCheckBox", "saveOptionsButton",
    };
    // The Tab stops of the page, from its first field on.
    QStringList reached;
    QWidget *page = ui(form).optionsPage();
    QWidget *w = ui(form).nameEdit();
    // The focus chain is a ring, so the walk ends when it comes round to the name field. The test
    // comes after the body, or the loop would end before its first step.
    do {
        // The key field takes the focus for its own line edit.
        QWidget *stop = w->focusProxy() ? nullptr : w;
        // Leaves out what Tab would not stop at. isVisibleTo(page) asks whether the widget would
        // show if the page did, so it works without the window on screen.
        if (stop && page->isAncestorOf(stop) && (stop->focusPolicy() & Qt::TabFocus) && stop->isVisibleTo(page)
            && stop->isEnabled()) {
            // A compound field takes the focus in an inner widget that has no name, or one of Qt's
            // own starting with "qt_". Climbing to the nearest parent with a name of the program's
            // gives the field to compare.
            QWidget *named = stop;
            while (named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_")))
                named = named->parentWidget();
            // Two stops in a row inside one field count once. Only neighbours are merged, so a
            // chain that came back to a field later would still show up as a wrong order.
            if (reached.isEmpty() || reached.last() != named->objectName())
                reached << named->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != ui(form).nameEdit());
    QStringList expected;
    for (const char *name : order)
        expected << QString::fromLatin1(name);
    // Without X11 the hotkey field is disabled, and Tab passes it by.
    if (!ui(form).find<QKeySequenceEdit>(QStringLiteral("hotkeyEdit"))->isEnabled())
        expected.removeOne(QStringLiteral("hotkeyEdit"));
    EXPECT_EQ(reached, expected) << reached.join(QStringLiteral(", ")).toStdString();
}

} // namespace
