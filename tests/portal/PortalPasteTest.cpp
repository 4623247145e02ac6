#include "picker/PickerWindow.h"
#include "picker/QuickPicker.h"
#include "platform/EventPause.h"
#include "platform/portal/PortalKeyboard.h"
#include "portal/PortalBus.h"
#include "support/FakeDesktop.h"
#include "support/PickerCatalogue.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sys/stat.h>

// Failures show texts as text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The quick picker pasting through the desktop portal's keyboard, where the
// desktop shows no window list (GNOME, KDE Plasma): the real picker, paste
// and portal client, against a stand-in portal on a private session bus.

namespace {

// The tests compare the picker's status with these texts word for word, with %s replaced by the
// entry's name. Message 49, for one, becomes "No answer; 'Letters – Greeting – greeting.txt' is on
// the clipboard."
const QByteArray LanguageFile = "[Messages]\r\n"
                                "43=Enter copies; then press the paste key.\r\n"
                                "48=No keyboard lent; '%s' is on the clipboard.\r\n"
                                "49=No answer; '%s' is on the clipboard.\r\n"
                                "50=The focus did not go back; '%s' is on the clipboard.\r\n";

const QString Greeting = QStringLiteral("Dear reader,\nyours, Ada Lovelace");
// Differs from every template text, so finding it on the clipboard proves that the paste gave the
// earlier contents back.
const QString HeldBefore = QStringLiteral("held before");
// Shift+Insert as the portal receives it, in X keysyms.
const QStringList ShiftInsert = {QStringLiteral("key 0xffe1 down"), QStringLiteral("key 0xff63 down"),
                                 QStringLiteral("key 0xff63 up"), QStringLiteral("key 0xffe1 up")};
const QString Asked = QStringLiteral("asked the user: allowed");
const QString Restored = QStringLiteral("restored without asking");

// Runs an action when the widget is hidden.
class HideWatch : public QObject {
public:
    // The action runs before the widget itself handles the hide event, and whatever it captures
    // must outlive this object.
    HideWatch(QWidget *widget, std::function<void()> action) : m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_action();
        // False lets the event go on to the widget; true would swallow it.
        return false;
    }

private:
    std::function<void()> m_action;
};

// What the target saw when the paste key came.
struct AtTheKey {
    // Both flags start as true, the failing value, so a test that expects false also fails when no
    // paste key ever came.
    bool pickerShown = true;
    bool aShownWindowOfQuorvelHadTheFocus = true;
    QString clipboard;
};

class PortalPasteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writePickerCatalogue(folder, LanguageFile);
        screen.makeUnavailable(QStringLiteral("no wlroots protocols"));
        // Known contents to start from: clipboardGivenBack waits for exactly this text.
        QGuiApplication::clipboard()->setText(HeldBefore);
    }

    // The portal's last lines find no picker any more.
    void TearDown() override
    {
        // Members are destroyed in reverse order, the picker first, while the bus still lives. The
        // end of the keyboard can still make the portal record a line, and the callback would then
        // use a picker that is gone.
        if (bus)
            bus->onRecorded = nullptr;
    }

    // Starts the portal (with the stand-in's options) and a Quorvel client
    // of it.
    void startPortal(const std::optional<QStringList> &options = QStringList())
    {
        bus = std::make_unique<PortalBus>(options);
        bus->onRecorded = [this](const QString &line) {
            // The target takes the text when it reads the paste key, as a
            // program does.
            if (line == QLatin1String("key 0xff63 down")) {
                // A focus window that is already hidden does not count, because it can no longer
                // take the key in the target's place.
                const QWindow *focus = QGuiApplication::focusWindow();
                atTheKey = {picker.window()->isVisible(), focus && focus->isVisible(),
                            QGuiApplication::clipboard()->text()};
            }
        };
        restartQuorvel();
    }

    // Ends Quorvel's portal client and the portal, for the next case.
    void stopPortal()
    {
        // The desktop holds a plain pointer, so it is cleared before the keyboard goes. The
        // keyboard goes before the bus it is connected to.
        screen.lentKeyboard = nullptr;
        keyboard.reset();
        bus.reset();
    }

    // A new portal client with a bus connection of its own, as a new start
    // of Quorvel has.
    void restartQuorvel()
    {
        screen.lentKeyboard = nullptr;
        // The old client ends before the new one is made, so the two never share the token file.
        // The counter gives each connection its own name: quorvel1, then quorvel2.
        keyboard.reset();
        keyboard = std::make_unique<PortalKeyboard>(bus->connect(QStringLiteral("quorvel%1").arg(++starts)), tokenFile());
        screen.lentKeyboard = keyboard.get();
    }

    // Lies below the folder that stateHome puts into XDG_STATE_HOME.
    QString tokenFile() const { return folder.filePath(QStringLiteral("state/quorvel/remote-desktop-token")); }

    void openAndEnter(const QString &query)
    {
        picker.open();
        // The search edit is looked up only once the picker is open. The tests read the recorded
        // keys right after the Return key click, without waiting.
        QTest::keyClicks(picker.window()->findChild<QLineEdit *>(QStringLiteral("searchEdit")), query);
        QTest::keyClick(picker.window()->findChild<QLineEdit *>(QStringLiteral("searchEdit")), Qt::Key_Return);
    }

    // A paste, and the earlier clipboard back afterwards.
    void pasteAndWaitForTheClipboard(const QString &query)
    {
        openAndEnter(query);
        EXPECT_TRUE(clipboardGivenBack()) << query.toStdString();
    }

    QStringList keys() const { return bus->lines.filter(QStringLiteral("key ")); }
    qsizetype asked() const { return bus->lines.count(Asked); }

    // The earlier clipboard comes back a moment after the target fetched the text.
    bool clipboardGivenBack()
    {
        const QDeadlineTimer deadline(2000);
        // Each round handles events for at most the time left of the 2000 ms. The comparison after
        // the loop decides, so a text that comes back during the last round still counts.
        while (QGuiApplication::clipboard()->text() != HeldBefore && !deadline.hasExpired())
            handleEventsDuring(std::chrono::milliseconds(deadline.remainingTime()));
        return QGuiApplication::clipboard()->text() == HeldBefore;
    }

    // The order of these members matters: stateHome and the picker's settings need the folder, and
    // the keyboard needs the bus, so each is declared after what it uses and destroyed before it.
    TestFolder folder;
    ScopedEnv stateHome{"XDG_STATE_HOME", folder.filePath(QStringLiteral("state")).toLocal8Bit()};
    ScriptedDialogs boxes;
    FakeDesktop screen;
    std::unique_ptr<PortalBus> bus;
    std::unique_ptr<PortalKeyboard> keyboard;
    int starts = 0;
    AtTheKey atTheKey;
    QuickPicker picker{[this] {
        return LoadedSettings{folder.filePath(QStringLiteral("quorvel.ini")), folder.filePath(QStringLiteral("quorvel.lng")),
                             QStringLiteral("Template")};
    }};
};

TEST_F(PortalPasteTest, EnterTypesThePasteKeyOnceThePickerHasClosedWithTheTextOffered)
{
    startPortal();

    openAndEnter(QStringLiteral("lett GREET"));

    EXPECT_FALSE(picker.window()->isVisible());
    EXPECT_EQ(keys(), ShiftInsert);
    EXPECT_FALSE(atTheKey.pickerShown);
    EXPECT_FALSE(atTheKey.aShownWindowOfQuorvelHadTheFocus);
    EXPECT_EQ(atTheKey.clipboard, Greeting);
    EXPECT_TRUE(bus->lines.contains(QStringLiteral("select types=1 persist_mode=2 restore_token=none")));
    EXPECT_TRUE(clipboardGivenBack());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// The first Start asks the user and hands out a token; the second paste uses the same session and
// so records neither Asked nor Restored. After the restart the new client offers the stored token,
// so Restored appears once and the count of Asked stays at 1.
TEST_F(PortalPasteTest, TheUserIsAskedOnceOverTwoPastesAndARestart)
{
    startPortal();
    pasteAndWaitForTheClipboard(QStringLiteral("lett GREET"));
    pasteAndWaitForTheClipboard(QStringLiteral("thanks"));
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(keys(), ShiftInsert + ShiftInsert);

    restartQuorvel();
    // The old client's close reaches the test as a signal through the event loop, so it has to be
    // waited for.
    EXPECT_TRUE(bus->waitFor(QStringLiteral("session closed by the client")));
    pasteAndWaitForTheClipboard(QStringLiteral("header"));

    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(bus->lines.count(Restored), 1);
    EXPECT_TRUE(bus->lines.contains(QStringLiteral("select types=1 persist_mode=2 restore_token=valid")));
    EXPECT_EQ(keys(), ShiftInsert + ShiftInsert + ShiftInsert);
    EXPECT_EQ(atTheKey.clipboard, QStringLiteral("// header"));
}

TEST_F(PortalPasteTest, TheRestoreTokenIsKeptInAFileOfTheUsersAloneAndNowhereElse)
{
    startPortal();
    pasteAndWaitForTheClipboard(QStringLiteral("thanks"));

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(tokenFile()).constData(), &info), 0);
    // The mask 07777 keeps the set-id and sticky bits too, so a stray one of those fails the test
    // as well.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(tokenFile()).absolutePath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(folder.read(QStringLiteral("state/quorvel/remote-desktop-token")), QByteArray("token-1\n"));
    EXPECT_FALSE(folder.read(QStringLiteral("quorvel.ini")).contains("token-"));
}

// Once the main window has the focus, a key would land in Quorvel itself. The picker must come
// back with the reason, leave the greeting on the clipboard for a paste by hand, and send nothing.
TEST_F(PortalPasteTest, NoKeyIsTypedWhileAWindowOfQuorvelKeepsTheFocus)
{
    startPortal();
    // The desktop hands the focus to Quorvel's main window when the picker
    // closes, not to the program the picker was opened over.
    QWidget mainWindow;
    // Declared after mainWindow, so the watch ends before the window its action shows.
    HideWatch pickerClosing(picker.window(), [&mainWindow] { mainWindow.show(); });

    openAndEnter(QStringLiteral("lett GREET"));

    EXPECT_TRUE(picker.window()->isVisible());
    EXPECT_EQ(picker.window()->status(), QStringLiteral("The focus did not go back; 'Letters – Greeting – greeting.txt' is on the clipboard."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Greeting);
    EXPECT_TRUE(keys().isEmpty());
}

TEST_F(PortalPasteTest, WhenTheDesktopLendsNoKeyboardTheTextStaysOnTheClipboardAndThePickerSaysWhy)
{
    const struct {
        const char *portal;
        const char *option;
        const char *status;
        const char *recorded;
        // A refusal holds until Quorvel starts again: the next Enter only
        // copies. A failure is tried again at the next Enter.
        int timesRecordedAfterTheNextEnter;
    } cases[] = {
        {"the user refuses", "--refuse", "No keyboard lent; 'Letters – Greeting – greeting.txt' is on the clipboard.",
         "asked the user: refused", 1},
        {"the portal's Start fails", "--fail-start", "No answer; 'Letters – Greeting – greeting.txt' is on the clipboard.",
         "start failed", 2},
    };
    // Each case gets a new portal and a new client, so a refusal remembered in one cannot reach
    // the next.
    for (const auto &portal : cases) {
        SCOPED_TRACE(portal.portal);
        startPortal(QStringList{QString::fromUtf8(portal.option)});

        openAndEnter(QStringLiteral("lett GREET"));

        EXPECT_TRUE(picker.window()->isVisible());
        EXPECT_EQ(picker.window()->status(), QString::fromUtf8(portal.status));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), Greeting);
        // The picker stayed open to show its message, so it is closed before it is opened again.
        picker.cancel();

        openAndEnter(QStringLiteral("thanks"));

        // With --refuse the second Enter leaves the count at 1, as the client does not ask again;
        // with --fail-start it calls Start anew, which makes 2.
        EXPECT_EQ(bus->lines.count(QString::fromUtf8(portal.recorded)), portal.timesRecordedAfterTheNextEnter);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Thank you!"));
        EXPECT_TRUE(keys().isEmpty());
        // Neither case gets as far as a token, so no file may appear.
        EXPECT_FALSE(QFileInfo::exists(tokenFile()));
        picker.cancel();
        stopPortal();
    }
}

// Device types are bits: 6 is pointer (2) plus touchscreen (4), without the keyboard's 1. The
// picker has to know this as soon as it opens, since its hint already says that Enter only copies.
// The empty list of lines shows that no devices were selected and no session was started.
TEST_F(PortalPasteTest, WithoutAPortalKeyboardThePickerCopiesAsBefore)
{
    const struct {
        const char *desktop;
        std::optional<QStringList> standIn;
    } cases[] = {
        {"a portal lending pointer and touchscreen only", QStringList{QStringLiteral("--device-types"), QStringLiteral("6")}},
        {"no portal at all", std::nullopt},
    };
    for (const auto &desktop : cases) {
        SCOPED_TRACE(desktop.desktop);
        startPortal(desktop.standIn);
        picker.open();
        EXPECT_EQ(picker.window()->status(), QStringLiteral("Enter copies; then press the paste key."));

        openAndEnter(QStringLiteral("thanks"));

        EXPECT_FALSE(picker.window()->isVisible());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Thank you!"));
        EXPECT_TRUE(bus->lines.isEmpty());
        stopPortal();
    }
}

// The portal ends the session but still knows the token it handed out. The client is expected to
// start a new session by itself, before the next paste, which is why the test waits for Restored
// first.
TEST_F(PortalPasteTest, ASessionThePortalClosedIsStartedAgainWithoutAsking)
{
    startPortal();
    pasteAndWaitForTheClipboard(QStringLiteral("lett GREET"));

    bus->closeSessions();
    EXPECT_TRUE(bus->waitFor(Restored));
    pasteAndWaitForTheClipboard(QStringLiteral("thanks"));

    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(keys(), ShiftInsert + ShiftInsert);
    EXPECT_EQ(atTheKey.clipboard, QStringLiteral("Thank you!"));
}

} // namespace
