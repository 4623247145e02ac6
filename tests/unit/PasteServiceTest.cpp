/*
 * Runs PasteService::paste against a scripted desktop and compares the outcome, the key and the
 * resulting message with what is expected. Each test writes or names a settings file, adds a
 * window, puts something on the clipboard and then pastes. The clipboard belongs to the whole
 * process and is given back only by later events, so a test has to let those events run before the
 * next paste or the next case begins.
 */
#include "support/FakeDesktop.h"
#include "support/TestFolder.h"
#include "language/Messages.h"
#include "paste/PasteMessages.h"
#include "paste/PasteService.h"
#include "platform/RemoteKeyboard.h"
#include "platform/Selections.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

// Each way a paste can end, on a scripted desktop: the outcome, the key it
// used, and what the user is told of it.

namespace {

using Window = FakeDesktop::Window;

// A lent keyboard that answers its readiness as scripted.
class ScriptedKeyboard final : public RemoteKeyboard {
public:
    explicit ScriptedKeyboard(Readiness readiness) : m_readiness(readiness) {}
    // Offered in every script, so that the answer of prepare() decides how the paste ends.
    bool isOffered() override { return true; }
    Readiness prepare() override { return m_readiness; }
    // Claims success without typing anything. The table scripts only Refused and NoAnswer, so the
    // outcomes it expects stem from prepare().
    bool sendKey(Qt::Key, bool) override { return true; }

private:
    Readiness m_readiness;
};

// Lets the events of the next moment run: the paste gives the clipboard
// back a moment after it ended.
void letTheGiveBackRun()
{
    // Nothing signals that the clipboard is back, so the full 300 ms are spent. If the service
    // came to wait longer than that before giving it back, this time would have to grow too, or
    // one case would disturb the next.
    const QDeadlineTimer givenBack(300);
    while (!givenBack.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The name becomes part of the GoogleTest name, so it must be unique and made of letters and
// digits. The change is a plain function pointer: a lambda in the table cannot capture anything
// and works only through its two parameters.
struct PasteCase {
    const char *name;
    // Selects the wording as well as the kind of target: WindowGone reads differently for a listed
    // window and for the window before the picker.
    PasteTargetKind kind;
    // Changes the desktop with its one window "Editor" of class Tk before
    // the paste; the target is that window unless it changes it.
    void (*change)(FakeDesktop &, PasteTarget &);
    const char *text;
    PasteOutcome outcome;
    // Filled in even when no key was sent. A hidden Tk window still has its class and yields
    // "Ctrl+V", while a window that no longer exists has none and yields "Shift+Insert".
    const char *keyName;
    // What the user is told; empty: nothing.
    const char *message;
};

class PasteServiceOutcome : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteServiceOutcome, EndsAsTheDesktopLetsItAndSaysSo)
{
    const PasteCase &c = GetParam();
    TestFolder folder;
    // Only class Tk has an entry, so a window of another class, or without one, falls back to the
    // default Shift+Insert.
    const QString settings = folder.write(QStringLiteral("quorvel.ini"), "[PasteKeys]\r\nTk=Ctrl+V\r\n");
    FakeDesktop screen;
    PasteTarget target;
    target.kind = c.kind;
    target.window = screen.addWindow({.title = "Editor", .windowClass = "Tk"});
    target.listedTitle = QStringLiteral("Editor");
    target.leave = [] {};
    // Runs after the whole setup, so it can override the window and the target alike; null leaves
    // both as they are.
    if (c.change)
        c.change(screen, target);
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    const PasteResult result = PasteService(settings).paste(QString::fromUtf8(c.text), target);

    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.keyName, QString::fromLatin1(c.keyName));
    // Null when there is nothing to say, as after a paste into the window before the picker, so it
    // is tested before it is dereferenced.
    const PasteOutcomeMessage *said = pasteOutcomeMessage(c.kind, result.outcome);
    // The window list names the window as it listed it.
    const QString title = c.kind == PasteTargetKind::ListedWindow ? target.listedTitle : result.windowTitle;
    // The message picks its two words by index from this list, so the order of title, key and
    // third word counts.
    const PasteWords words{title, result.keyName, QStringLiteral("Letters \u2013 Thanks")};
    // For a case without a message a null QString is compared with an empty one, which QString's
    // == treats as equal.
    EXPECT_EQ(said ? languageMessageText({}, *said->message, words[said->first], words[said->second]) : QString(),
              QString::fromUtf8(c.message));
    // The clipboard is given back a moment after a paste; the next case
    // must not see that as a fetch of its own text.
    letTheGiveBackRun();
}

// A paste asked for while another one runs (it lets the program's events go
// on while it waits for the window) or before that one gave the clipboard
// back is refused: one paste is made, and the clipboard holds what the user
// had there.
TEST(PasteServiceBusy, ASecondPasteMeanwhileIsRefusedAndTheClipboardComesBack)
{
    const struct {
        const char *name;
        bool whileWaiting;
    } cases[] = {
        {"while the first waits for its window", true},
        {"after the first, before it gave the clipboard back", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const PasteService service(folder.write(QStringLiteral("quorvel.ini"), "[PasteKeys]\r\nTk=Ctrl+V\r\n"));
        FakeDesktop screen;
        PasteTarget target;
        target.window = screen.addWindow({.title = "Editor", .windowClass = "Tk"});
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        PasteResult second;
        // Captures by reference, so the result lands in second, whether it is called from the
        // waiting hook or directly.
        const auto pasteAgain = [&] { second = service.paste(QStringLiteral("second"), target); };
        // In this case the second paste is nested inside the call of the first, on the same
        // thread. In the other case the first call has already returned.
        if (c.whileWaiting) {
            screen.whileWaiting = [&] {
                screen.whileWaiting = nullptr;
                pasteAgain();
            };
        }

        const PasteResult first = service.paste(QStringLiteral("first"), target);
        // Has to come before the events run: until then the clipboard has not been given back and
        // the service must still answer Busy.
        if (!c.whileWaiting)
            pasteAgain();
        letTheGiveBackRun();

        EXPECT_EQ(first.outcome, PasteOutcome::Pasted);
        EXPECT_EQ(second.outcome, PasteOutcome::Busy);
        EXPECT_EQ(languageMessageText({}, *pasteOutcomeMessage(PasteTargetKind::ListedWindow, second.outcome)->message),
                  QStringLiteral("A paste is still running; this one was not made."));
        // One entry in the desktop's log shows that the window fetched once and that the refused
        // text never reached it.
        EXPECT_EQ(screen.calls.filter(QStringLiteral("fetched ")), QStringList{QStringLiteral("fetched first")});
        // A second paste let in at that moment would have found "first" on the clipboard instead
        // of the user's text, and that is what it would have given back.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
        // Once the first paste is over, the next one is made.
        EXPECT_EQ(service.paste(QStringLiteral("third"), target).outcome, PasteOutcome::Pasted);
        // The third paste also borrows the clipboard, so it has to be finished before the next
        // case sets its own text.
        letTheGiveBackRun();
    }
}

// What the clipboard held comes back in every format with the same bytes,
// not only as text.
TEST(PasteServiceGiveBack, TheClipboardComesBackInEveryFormat)
{
    // The length is given because the data holds zero bytes, at which a plain C string would end:
    // 8 + 4 + 4 = 16. The same goes for "own\0bytes" below, 3 + 1 + 5 = 9.
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const struct {
        const char *name;
        SelectionContents before;
    } cases[] = {
        {"an image", {{QStringLiteral("image/png"), png}}},
        {"only HTML", {{QStringLiteral("text/html"), "<b>bold</b>"}}},
        {"text in several formats",
         {{QStringLiteral("text/plain"), "plain \xc3\xa4"},
          {QStringLiteral("text/html"), "<i>plain</i>"},
          {QStringLiteral("application/x-quorvel-test"), QByteArray("own\0bytes", 9)}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        // No settings file is written in this test, only its path is passed on; the key is not
        // checked here.
        FakeDesktop screen;
        PasteTarget target;
        target.window = screen.addWindow({.title = "Editor", .windowClass = "Tk"});
        auto *before = new QMimeData;
        for (const SelectionFormat &format : c.before)
            before->setData(format.name, format.data);
        // The clipboard takes ownership of the QMimeData, so it must not be deleted here.
        QGuiApplication::clipboard()->setMimeData(before);

        // The temporary PasteService is destroyed at the end of this statement, before the events
        // run. Giving the clipboard back must therefore not depend on the service object still
        // being there.
        const PasteResult result = PasteService(folder.filePath(QStringLiteral("quorvel.ini"))).paste(QStringLiteral("pasted"), target);
        letTheGiveBackRun();

        EXPECT_EQ(result.outcome, PasteOutcome::Pasted);
        // Fetched only after the give-back, because the object belongs to the clipboard and is
        // replaced when the contents change.
        const QMimeData *after = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(after, nullptr);
        for (const SelectionFormat &format : c.before)
            EXPECT_EQ(after->data(format.name), format.data) << format.name.toStdString();
        // Catches a format too many, such as the pasted plain text left beside an image, which the
        // loop above would not notice.
        EXPECT_EQ(after->formats().size(), c.before.size());
    }
}

void gone(FakeDesktop &screen, PasteTarget &)
{
    // The target keeps the number of its former window, which now matches none, and no other
    // window bears the listed title.
    screen.windows.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, PasteServiceOutcome,
    ::testing::Values(
        PasteCase{"ListedWindowWithTheKeyOfItsClass", PasteTargetKind::ListedWindow, nullptr, "text",
                  PasteOutcome::Pasted, "Ctrl+V", "Ctrl+V sent to the window 'Editor'."},
        PasteCase{"ListedWindowOfAnotherClassGetsTheDefaultKey", PasteTargetKind::ListedWindow,
                  [](FakeDesktop &screen, PasteTarget &target) { screen.window(target.window).windowClass = "XTerm"; },
                  "text", PasteOutcome::Pasted, "Shift+Insert", "Shift+Insert sent to the window 'Editor'."},
        PasteCase{"ListedWindowBackUnderItsTitle", PasteTargetKind::ListedWindow,
                  [](FakeDesktop &screen, PasteTarget &) {
                      screen.windows.clear();
                      // The window comes back under a new number and is found by its title. It has
                      // no class, so the Tk entry does not apply and the default key is sent.
                      screen.addWindow({.title = "Editor"});
                  },
                  "text", PasteOutcome::Pasted, "Shift+Insert", "Shift+Insert sent to the window 'Editor'."},
        PasteCase{"ListedWindowHiddenWhileAnotherHasItsTitle", PasteTargetKind::ListedWindow,
                  [](FakeDesktop &screen, PasteTarget &target) {
                      // The listed window is hidden but still exists, so the other window with the
                      // same title must not get the text in its place: the outcome is WindowGone,
                      // not Pasted.
                      screen.window(target.window).visible = false;
                      screen.addWindow({.title = "Editor"});
                  },
                  "text", PasteOutcome::WindowGone, "Ctrl+V",
                  "The window 'Editor' could not be found, or it cannot take the text."},
        PasteCase{"ListedWindowGone", PasteTargetKind::ListedWindow, gone, "text", PasteOutcome::WindowGone,
                  "Shift+Insert", "The window 'Editor' could not be found, or it cannot take the text."},
        PasteCase{"ListedWindowNeverTakesTheFocus", PasteTargetKind::ListedWindow,
                  [](FakeDesktop &screen, PasteTarget &target) { screen.window(target.window).takesFocus = false; },
                  "text", PasteOutcome::NotReached, "Ctrl+V",
                  "The window 'Editor' could not be found, or it cannot take the text."},
        PasteCase{"NoKeyCanBeLent", PasteTargetKind::ListedWindow,
                  [](FakeDesktop &screen, PasteTarget &) { screen.keysCanBeSent = false; }, "text",
                  PasteOutcome::NotReached, "Ctrl+V",
                  "The window 'Editor' could not be found, or it cannot take the text."},
        PasteCase{"ListedWindowNeverFetches", PasteTargetKind::ListedWindow,
                  [](FakeDesktop &screen, PasteTarget &) { screen.keysFetchTheClipboard = false; }, "text",
                  PasteOutcome::NotFetched, "Ctrl+V",
                  "Ctrl+V was sent to the window 'Editor', but it did not take the text. The text is on the "
                  "clipboard."},
        PasteCase{"EmptyText", PasteTargetKind::ListedWindow, nullptr, "", PasteOutcome::NothingToPaste, "Ctrl+V",
                  ""},
        PasteCase{"WindowBeforePicker", PasteTargetKind::WindowBeforePicker, nullptr, "text", PasteOutcome::Pasted,
                  "Ctrl+V", ""},
        PasteCase{"NoWindowBeforePicker", PasteTargetKind::WindowBeforePicker,
                  [](FakeDesktop &, PasteTarget &target) { target.window = 0; }, "text", PasteOutcome::WindowGone,
                  "Shift+Insert", "The window you came from is gone. The text of 'Letters \u2013 Thanks' is on the "
                                  "clipboard."},
        PasteCase{"WindowBeforePickerHiddenMeanwhile", PasteTargetKind::WindowBeforePicker,
                  [](FakeDesktop &screen, PasteTarget &target) { screen.window(target.window).visible = false; },
                  "text", PasteOutcome::WindowGone, "Ctrl+V",
                  "The window you came from is gone. The text of 'Letters \u2013 Thanks' is on the clipboard."},
        PasteCase{"WindowBeforePickerNeverFetches", PasteTargetKind::WindowBeforePicker,
                  [](FakeDesktop &screen, PasteTarget &) { screen.keysFetchTheClipboard = false; }, "text",
                  PasteOutcome::NotFetched, "Ctrl+V",
                  "Ctrl+V was sent to the window 'Editor', but it did not take the text. The text is on the "
                  "clipboard."},
        PasteCase{"KeyboardRefused", PasteTargetKind::LentKeyboard,
                  [](FakeDesktop &, PasteTarget &target) {
                      // Static, because the target keeps only a pointer and the paste uses it
                      // after this lambda has returned.
                      static ScriptedKeyboard refusing(RemoteKeyboard::Readiness::Refused);
                      // The target still holds the Tk window, yet the expected key is the default
                      // one: the window's class does not choose the key for a lent keyboard.
                      target.keyboard = &refusing;
                  },
                  "text", PasteOutcome::KeyboardRefused, "Shift+Insert",
                  "The desktop did not let Quorvel type the paste key, so it will not ask again until Quorvel "
                  "starts anew. The text of 'Letters \u2013 Thanks' is on the clipboard: press the paste key "
                  "(Ctrl+V; Ctrl+Shift+V in a terminal) where it belongs."},
        PasteCase{"KeyboardWithoutAnswer", PasteTargetKind::LentKeyboard,
                  [](FakeDesktop &, PasteTarget &target) {
                      // Silence is told apart from a refusal: only the message for a refusal says
                      // that Quorvel will not ask again until it is restarted.
                      static ScriptedKeyboard silent(RemoteKeyboard::Readiness::NoAnswer);
                      target.keyboard = &silent;
                  },
                  "text", PasteOutcome::KeyboardNoAnswer, "Shift+Insert",
                  "The desktop did not answer Quorvel's request to type the paste key. The text of "
                  "'Letters \u2013 Thanks' is on the clipboard."}),
    [](const ::testing::TestParamInfo<PasteCase> &info) { return std::string(info.param.name); });

} // namespace
