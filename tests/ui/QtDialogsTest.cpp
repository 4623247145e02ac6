/*
 * Runs the real QtDialogs and answers the Qt dialogs it opens, as a user would. Each call blocks
 * until its dialog ends, so a test first sets up a timer with whenModalOpens() and only then makes
 * the call. The timer fires inside the dialog's event loop, where the callback notes what is shown
 * and ends the dialog by click, key or close. Then the call returns, and the test compares its
 * result and the notes. The three questions run as tables of BoxCase rows, one for each way of
 * ending the box; messages and file dialogs have plain tests.
 */
#include "platform/QtDialogs.h"
#include "support/TestFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Runs action on the modal dialog once it is open, while the dialog's own
// event loop runs; gives up after half a minute. A file dialog takes seconds
// to open in the sanitizer build on a busy machine, and one that opens after
// the poll gave up would wait for a click until the test's time-out.
template <typename Dialog>
void whenModalOpens(std::function<void(Dialog *)> action)
{
    // The timer has no parent and has to outlive this function, so it deletes itself in both
    // branches that end the polling.
    auto *poll = new QTimer;
    // The count is shared because the callback goes on using it after this function has returned.
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, action = std::move(action)] {
        // The cast gives null while no modal widget is open or when it is of another class, and
        // the poll simply goes on.
        auto *box = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            // The timer is stopped before the action runs, so that an action that lets events
            // through cannot be started a second time by the next tick. deleteLater() is needed
            // because the running callback belongs to the timer.
            poll->deleteLater();
            poll->stop();
            action(box);
        } else if (++*waited > 3000) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no modal dialog opened";
        }
    });
    // One tick every 10 ms and a limit of 3000 ticks make the half minute: 3000 * 10 ms = 30 s.
    poll->start(10);
}

// Names the dialog type once. The template cannot work it out from a lambda, so each caller would
// have to spell it out.
void whenBoxOpens(std::function<void(QMessageBox *)> action)
{
    whenModalOpens<QMessageBox>(std::move(action));
}

// sendEvent() delivers at once, so the box has handled both events when this returns. The widget
// is still there for the release even if the press ended the box, since the blocked call can go on
// only after the callback is done.
void pressKey(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A way of ending a question box and the answer it gives.
template <typename Result>
struct BoxCase {
    // Names the row in failure messages.
    const char *how;
    std::function<void(QMessageBox *)> act;
    Result expected;
};

// GoogleTest finds this by its name and prints a failing row with it. Without it the row would
// appear as raw bytes.
template <typename Result>
void PrintTo(const BoxCase<Result> &c, std::ostream *os)
{
    *os << c.how;
}

using AnswerCase = BoxCase<int>;
using ChoiceCase = BoxCase<UnsavedTextChoice>;

class QuestionBoxAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(QuestionBoxAnswers, MapToTheProgramsNumbers)
{
    const AnswerCase &c = GetParam();
    QString shownText;
    // Starts as NoIcon, so the check below fails if the callback never saw the box.
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    // The locals can be captured by reference because askYesNo() does not return before the box
    // has ended, so they are still alive when the callback runs.
    whenBoxOpens([&](QMessageBox *box) {
        shownText = box->text();
        shownIcon = box->icon();
        c.act(box);
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.askYesNo(QStringLiteral("Save <b>'a.txt'</b> first?")), c.expected) << c.how;
    // text() returns the string as it was set, so this shows that the tags are neither removed nor
    // escaped on the way.
    EXPECT_EQ(shownText, QStringLiteral("Save <b>'a.txt'</b> first?"));
    EXPECT_EQ(shownIcon, QMessageBox::Question);
}

// Escape and the close box have to be told apart here: the first means No, the second gives an
// answer of its own, Closed.
INSTANTIATE_TEST_SUITE_P(
    Ways, QuestionBoxAnswers,
    ::testing::Values(
        AnswerCase{"Yes clicked", [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); }, Answer::Yes},
        AnswerCase{"No clicked", [](QMessageBox *box) { box->button(QMessageBox::No)->click(); }, Answer::No},
        AnswerCase{"Enter takes the default", [](QMessageBox *box) { pressKey(box, Qt::Key_Return); }, Answer::Yes},
        AnswerCase{"Escape", [](QMessageBox *box) { pressKey(box, Qt::Key_Escape); }, Answer::No},
        AnswerCase{"close box", [](QMessageBox *box) { box->close(); }, Answer::Closed}));

class UnsavedTextQuestionAnswers : public ::testing::TestWithParam<ChoiceCase> {};

// Only Save and Discard let text go; whatever else ends the box cancels.
TEST_P(UnsavedTextQuestionAnswers, MapToTheThreeChoices)
{
    const ChoiceCase &c = GetParam();
    QString shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons shownButtons;
    whenBoxOpens([&](QMessageBox *box) {
        shownText = box->text();
        shownIcon = box->icon();
        shownButtons = box->standardButtons();
        c.act(box);
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.askSaveDiscardCancel(QStringLiteral("Save <b>'a.txt'</b> first? No discards the changes.")),
              c.expected);
    EXPECT_EQ(shownText, QStringLiteral("Save <b>'a.txt'</b> first? No discards the changes."));
    EXPECT_EQ(shownIcon, QMessageBox::Question);
    // Compares the whole set, so a button too many fails as much as a missing one.
    EXPECT_EQ(shownButtons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
}

// Enter leads to Save, so a key pressed in haste does not throw the text away. Escape and the
// close box share one result here, unlike in the yes and no question.
INSTANTIATE_TEST_SUITE_P(
    Ways, UnsavedTextQuestionAnswers,
    ::testing::Values(
        ChoiceCase{"Save clicked", [](QMessageBox *box) { box->button(QMessageBox::Save)->click(); },
                   UnsavedTextChoice::Save},
        ChoiceCase{"Discard clicked", [](QMessageBox *box) { box->button(QMessageBox::Discard)->click(); },
                   UnsavedTextChoice::Discard},
        ChoiceCase{"Cancel clicked", [](QMessageBox *box) { box->button(QMessageBox::Cancel)->click(); },
                   UnsavedTextChoice::Cancel},
        ChoiceCase{"Enter takes the default", [](QMessageBox *box) { pressKey(box, Qt::Key_Return); },
                   UnsavedTextChoice::Save},
        ChoiceCase{"Escape", [](QMessageBox *box) { pressKey(box, Qt::Key_Escape); }, UnsavedTextChoice::Cancel},
        ChoiceCase{"close box", [](QMessageBox *box) { box->close(); }, UnsavedTextChoice::Cancel}));

using ChangedFileCase = BoxCase<ChangedFileChoice>;

class ChangedFileQuestionAnswers : public ::testing::TestWithParam<ChangedFileCase> {};

// The buttons carry the captions given; only they let the text or the file
// go, whatever else ends the box cancels.
TEST_P(ChangedFileQuestionAnswers, MapToTheThreeChoices)
{
    const ChangedFileCase &c = GetParam();
    QStringList shownButtons;
    whenBoxOpens([&](QMessageBox *box) {
        // The captions are copied while the box is open, as its buttons may be gone once the call
        // has returned.
        for (QAbstractButton *button : box->buttons())
            shownButtons << button->text();
        c.act(box);
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.askReloadOrKeep(QStringLiteral("'a.txt' was changed on disk."), QStringLiteral("&Reload"),
                                      QStringLiteral("&Keep this text")),
              c.expected);
    EXPECT_TRUE(shownButtons.contains(QStringLiteral("&Reload")));
    EXPECT_TRUE(shownButtons.contains(QStringLiteral("&Keep this text")));
}

// Buttons with captions of their own have no standard code to ask for, so they are found by text.
// The "&" of the shortcut is part of that text. The result is null without a match, and the rows
// below click it directly, so their captions must equal those given to askReloadOrKeep().
QAbstractButton *buttonCaptioned(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Enter cancels here, where the question about unsaved text takes Save: neither reloading nor
// keeping happens without a deliberate choice.
INSTANTIATE_TEST_SUITE_P(
    Ways, ChangedFileQuestionAnswers,
    ::testing::Values(
        ChangedFileCase{"Reload clicked",
                        [](QMessageBox *box) { buttonCaptioned(box, QStringLiteral("&Reload"))->click(); },
                        ChangedFileChoice::Reload},
        ChangedFileCase{"Keep clicked",
                        [](QMessageBox *box) { buttonCaptioned(box, QStringLiteral("&Keep this text"))->click(); },
                        ChangedFileChoice::KeepText},
        ChangedFileCase{"Enter takes the default", [](QMessageBox *box) { pressKey(box, Qt::Key_Return); },
                        ChangedFileChoice::Cancel},
        ChangedFileCase{"Escape", [](QMessageBox *box) { pressKey(box, Qt::Key_Escape); }, ChangedFileChoice::Cancel},
        ChangedFileCase{"close box", [](QMessageBox *box) { box->close(); }, ChangedFileChoice::Cancel}));

TEST(QtDialogsMessage, ShowsKindTextAsPlainTextModally)
{
    struct Kind {
        MessageKind kind;
        QMessageBox::Icon icon;
    };
    for (const Kind &k : {Kind{MessageKind::Error, QMessageBox::Critical}, Kind{MessageKind::Warning, QMessageBox::Warning}}) {
        // Each of these starts with a value the check below would reject, so a box that was never
        // looked at cannot pass.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool modal = false;
        bool plain = false;
        int buttons = 0;
        whenBoxOpens([&](QMessageBox *box) {
            icon = box->icon();
            modal = box->isModal();
            plain = box->textFormat() == Qt::PlainText;
            buttons = box->buttons().size();
            // Closing works without a Cancel button because Qt lets the only button of a box stand
            // for Escape.
            box->close();
        });
        QtDialogs().showMessage(k.kind, QStringLiteral("The file <i>x</i> is read-only."));
        EXPECT_EQ(icon, k.icon);
        EXPECT_TRUE(modal);
        // With plain text the user sees the "<i>" in the message literally, as a file name with
        // such characters needs.
        EXPECT_TRUE(plain);
        EXPECT_EQ(buttons, 1);
    }
}

// Goes to the folder and types the name into the dialog's name field, as a
// user does. (QFileDialog::selectFile leaves the field as it is while it
// has the focus, which it gets at some moment after the dialog opened.)
void typeFileName(QFileDialog *dialog, const QString &folder, const QString &name)
{
    // The folder is set first, because a bare name is resolved against the folder the dialog
    // shows.
    dialog->setDirectory(folder);
    // This is the object name inside Qt's own file dialog. A native dialog of the platform has no
    // such child, so the tests need the Qt one.
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(name);
}

// The file dialogs hand back the chosen path and leave the current folder
// as it was; a name typed without an extension gets the default suffix.
TEST(QtDialogsFiles, ChosenPathWithoutChangingTheCurrentFolder)
{
    // The test folder is also the current folder while it exists, which the currentPath() checks
    // below rely on.
    const TestFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    const QString sub = folder.filePath(QStringLiteral("sub"));
    const QString filter = QStringLiteral("Text Files (*.txt);;All Files (*)");

    whenModalOpens<QFileDialog>([&](QFileDialog *dialog) {
        typeFileName(dialog, sub, QStringLiteral("notes"));
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base still runs the file dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    // "notes" has no extension, so the suffix "txt" turns it into "notes.txt".
    EXPECT_EQ(QtDialogs().chooseSaveFile(QString(), filter, QStringLiteral("txt")), sub + QStringLiteral("/notes.txt"));
    EXPECT_EQ(QDir::currentPath(), folder.path());

    whenModalOpens<QFileDialog>([&](QFileDialog *dialog) {
        typeFileName(dialog, sub, QStringLiteral("new.txt"));
        static_cast<QDialog *>(dialog)->accept();
    });
    // No new.txt was ever created, so the open dialog has to return a name that does not exist
    // yet.
    EXPECT_EQ(QtDialogs().chooseOpenFile({}, filter), sub + QStringLiteral("/new.txt"));
    EXPECT_EQ(QDir::currentPath(), folder.path());

    // A dialog that is called off gives an empty path, which is how callers tell it from a choice.
    whenModalOpens<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_TRUE(QtDialogs().chooseOpenFile({}, filter).isEmpty());
}

// The open and folder dialogs start in the folder they are given, the first
// filter chosen.
TEST(QtDialogsFiles, StartInTheFolderGiven)
{
    const TestFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    const QString sub = folder.filePath(QStringLiteral("sub"));
    QString shown;
    QString filter;
    whenModalOpens<QFileDialog>([&](QFileDialog *dialog) {
        shown = dialog->directory().absolutePath();
        filter = dialog->selectedNameFilter();
        dialog->reject();
    });
    // The result is not looked at, since the callback rejects the dialog; only what it showed on
    // opening counts.
    QtDialogs().chooseOpenFile(sub, QStringLiteral("All Files (*);;Text Files (*.txt)"));
    EXPECT_EQ(shown, sub);
    EXPECT_EQ(filter, QStringLiteral("All Files (*)"));

    whenModalOpens<QFileDialog>([&](QFileDialog *dialog) {
        shown = dialog->directory().absolutePath();
        // Accepted without picking anything, the folder dialog returns the folder it stands in.
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_EQ(QtDialogs().chooseFolder(sub), sub);
    EXPECT_EQ(shown, sub);
}

} // namespace
