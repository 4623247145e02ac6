// Ctrl+Z on the Templates page and its popup item: the last change of the
// catalogue taken back, as the list, the grid and the file show it.

#include "CatalogueFixture.h"
#include "support/CataloguePicture.h"

#include <QStatusBar>

#include <functional>

// Makes changes through the form and compares the outcome in the catalogue file, the list and the
// grid. The first test drives undo by the keyboard, the later ones by its action.
class TemplatesUndoTest : public CatalogueFixture {
protected:
    // Reads the file through a store of its own, so the comparison shows what was written and not
    // what the form remembers.
    QStringList picture() const { return cataloguePicture(CatalogueStore(iniPath)); }

    // Ctrl+Z with the focus on the list, as the user presses it.
    void pressUndo()
    {
        form->show();
        form->activateWindow();
        // Keyboard focus needs an active window. A failed assertion here leaves just this helper,
        // and the caller goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ui(form).devTypeList()->setFocus();
        QTest::keyClick(ui(form).devTypeList(), Qt::Key_Z, Qt::ControlModifier);
    }

    QString statusNote() const { return form->statusBar()->currentMessage(); }
};

TEST_F(TemplatesUndoTest, CtrlZTakesBackTheLastChangeOfTheCatalogue)
{
    // Each case starts from the same catalogue with beta selected; change makes one change as the
    // user would, and note is the status text its undo must give.
    struct Case {
        const char *what;
        std::function<void()> change;
        QString note;
    } const cases[] = {
        {"deleting a development type", [this] { run("deleteDevTypeButton"); },
         "Undone: deleting the development type \"beta\""},
        {"deleting an entry",
         [this] {
             ui(form).clickCell(1, 0);
             run("deleteEntryButton");
         },
         "Undone: deleting an entry of \"beta\""},
        {"renaming a development type",
         [this] {
             // Name and comment change in one step, so one undo has to bring back both.
             ui(form).devTypeNameEdit()->setText(QStringLiteral("delta"));
             ui(form).commentEdit()->setText(QStringLiteral("renamed"));
             run("renameDevTypeButton");
         },
         "Undone: renaming the development type \"beta\" to \"delta\""},
        {"adding an entry",
         [this] {
             // Cells count from 0, so row 3 is the new one after the three stored entries. Adding,
             // typing and storing count as one change, named after the added entry.
             run("addEntryButton");
             ui(form).setCell(3, 0, QStringLiteral("b4"));
             ui(form).setCell(3, 1, QStringLiteral("b4.txt"));
             run("storeEntriesAction");
         },
         "Undone: adding an entry to \"beta\""},
        {"adding a development type",
         [this] {
             ui(form).devTypeNameEdit()->setText(QStringLiteral("Aardvark"));
             run("addDevTypeButton");
         },
         "Undone: adding the development type \"Aardvark\""},
        {"storing a comment",
         [this] {
             // The same button as for renaming, with the name left alone: the note then speaks of
             // the comment and not of a rename.
             ui(form).commentEdit()->setText(QStringLiteral("changed"));
             run("renameDevTypeButton");
         },
         "Undone: changing the comment of \"beta\""},
        {"entries typed and not yet stored",
         [this] { ui(form).setCell(0, 1, QStringLiteral("typed.txt")); },
         "Undone: changing the entries of \"beta\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Opening afresh keeps an earlier case from leaving changes behind, so one undo suffices
        // to reach the state recorded next.
        open(ThreeDevTypes);
        const QStringList before = picture();
        const QStringList list = listItems();
        c.change();
        pressUndo();
        EXPECT_EQ(statusNote(), c.note);
        EXPECT_EQ(picture(), before);
        EXPECT_EQ(listItems(), list);
        EXPECT_EQ(selectedItem(), QStringLiteral("beta")) << "what the change took out or changed is shown";
        EXPECT_EQ(gridRows(), QStringList({"1|b1|b1.txt", "2|b2|b2.txt", "3|b3|b3.txt"}));
        EXPECT_EQ(ui(form).commentEdit()->text(), QStringLiteral("second"));
        EXPECT_TRUE(ui(form).standardCheckBox()->isChecked());
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST_F(TemplatesUndoTest, UndoGoesBackStepByStepAndSaysWhenThereIsNothingLeft)
{
    open(ThreeDevTypes);
    const QStringList before = picture();
    // beta goes first and then Alpha, so undo must return them in the opposite order.
    run("deleteDevTypeButton");
    select(0);
    run("deleteDevTypeButton");
    ASSERT_EQ(listItems(), QStringList({"gamma"}));

    run("undoCatalogueChangeAction");
    EXPECT_EQ(statusNote(), QStringLiteral("Undone: deleting the development type \"Alpha\""));
    EXPECT_EQ(listItems(), QStringList({"Alpha", "gamma"}));
    EXPECT_EQ(selectedItem(), QStringLiteral("Alpha"));
    EXPECT_EQ(gridRows(), QStringList({"1|a|a.txt"}));
    run("undoCatalogueChangeAction");
    EXPECT_EQ(picture(), before);
    // The bytes are kept to show that an undo with nothing left does not alter the file.
    const QByteArray restored = fileBytes();
    run("undoCatalogueChangeAction");
    EXPECT_EQ(statusNote(), QStringLiteral("Nothing to undo."));
    EXPECT_EQ(fileBytes(), restored);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(TemplatesUndoTest, UndoKeepsWhatAnotherQuorvelAddedMeanwhile)
{
    open(ThreeDevTypes);
    run("deleteDevTypeButton");
    // A second store writes to the same file while the form is working with it. Undo must then put
    // back beta alone; writing back the whole earlier file would lose the new type.
    ASSERT_EQ(CatalogueStore(iniPath).addDevType(QStringLiteral("other")), WriteResult::Written);
    run("undoCatalogueChangeAction");
    EXPECT_EQ(listItems(), QStringList({"Alpha", "beta", "gamma", "other"}));
    EXPECT_EQ(CatalogueStore(iniPath).standardDevType(), QStringLiteral("beta"));
    EXPECT_EQ(gridRows(), QStringList({"1|b1|b1.txt", "2|b2|b2.txt", "3|b3|b3.txt"}));
}

TEST_F(TemplatesUndoTest, ARefusedUndoIsReportedAndStaysToBeTried)
{
    open(ThreeDevTypes);
    run("deleteDevTypeButton");
    const QByteArray deleted = fileBytes();
    ASSERT_TRUE(QFile::setPermissions(iniPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    run("undoCatalogueChangeAction");
    EXPECT_EQ(fileBytes(), deleted);
    EXPECT_EQ(dialogs.boxes.size(), 1);
    // The refusal has not used up the step: once the file is writable, the same action succeeds.
    ASSERT_TRUE(QFile::setPermissions(iniPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    run("undoCatalogueChangeAction");
    EXPECT_EQ(listItems(), QStringList({"Alpha", "beta", "gamma"}));
}
