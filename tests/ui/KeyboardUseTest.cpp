// Working the main window from the keyboard: Tab never traps the focus in
// the grid, reaching the development-type list changes nothing, every
// labelled field has its accelerator, and the short buttons explain
// themselves.

#include "FrameFixture.h"
#include "core/ini/IniAccess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include <algorithm>

namespace {

// The widget that Tab (forward) or Shift+Tab reaches from the given one.
QWidget *tabStopFrom(QWidget *from, bool forward)
{
    // Follows the focus chain, which is a ring, until it comes back to the start. If no other
    // widget qualifies the result is null, so a caller has to check it before use.
    for (QWidget *w = forward ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // TabFocus is one bit of the policy: StrongFocus contains it, ClickFocus does not.
        // Children of the starting widget are passed over, because the inner parts of the grid
        // would otherwise count as the next stop.
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled() && !w->focusProxy()
            && !from->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

// Adds a shown and active window to the fixture. Both matter here: the search for a tab stop skips
// invisible widgets, and key strokes go to the widget that has the focus in the active window.
class KeyboardUseTest : public FrameTest {
protected:
    void startShown()
    {
        ASSERT_TRUE(start());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A key pressed and released where the focus is at each moment, as a
    // user's key stroke arrives.
    static void strokeAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The focus is asked for twice because the press may move it. After a Tab the release then
        // arrives at the new widget, which must not react to it.
        QTest::keyPress(QApplication::focusWidget(), key, modifiers);
        QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
    }
};

TEST_F(KeyboardUseTest, TabAndShiftTabLeaveTheGridAtItsEnds)
{
    startShown();
    EntryGrid *grid = ui(form).entryGrid();
    // The neighbours are worked out from the focus chain in advance, so the test does not depend
    // on which controls stand beside the grid.
    QWidget *after = tabStopFrom(grid, true);
    QWidget *before = tabStopFrom(grid, false);
    ASSERT_NE(after, nullptr);
    ASSERT_NE(before, nullptr);

    grid->setFocus();
    strokeAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid) << "inside the grid Tab goes from cell to cell";
    EXPECT_EQ(grid->currentColumn(), 1);
    // The catalogue has two entries, so the grid is two by two. From row 0, column 0 the first Tab
    // went to (0,1); these two go to (1,0) and (1,1), and the fourth has nowhere left to go.
    strokeAtFocus(Qt::Key_Tab);
    strokeAtFocus(Qt::Key_Tab);
    ASSERT_EQ(grid->currentRow(), 1);
    ASSERT_EQ(grid->currentColumn(), 1);
    strokeAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab at the last cell leaves the grid";
    EXPECT_EQ(grid->currentRow(), 1) << "and does not go round to the first cell";

    // The grid kept (1,1) as its current cell when it lost the focus, so the way back starts
    // there: (1,0), (0,1), (0,0), then out.
    grid->setFocus();
    strokeAtFocus(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(grid->currentColumn(), 0);
    strokeAtFocus(Qt::Key_Tab, Qt::ShiftModifier);
    strokeAtFocus(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(grid->currentRow(), 0);
    ASSERT_EQ(grid->currentColumn(), 0);
    strokeAtFocus(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before) << "Shift+Tab at the first cell leaves the grid";
}

TEST_F(KeyboardUseTest, TabInTheEditorOfTheLastCellLeavesTheGridAndStoresTheText)
{
    startShown();
    EntryGrid *grid = ui(form).entryGrid();
    QWidget *after = tabStopFrom(grid, true);
    grid->setFocus();
    grid->setCurrentCell(1, 1);

    // The first letter goes to the grid and opens the cell's editor, which takes the focus; the
    // rest must go to the focus widget. Together they make "note2.txt" in place of the old file
    // name.
    QTest::keyClicks(grid, QStringLiteral("n"));
    ASSERT_TRUE(grid->isEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ote2.txt"));
    strokeAtFocus(Qt::Key_Tab);

    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_FALSE(grid->isEditing());
    // Leaving by Tab has to finish the edit and store it. The entry keeps its name before the #
    // and gets the new file behind it.
    EXPECT_EQ(readIniString(form->loaded().settingsFile, QStringLiteral("Letters"), QStringLiteral("Template2"), {}), QStringLiteral("Note#note2.txt"));
}

TEST_F(KeyboardUseTest, TabIntoTheDevelopmentTypeListKeepsTheChosenEntry)
{
    startShown();
    DevTypeList *list = ui(form).devTypeList();
    EntryGrid *grid = ui(form).entryGrid();
    ui(form).clickCell(1, 0);
    QWidget *before = tabStopFrom(list, false);
    ASSERT_NE(before, nullptr);
    before->setFocus();
    // Text in the grid that the settings file does not have yet. It would be lost if reaching the
    // list filled the grid again, which makes it the marker for this test.
    ui(form).setCell(1, 0, QStringLiteral("Typed, not yet stored"));
    ASSERT_EQ(ui(form).templatesPage()->selection().entryName, QStringLiteral("Note"));
    // Taken after the typing, so any write caused by the focus or the keys below shows up as a
    // difference.
    const QByteArray settingsBefore = folder.read(QStringLiteral("quorvel.ini"));

    strokeAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Keys that leave the selection where it is.
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Up, Qt::Key_Down, Qt::Key_Control})
        strokeAtFocus(key);

    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(ui(form).cell(1, 0), QStringLiteral("Typed, not yet stored"));
    EXPECT_EQ(ui(form).templatesPage()->selection().entryName, QStringLiteral("Note"));
    EXPECT_EQ(folder.read(QStringLiteral("quorvel.ini")), settingsBefore);
}

// Every label that names a control takes the focus there with Alt and its
// letter; on each page no two captions share a letter, the buttons beside
// the pages (OK, Help) included.
TEST_F(KeyboardUseTest, LabelledControlsHaveTheirOwnAcceleratorsInEveryShippedLanguage)
{
    folder.copyFromData(QStringLiteral("quorvel.lng"));
    folder.copyFromData(QStringLiteral("quorvel_de.lng"));
    for (const char *languageFile : {"quorvel.lng", "quorvel_de.lng"}) {
        SCOPED_TRACE(languageFile);
        // The shipped language file is named in the settings, and the window is then started
        // without start(), which would overwrite quorvel.lng with the fixture's short one.
        folder.write(QStringLiteral("quorvel.ini"), settings("LanguageFile=" + QByteArray(languageFile) + "\r\n"));
        ASSERT_TRUE(startWithFilesAsTheyAre());
        ASSERT_TRUE(boxes.boxes.isEmpty());

        for (QWidget *page : {static_cast<QWidget *>(ui(form).templatesPage()), ui(form).optionsPage(), static_cast<QWidget *>(ui(form).editorPage())}) {
            // New for each page, so a letter may be used again on another page. OK and Help are
            // entered first because they stay in reach whichever page is shown.
            QHash<QKeySequence, QString> captionsByKey;
            const auto take = [&](const QString &caption) {
                // "&Save" gives Alt+S; a caption without a marked letter gives an empty sequence
                // and cannot clash.
                const QKeySequence key = QKeySequence::mnemonic(caption);
                if (key.isEmpty())
                    return;
                EXPECT_FALSE(captionsByKey.contains(key))
                    << page->objectName().toStdString() << ": " << captionsByKey.value(key).toStdString() << " and "
                    << caption.toStdString();
                captionsByKey.insert(key, caption);
            };
            take(ui(form).okButton()->text());
            take(ui(form).helpButton()->text());
            for (const QLabel *label : page->findChildren<QLabel *>()) {
                // A label passes the focus on just when it has a buddy; the others are plain text
                // and need no letter.
                if (!label->buddy())
                    continue;
                EXPECT_FALSE(QKeySequence::mnemonic(label->text()).isEmpty())
                    << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
                take(label->text());
            }
            for (const QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
                // The window is never shown in this test, so isVisible() would be false throughout
                // and skip the lot. isHidden() leaves out just the buttons that would stay out of
                // sight in a shown window.
                if (!button->isHidden())
                    take(button->text());
            }
        }
        // The short buttons beside both lists, which have no label.
        for (const QPushButton *button : {ui(form).addDevTypeButton(), ui(form).renameDevTypeButton(), ui(form).copyDevTypeButton(),
                                          ui(form).deleteDevTypeButton(), ui(form).addEntryButton(), ui(form).deleteEntryButton()}) {
            EXPECT_FALSE(QKeySequence::mnemonic(button->text()).isEmpty())
                << button->objectName().toStdString() << " \"" << button->text().toStdString() << "\"";
        }
    }
}

// Tab and Shift+Tab go through the Templates page in reading order; Tab
// inside the grid goes from cell to cell first.
TEST_F(KeyboardUseTest, TabGoesThroughTheTemplatesPageInReadingOrder)
{
    // Object names in the order of the expected stops. The length of the list also tells the walk
    // when to end, so a control added to the page needs its place here.
    const QStringList readingOrder = {
        "devTypeList",           "devTypeNameEdit",         "standardCheckBox",     "commentEdit",
        "addDevTypeButton",              "renameDevTypeButton",        "copyDevTypeButton",              "deleteDevTypeButton",
        "entryGrid",      "addEntryButton",           "deleteEntryButton",            "templateView",
        "clipboardButton", "pasteButton", "windowList", "refreshWindowsButton",
        "editTemplateButton",       "editSettingsButton",         "reloadButton",
    };
    startShown();
    const auto walk = [&](const QString &from, bool forward) {
        form->findChild<QWidget *>(from)->setFocus();
        QStringList reached = {QApplication::focusWidget()->objectName()};
        // Adds one name per pass, so the walk ends even if the focus gets stuck; the repeated name
        // then shows up in the comparison.
        while (reached.size() < readingOrder.size()) {
            QWidget *before = QApplication::focusWidget();
            // Up to a stroke per cell of the grid before it lets the focus go.
            for (int stroke = 0; stroke < 10 && QApplication::focusWidget() == before; ++stroke)
                strokeAtFocus(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget *now = QApplication::focusWidget();
            // The combo box's line of text, where it has one, stands for it.
            while (now && now->objectName().isEmpty())
                now = now->parentWidget();
            reached << (now ? now->objectName() : QStringLiteral("(none)"));
        }
        return reached;
    };

    EXPECT_EQ(walk(readingOrder.first(), true), readingOrder);
    QStringList backwards = readingOrder;
    std::reverse(backwards.begin(), backwards.end());
    // The way back must be the exact reverse. It finds the grid at its last cell, where the
    // forward walk left it, and so crosses all the cells again.
    EXPECT_EQ(walk(readingOrder.last(), false), backwards);
}

TEST_F(KeyboardUseTest, ShortButtonsSayWhatTheyDoInTheirTooltips)
{
    // The hints come from the [Templates] section, which the fixture's own language text lacks, so
    // the shipped file is needed here.
    folder.copyFromData(QStringLiteral("quorvel.lng"));
    folder.write(QStringLiteral("quorvel.ini"), settings());
    ASSERT_TRUE(startWithFilesAsTheyAre());
    const QString lng = form->loaded().languageFile;
    const std::pair<QPushButton *, const char *> buttons[] = {
        {ui(form).addDevTypeButton(), "DevTypeAddHint"},       {ui(form).renameDevTypeButton(), "DevTypeUpdateHint"},
        {ui(form).copyDevTypeButton(), "DevTypeCopyHint"},     {ui(form).deleteDevTypeButton(), "DevTypeDeleteHint"},
        {ui(form).addEntryButton(), "TemplateAddHint"},      {ui(form).storeEntriesButton(), "TemplateUpdateHint"},
        {ui(form).deleteEntryButton(), "TemplateDeleteHint"},
    };
    for (const auto &[button, key] : buttons) {
        const QString hint = readIniString(lng, QStringLiteral("Templates"), QString::fromLatin1(key), {});
        // Without this check a missing key and a button without a tooltip would both be empty and
        // pass as equal.
        EXPECT_FALSE(hint.isEmpty()) << key;
        EXPECT_EQ(button->toolTip(), hint) << key;
    }

    // A language file without them gives the English texts.
    ASSERT_TRUE(start());
    // start() has written the short language file over the shipped one and replaced the window.
    // The pointers in the table above belong to the old window, so the buttons are fetched again.
    EXPECT_EQ(ui(form).renameDevTypeButton()->toolTip(),
              QStringLiteral("Rename the selected development type to the name typed below the list"));
    EXPECT_EQ(ui(form).deleteEntryButton()->toolTip(), QStringLiteral("Delete the template entry of the current row"));
}

} // namespace
