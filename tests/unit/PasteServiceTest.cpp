#include "support/FakeDesktop.h"
#include "support/TestFolder.h"
#include "language/Messages.h"
#include "paste/PasteMessages.h"
#include "paste/PasteService.h"
#include "platform/RemoteKeyboard.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>

#include <gtest/gtest.h>

// Each way a paste can end, on a scripted desktop: the outcome, the key it
// used, and what the user is told of it.

namespace {

using Window = FakeDesktop::Window;

// A lent keyboard that answers its readiness as scripted.
class ScriptedKeyboard final : public RemoteKeyboard {
public:
    explicit ScriptedKeyboard(Readiness readiness) : m_readiness(readiness) {}
    bool isOffered() override { return true; }
    Readiness prepare() override { return m_readiness; }
    bool sendKey(Qt::Key, bool) override { return true; }

private:
    Readiness m_readiness;
};

struct PasteCase {
    const char *name;
    PasteTargetKind kind;
    // Changes the desktop with its one window "Editor" of class Tk before
    // the paste; the target is that window unless it changes it.
    void (*change)(FakeDesktop &, PasteTarget &);
    const char *text;
    PasteOutcome outcome;
    const char *keyName;
    // What the user is told; empty: nothing.
    const char *message;
};

class PasteServiceOutcome : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteServiceOutcome, EndsAsTheDesktopLetsItAndSaysSo)
{
    const PasteCase &c = GetParam();
    TestFolder folder;
    const QString settings = folder.write(QStringLiteral("quorvel.ini"), "[PasteKeys]\r\nTk=Ctrl+V\r\n");
    FakeDesktop screen;
    PasteTarget target;
    target.kind = c.kind;
    target.window = screen.addWindow({.title = "Editor", .windowClass = "Tk"});
    target.listedTitle = QStringLiteral("Editor");
    target.leave = [] {};
    if (c.change)
        c.change(screen, target);
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    const PasteResult result = PasteService(settings).paste(QString::fromUtf8(c.text), target);

    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.keyName, QString::fromLatin1(c.keyName));
    const PasteOutcomeMessage *said = pasteOutcomeMessage(c.kind, result.outcome);
    // The window list names the window as it listed it.
    const QString title = c.kind == PasteTargetKind::ListedWindow ? target.listedTitle : result.windowTitle;
    const PasteWords words{title, result.keyName, QStringLiteral("Letters \u2013 Thanks")};
    EXPECT_EQ(said ? languageMessageText({}, *said->message, words[said->first], words[said->second]) : QString(),
              QString::fromUtf8(c.message));
    // The clipboard is given back a moment after a paste; the next case
    // must not see that as a fetch of its own text.
    const QDeadlineTimer givenBack(300);
    while (!givenBack.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void gone(FakeDesktop &screen, PasteTarget &)
{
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
                      screen.addWindow({.title = "Editor"});
                  },
                  "text", PasteOutcome::Pasted, "Shift+Insert", "Shift+Insert sent to the window 'Editor'."},
        PasteCase{"ListedWindowHiddenWhileAnotherHasItsTitle", PasteTargetKind::ListedWindow,
                  [](FakeDesktop &screen, PasteTarget &target) {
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
                      static ScriptedKeyboard refusing(RemoteKeyboard::Readiness::Refused);
                      target.keyboard = &refusing;
                  },
                  "text", PasteOutcome::KeyboardRefused, "Shift+Insert",
                  "The desktop did not let Quorvel type the paste key, so it will not ask again until Quorvel "
                  "starts anew. The text of 'Letters \u2013 Thanks' is on the clipboard: press the paste key "
                  "(Ctrl+V; Ctrl+Shift+V in a terminal) where it belongs."},
        PasteCase{"KeyboardWithoutAnswer", PasteTargetKind::LentKeyboard,
                  [](FakeDesktop &, PasteTarget &target) {
                      static ScriptedKeyboard silent(RemoteKeyboard::Readiness::NoAnswer);
                      target.keyboard = &silent;
                  },
                  "text", PasteOutcome::KeyboardNoAnswer, "Shift+Insert",
                  "The desktop did not answer Quorvel's request to type the paste key. The text of "
                  "'Letters \u2013 Thanks' is on the clipboard."}),
    [](const ::testing::TestParamInfo<PasteCase> &info) { return std::string(info.param.name); });

} // namespace
