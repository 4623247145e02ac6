#include "SwayTree.h"
#include "WaylandTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/SentTemplate.h"
#include "support/TestFolder.h"
#include "support/WindowControls.h"
#include "main_window/MainWindow.h"

#include "platform/EventPause.h"
#include "platform/wayland/WaylandSession.h"
#include "support/DesktopTools.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

// The window list and the paste into native Wayland programs (a Qt text
// field and the foot terminal) on the headless sway of the test run, with
// the program itself a native Wayland client.

namespace {

const QByteArray LanguageFile = "[Messages]\r\n"
                                "12=The window '%s' cannot take the template.\r\n"
                                "13=Choose a window from the list first.\r\n";

const QString OwnTitle = QStringLiteral("Quorvel - Wayland test");

// A terminal hands a pasted line break on as the Enter key's carriage return.
QString asTerminalReceivesIt(QString text, WaylandTarget::Kind kind)
{
    return kind == WaylandTarget::Kind::Foot ? text.replace(QLatin1Char('\n'), QLatin1Char('\r')) : text;
}

class WaylandPaste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            << "the Wayland tests run as native Wayland clients (scripts/with-sway)";
        form = std::make_unique<MainWindow>();
        form->useSettings({{}, folder.write(QStringLiteral("quorvel.lng"), LanguageFile), QStringLiteral("Template/")});
        form->setWindowTitle(OwnTitle);
        form->show();
        // The windows of the test before close as its process ends, and the
        // compositor moves the focus as each goes: a test starts once they
        // are gone.
        const bool alone = waitUntil(
            [this] {
                ui(form).templatesPage()->fillWindowList();
                return listed().isEmpty();
            },
            5000);
        ASSERT_TRUE(alone) << "still listed: " << listed().join(" | ").toStdString();
    }

    void TearDown() override { form.reset(); }

    std::string boxesSeen() const
    {
        std::string seen;
        for (const ScriptedDialogs::Box &box : boxes.boxes)
            seen += "\nbox: " + box.text.toStdString();
        return seen;
    }

    QStringList listed() const
    {
        QStringList titles;
        for (int i = 0; i < ui(form).windowList()->count(); ++i)
            titles.append(ui(form).windowList()->itemText(i));
        return titles;
    }

    void choose(const QString &title)
    {
        ui(form).templatesPage()->fillWindowList();
        const int index = ui(form).windowList()->findText(title);
        ASSERT_GE(index, 0) << "not listed: " << title.toStdString() << " in " << listed().join(" | ").toStdString();
        ui(form).windowList()->setCurrentIndex(index);
    }

    void send(const QString &text)
    {
        selectSentTemplate(*form, folder, text);
        ASSERT_TRUE(waitUntilTheLastPasteIsOver());
        ui(form).pasteButton()->click();
    }

    TestFolder folder;
    ScriptedDialogs boxes;
    std::unique_ptr<MainWindow> form;
};

TEST_F(WaylandPaste, ListsTheNativeProgramsButNotItsOwnWindow)
{
    WaylandTarget qt(folder, WaylandTarget::Kind::Qt, QStringLiteral("Qt target"));
    WaylandTarget foot(folder, WaylandTarget::Kind::Foot, QStringLiteral("Foot target – Grüße"));

    ui(form).templatesPage()->fillWindowList();

    const QStringList titles = listed();
    EXPECT_TRUE(titles.contains(qt.title())) << titles.join(" | ").toStdString();
    EXPECT_TRUE(titles.contains(foot.title())) << titles.join(" | ").toStdString();
    EXPECT_FALSE(titles.contains(OwnTitle)) << titles.join(" | ").toStdString();
}

class WaylandPasteInto : public WaylandPaste, public ::testing::WithParamInterface<WaylandTarget::Kind> {};

TEST_P(WaylandPasteInto, EverySendLandsInTheChosenWindowAndNeverInTheOneActiveBefore)
{
    WaylandTarget target(folder, GetParam(), QStringLiteral("Paste target"));
    WaylandTarget decoy(folder, WaylandTarget::Kind::Qt, QStringLiteral("Decoy window"));
    choose(target.title());

    QString expected;
    for (int i = 1; i <= 20; ++i) {
        decoy.activate();
        const QString text = QStringLiteral("<%1 line one\nline two>").arg(i);
        send(text);
        expected += asTerminalReceivesIt(text, GetParam());
        ASSERT_EQ(target.waitFor(expected).toStdString(), expected.toStdString()) << "send " << i << boxesSeen();
    }
    EXPECT_EQ(decoy.received(), QString());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// Another program's clipboard and primary selection, over a connection of
// its own that serves them from this test's event loop.
class OtherClient {
public:
    OtherClient()
    {
        std::string reason;
        m_session = wayland::Session::open(reason);
        EXPECT_TRUE(m_session) << reason;
        if (!m_session)
            return;
        m_incoming = std::make_unique<QSocketNotifier>(m_session->fd(), QSocketNotifier::Read);
        QObject::connect(m_incoming.get(), &QSocketNotifier::activated, [this] { m_session->dispatch(); });
    }

    void offer(wayland::Selection which, const std::string &text)
    {
        m_session->offer(which, text);
        m_session->roundtrip();
    }

    void offer(wayland::Selection which, const wayland::SelectionFormats &formats)
    {
        m_session->offer(which, formats);
        m_session->roundtrip();
    }

    // Every mime type the selection holds, with its bytes, as another
    // program reads them; empty while this client's own offer is the
    // selection.
    wayland::SelectionFormats readAll(wayland::Selection which)
    {
        m_session->dispatch();
        wayland::SelectionFormats formats;
        for (const std::string &type : m_session->foreignTypes(which)) {
            formats.emplace_back(
                type, m_session->readForeign(which, type, std::chrono::milliseconds(500), handleEventsDuring).value_or(""));
        }
        std::sort(formats.begin(), formats.end());
        return formats;
    }

    // What the selection holds as another program reads it; empty while
    // this client's own offer is the selection.
    std::string read(wayland::Selection which)
    {
        m_session->dispatch();
        return m_session->readForeignText(which, std::chrono::milliseconds(500), handleEventsDuring).value_or("");
    }

    bool holdsOffer(wayland::Selection which)
    {
        m_session->dispatch();
        return m_session->holdsOffer(which);
    }

private:
    std::unique_ptr<wayland::Session> m_session;
    std::unique_ptr<QSocketNotifier> m_incoming;
};

TEST_P(WaylandPasteInto, TheSelectionsGetBackWhatAnotherProgramHeldBefore)
{
    WaylandTarget target(folder, GetParam(), QStringLiteral("Paste target"));
    OtherClient other;
    other.offer(wayland::Selection::Clipboard, "earlier clipboard");
    other.offer(wayland::Selection::Primary, "earlier primary");
    choose(target.title());

    send(QStringLiteral("the template"));

    EXPECT_EQ(target.waitFor(QStringLiteral("the template")), QStringLiteral("the template"));
    // The program offers the text until the target has it, then gives back
    // the other program's texts as its own offers.
    EXPECT_FALSE(other.holdsOffer(wayland::Selection::Clipboard));
    EXPECT_TRUE(waitUntil([&] { return other.read(wayland::Selection::Clipboard) == "earlier clipboard"; }, 3000))
        << other.read(wayland::Selection::Clipboard);
    EXPECT_EQ(other.read(wayland::Selection::Primary), "earlier primary");
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxesSeen();
}

// An image comes back in every mime type it was offered in, with the same
// bytes, and so does the primary selection's HTML.
TEST_P(WaylandPasteInto, TheSelectionsGetBackAnImageInEveryFormat)
{
    WaylandTarget target(folder, GetParam(), QStringLiteral("Paste target"));
    // The other client writes on this test's thread while the program reads
    // there too, so the image fits into a pipe's buffer.
    std::string image("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; image.size() < 60000; ++i)
        image.push_back(static_cast<char>((i * 7919) >> 3));
    wayland::SelectionFormats clipboard = {{"image/bmp", image.substr(0, 5000)}, {"image/png", image}};
    wayland::SelectionFormats primary = {{"text/html", "<b>primary</b>"}};
    OtherClient other;
    other.offer(wayland::Selection::Clipboard, clipboard);
    other.offer(wayland::Selection::Primary, primary);
    choose(target.title());

    send(QStringLiteral("the template"));

    EXPECT_EQ(target.waitFor(QStringLiteral("the template")), QStringLiteral("the template"));
    EXPECT_TRUE(waitUntil([&] { return other.readAll(wayland::Selection::Clipboard) == clipboard; }, 3000));
    EXPECT_EQ(other.readAll(wayland::Selection::Primary), primary);
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxesSeen();
}

INSTANTIATE_TEST_SUITE_P(Targets, WaylandPasteInto, ::testing::Values(WaylandTarget::Kind::Qt, WaylandTarget::Kind::Foot),
                         [](const auto &info) { return info.param == WaylandTarget::Kind::Qt ? "Qt" : "Foot"; });

// The keys come with a keymap of their own, so the user's layout changes
// nothing: a German one swaps Y and Z, a Russian-only one has no Latin
// letter at all.
class WaylandPasteUnderLayout : public WaylandPaste, public ::testing::WithParamInterface<const char *> {};

// The compositor's keyboard layout for as long as it lives.
class Layout {
public:
    explicit Layout(const char *name) { set(QString::fromLatin1(name)); }
    ~Layout() { set(QStringLiteral("us")); }
    Layout(const Layout &) = delete;
    Layout &operator=(const Layout &) = delete;

private:
    static void set(const QString &name) { swaymsg({QStringLiteral("input type:keyboard xkb_layout ") + name}); }
};

TEST_P(WaylandPasteUnderLayout, LandsInBothKindsOfProgram)
{
    // sway gives the new layout to every keyboard it knows, the program's
    // virtual one among them.
    ui(form).templatesPage()->fillWindowList();
    const Layout layout(GetParam());
    WaylandTarget qt(folder, WaylandTarget::Kind::Qt, QStringLiteral("Qt target"));
    WaylandTarget foot(folder, WaylandTarget::Kind::Foot, QStringLiteral("Foot target"));

    for (const WaylandTarget *target : {&qt, &foot}) {
        choose(target->title());
        send(QStringLiteral("yz Привет"));
        EXPECT_EQ(target->waitFor(QStringLiteral("yz Привет")).toStdString(), "yz Привет")
            << target->title().toStdString() << boxesSeen();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, WaylandPasteUnderLayout, ::testing::Values("de", "ru"));

} // namespace
