#include "support/DesktopTools.h"
#include "FocusIntruder.h"
#include "TkWindow.h"
#include "support/WindowControls.h"
#include "../ui/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/SentTemplate.h"
#include "support/TestFolder.h"
#include "main_window/MainWindow.h"
#include "paste/WindowPaste.h"
#include "platform/Services.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <tuple>

// Pasting into real windows of another program: Tk windows on the X server
// of the test run, each writing what its text field holds to a file.

namespace {

const QByteArray LanguageFile = "[Messages]\r\n"
                                "12=The window '%s' cannot take the template.\r\n"
                                "13=Choose a window from the list first.\r\n";

// Notes whether the widget was painted while a flag was set.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget *widget, const bool &flag) : m_flag(flag) { widget->installEventFilter(this); }

    bool paintedWhile = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_flag)
            paintedWhile = true;
        return false;
    }

private:
    const bool &m_flag;
};

// The bytes xclip reads from the selection in the target, as another
// program reads them; this program's events go on meanwhile, so that it
// can serve a selection it owns.
QByteArray readSelection(const char *selection, const QByteArray &target)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-o", "-selection", selection, "-t", QString::fromLatin1(target)});
    waitUntil([&] { return xclip.state() == QProcess::NotRunning; }, 5000);
    return xclip.readAllStandardOutput();
}

// Every target the selection offers, but those of the selection protocol
// itself, with its bytes.
std::map<QByteArray, QByteArray> offeredTargets(const char *selection)
{
    static const QByteArrayList protocolTargets = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS"};
    std::map<QByteArray, QByteArray> offered;
    for (const QByteArray &target : readSelection(selection, "TARGETS").split('\n')) {
        if (!target.isEmpty() && !protocolTargets.contains(target))
            offered[target] = readSelection(selection, target);
    }
    return offered;
}

// Another program that owns a selection with data in several formats.
class SelectionOwner {
public:
    SelectionOwner(const TestFolder &folder, const char *selection, const QList<std::pair<QString, QByteArray>> &formats)
    {
        QStringList arguments{QString::fromLatin1(selection)};
        for (const auto &[format, data] : formats) {
            const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(selection)).arg(arguments.size());
            arguments << format << folder.write(name, data);
        }
        m_process.start(QStringLiteral(QUORVEL_SELECTION_OWNER), arguments);
        m_process.waitForReadyRead(5000);
    }
    ~SelectionOwner()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    SelectionOwner(const SelectionOwner &) = delete;
    SelectionOwner &operator=(const SelectionOwner &) = delete;

    bool owns() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

class PasteIntoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qgetenv("DISPLAY").isEmpty()) << "desktop tests run on an X server";
        form = std::make_unique<MainWindow>();
        form->useSettings({{}, folder.write(QStringLiteral("quorvel.lng"), LanguageFile), QStringLiteral("Template/")});
        form->setWindowTitle(QStringLiteral("Quorvel - paste test"));
        form->show();
    }

    void TearDown() override { form.reset(); }

    // Refills the window list and chooses the entry with the title.
    void choose(const QString &title)
    {
        ui(form).templatesPage()->fillWindowList();
        const int index = ui(form).windowList()->findText(title);
        ASSERT_GE(index, 0) << "not listed: " << title.toStdString();
        ui(form).windowList()->setCurrentIndex(index);
    }

    // Refills the window list and chooses the entry of the window (an id as
    // xdotool gives it).
    void chooseWindow(const QString &id)
    {
        ui(form).templatesPage()->fillWindowList();
        const int index = ui(form).windowList()->findData(QVariant::fromValue(id.toULongLong()));
        ASSERT_GE(index, 0) << "not listed: " << id.toStdString();
        ui(form).windowList()->setCurrentIndex(index);
    }

    void selectTemplate(const QString &text) { selectSentTemplate(*form, folder, text); }

    void send(const QString &text)
    {
        selectTemplate(text);
        ASSERT_TRUE(waitUntilTheLastPasteIsOver());
        ui(form).pasteButton()->click();
    }

    QStringList listed() const
    {
        QStringList titles;
        for (int i = 0; i < ui(form).windowList()->count(); ++i)
            titles.append(ui(form).windowList()->itemText(i));
        return titles;
    }

    // Lets go of both selections, as if this program had owned them and
    // ended: no program holds them.
    static void letGoOfTheSelections()
    {
        for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            QGuiApplication::clipboard()->setText(QStringLiteral("ours"), mode);
            QGuiApplication::clipboard()->clear(mode);
        }
    }

    // The user comes back to Quorvel, whose events then carry the time at
    // which it may take the selections from the program that took them last.
    void comeBack()
    {
        xdotool({"windowactivate", "--sync", QString::number(form->winId())});
        xdotool({"key", "shift"});
        waitUntil([] { return false; }, 100);
    }

    TestFolder folder;
    ScriptedDialogs boxes;
    std::unique_ptr<MainWindow> form;
};

TEST_F(PasteIntoWindow, ListsTheWindowsOfOtherProgramsButNotItsOwn)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    TkWindow umlauts(folder, QStringLiteral("Grüße aus Köln"), QStringLiteral("umlauts"));
    // Without _NET_WM_NAME the title comes from WM_NAME, where Tk puts
    // UTF-8 bytes under the type of a Latin-1 text.
    run(QStringLiteral("xprop"), {"-id", umlauts.id(), "-remove", "_NET_WM_NAME"});

    ui(form).templatesPage()->fillWindowList();

    const QStringList titles = listed();
    EXPECT_TRUE(titles.contains(QStringLiteral("Paste target"))) << titles.join(" | ").toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Grüße aus Köln"))) << titles.join(" | ").toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("Quorvel - paste test"))) << titles.join(" | ").toStdString();
    EXPECT_EQ(ui(form).windowList()->currentIndex(), 0);
}

TEST_F(PasteIntoWindow, EverySendLandsInTheTargetAndNeverInTheWindowActiveBefore)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    TkWindow decoy(folder, QStringLiteral("Decoy window"), QStringLiteral("decoy"));
    const QString decoyId = decoy.id();
    choose(QStringLiteral("Paste target"));

    QString expected;
    for (int i = 1; i <= 20; ++i) {
        xdotool({"windowactivate", "--sync", decoyId});
        const QString text = QStringLiteral("<%1 line one\nline two>").arg(i);
        send(text);
        expected += text;
        ASSERT_EQ(target.waitFor(expected), expected) << "send " << i;
    }
    EXPECT_EQ(decoy.received(), QString());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(PasteIntoWindow, AMinimizedTargetIsRestoredAndReceives)
{
    TkWindow target(folder, QStringLiteral("Minimized target"), QStringLiteral("target"));
    xdotool({"windowminimize", "--sync", target.id()});
    choose(QStringLiteral("Minimized target"));

    send(QStringLiteral("after restore"));

    EXPECT_EQ(target.waitFor(QStringLiteral("after restore")), QStringLiteral("after restore"));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(PasteIntoWindow, OfTwoWindowsWithTheSameTitleTheChosenOneReceives)
{
    TkWindow first(folder, QStringLiteral("Twin"), QStringLiteral("first"));
    const QString firstId = first.id();
    TkWindow second(folder, QStringLiteral("Twin"), QStringLiteral("second"));
    const QString secondId = second.id({firstId});
    TkWindow decoy(folder, QStringLiteral("Decoy window"), QStringLiteral("decoy"));

    // Whichever of the two is the upper one.
    xdotool({"windowactivate", "--sync", firstId});
    xdotool({"windowactivate", "--sync", decoy.id()});
    chooseWindow(secondId);
    EXPECT_EQ(listed().count(QStringLiteral("Twin")), 2);
    send(QStringLiteral("to the second"));
    EXPECT_EQ(second.waitFor(QStringLiteral("to the second")), QStringLiteral("to the second"));

    xdotool({"windowactivate", "--sync", secondId});
    xdotool({"windowactivate", "--sync", decoy.id()});
    chooseWindow(firstId);
    send(QStringLiteral("to the first"));
    EXPECT_EQ(first.waitFor(QStringLiteral("to the first")), QStringLiteral("to the first"));

    EXPECT_EQ(second.received(), QStringLiteral("to the second"));
    EXPECT_EQ(decoy.received(), QString());
}

TEST_F(PasteIntoWindow, AShiftHeldByTheUserDoesNotSpoilThePasteAndIsHeldAgainAfterIt)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    choose(QStringLiteral("Paste target"));

    xdotool({"keydown", "shift"});
    send(QStringLiteral("pasted"));
    const QString afterPaste = target.waitFor(QStringLiteral("pasted"));
    // The Shift is down again: a typed a arrives as A.
    xdotool({"key", "a"});
    const QString afterKey = target.waitFor(QStringLiteral("pastedA"));
    xdotool({"keyup", "shift"});

    EXPECT_EQ(afterPaste, QStringLiteral("pasted"));
    EXPECT_EQ(afterKey, QStringLiteral("pastedA"));
}

TEST_F(PasteIntoWindow, AWindowWithALongTitleIsListedCutAndReceives)
{
    const QString title = QStringLiteral("Long title ") + QString(289, QLatin1Char('x'));
    ASSERT_EQ(title.size(), 300);
    TkWindow target(folder, title, QStringLiteral("target"));

    choose(title.left(254));
    EXPECT_FALSE(listed().contains(title));
    send(QStringLiteral("arrives"));

    EXPECT_EQ(target.waitFor(QStringLiteral("arrives")), QStringLiteral("arrives"));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(PasteIntoWindow, AnEmptyTemplateNeverPastesWhatTheClipboardHeldBefore)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    choose(QStringLiteral("Paste target"));

    send(QString());
    send(QStringLiteral("next"));

    EXPECT_EQ(target.waitFor(QStringLiteral("next")), QStringLiteral("next"));
}

// Both selections hold again what another program put there before the
// paste, or nothing when they held nothing.
TEST_F(PasteIntoWindow, AfterThePasteBothSelectionsHoldWhatTheyHeldBefore)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    choose(QStringLiteral("Paste target"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    const struct {
        const char *name;
        QString clipboardBefore;
        QString primaryBefore;
    } cases[] = {
        {"held by another program", QStringLiteral("clip before"), QStringLiteral("primary before")},
        {"empty", QString(), QString()},
    };
    QString expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[mode, text, name] : {std::tuple{QClipboard::Clipboard, c.clipboardBefore, "clipboard"},
                                               std::tuple{QClipboard::Selection, c.primaryBefore, "primary"}}) {
            // Owned by this program and then let go: no program holds it.
            clipboard->setText(QStringLiteral("ours"), mode);
            clipboard->clear(mode);
            if (!text.isEmpty()) {
                runTool(QStringLiteral("sh"), {"-c", QStringLiteral("printf '%1' | xclip -i -selection %2 >/dev/null 2>&1")
                                                         .arg(text, QString::fromLatin1(name))});
            }
            ASSERT_TRUE(waitUntil([&] { return clipboard->text(mode) == text; }, 3000)) << name;
        }
        // The user comes back to Quorvel, whose events then carry the time at
        // which it may take the selections from the program that took them
        // last.
        xdotool({"windowactivate", "--sync", QString::number(form->winId())});
        xdotool({"key", "shift"});
        waitUntil([] { return false; }, 100);

        send(QStringLiteral("<%1>").arg(QString::fromLatin1(c.name)));
        expected += QStringLiteral("<%1>").arg(QString::fromLatin1(c.name));
        ASSERT_EQ(target.waitFor(expected), expected);

        EXPECT_TRUE(waitUntil([&] { return clipboard->text() == c.clipboardBefore; }, 3000)) << clipboard->text().toStdString();
        EXPECT_TRUE(waitUntil([&] { return clipboard->text(QClipboard::Selection) == c.primaryBefore; }, 3000))
            << clipboard->text(QClipboard::Selection).toStdString();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// What another program offered on the selections before the paste comes back
// in every target with the same bytes, whatever it is: an image of a
// megabyte (handed over in pieces), HTML alone, text in several targets.
TEST_F(PasteIntoWindow, AfterThePasteBothSelectionsOfferEveryTargetTheyOfferedBefore)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    choose(QStringLiteral("Paste target"));
    QByteArray image("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; image.size() < 1024 * 1024; ++i)
        image.append(static_cast<char>((unsigned(i) * 7919U) >> 3));
    using Formats = QList<std::pair<QString, QByteArray>>;
    const struct {
        const char *name;
        Formats clipboard;
        Formats primary;
    } cases[] = {
        {"an image", {{QStringLiteral("image/png"), image}}, {}},
        {"only HTML", {{QStringLiteral("text/html"), "<p>only <b>HTML</b></p>"}}, {}},
        {"text in several targets",
         {{QStringLiteral("text/plain"), "several \xc3\xa4"},
          {QStringLiteral("application/x-quorvel-test"), QByteArray("own\0bytes", 9)}},
         {}},
        {"primary too", {{QStringLiteral("text/html"), "<i>clipboard</i>"}},
         {{QStringLiteral("text/plain"), "primary \xc3\xb6"}, {QStringLiteral("image/png"), image.left(4096)}}},
    };
    QString expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        letGoOfTheSelections();
        SelectionOwner clipboardOwner(folder, "clipboard", c.clipboard);
        std::unique_ptr<SelectionOwner> primaryOwner;
        if (!c.primary.isEmpty())
            primaryOwner = std::make_unique<SelectionOwner>(folder, "primary", c.primary);
        ASSERT_TRUE(clipboardOwner.owns());
        const std::map<QByteArray, QByteArray> clipboardBefore = offeredTargets("clipboard");
        const std::map<QByteArray, QByteArray> primaryBefore = offeredTargets("primary");
        for (const auto &[format, data] : c.clipboard)
            ASSERT_EQ(clipboardBefore.count(format.toLatin1()), 1u) << format.toStdString();
        ASSERT_EQ(primaryBefore.empty(), c.primary.isEmpty());
        comeBack();

        send(QStringLiteral("<%1>").arg(QString::fromLatin1(c.name)));
        expected += QStringLiteral("<%1>").arg(QString::fromLatin1(c.name));
        ASSERT_EQ(target.waitFor(expected), expected);

        EXPECT_TRUE(waitUntil([&] { return offeredTargets("clipboard") == clipboardBefore; }, 3000));
        EXPECT_TRUE(waitUntil([&] { return offeredTargets("primary") == primaryBefore; }, 3000));
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// A quick double click on the Window button makes one paste: the second
// click, while the first paste runs or before it gave the selections back,
// is refused, and the clipboard holds what it held before.
TEST_F(PasteIntoWindow, ADoubleClickOnWindowPastesOnceAndGivesTheClipboardBack)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    choose(QStringLiteral("Paste target"));
    letGoOfTheSelections();
    SelectionOwner clipboardOwner(folder, "clipboard", {{QStringLiteral("text/plain"), "clip before"}});
    SelectionOwner primaryOwner(folder, "primary", {{QStringLiteral("text/plain"), "primary before"}});
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(waitUntil([&] { return clipboard->text() == QStringLiteral("clip before"); }, 3000));
    comeBack();
    selectTemplate(QStringLiteral("once"));

    QTimer::singleShot(120, form.get(), [&] { ui(form).pasteButton()->click(); });
    ui(form).pasteButton()->click();

    ASSERT_EQ(target.waitFor(QStringLiteral("once")), QStringLiteral("once"));
    EXPECT_EQ(target.waitFor(QStringLiteral("onceonce")), QStringLiteral("once"));
    EXPECT_TRUE(waitUntil([&] { return clipboard->text() == QStringLiteral("clip before"); }, 3000))
        << clipboard->text().toStdString();
    EXPECT_TRUE(waitUntil([&] { return clipboard->text(QClipboard::Selection) == QStringLiteral("primary before"); },
                          3000))
        << clipboard->text(QClipboard::Selection).toStdString();
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// The settings file names the key for a window class: Tk pastes with
// Ctrl+V, and a key it does not paste with is sent, but the text is never
// fetched, which the program reports.
TEST_F(PasteIntoWindow, TheSettingsFilesPasteKeyForTheWindowClassIsSent)
{
    const struct {
        const char *name;
        QByteArray settings;
        const char *received;
        const char *status;
        const char *message;
    } cases[] = {
        {"Ctrl+V for Tk", "[PasteKeys]\r\nTk=Ctrl+V\r\n", "pasted", "Ctrl+V sent to the window 'Paste target'.", ""},
        {"a key that does not paste", "[PasteKeys]\r\nTk=Ctrl+B\r\n", "", "",
         "Ctrl+B was sent to the window 'Paste target', but it did not take the text. The text is on the clipboard."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TkWindow target(folder, QStringLiteral("Paste target"), QString::fromLatin1(c.name).replace(' ', '_'));
        form->useSettings({folder.write(QStringLiteral("quorvel.ini"), c.settings),
                           folder.filePath(QStringLiteral("quorvel.lng")), QStringLiteral("Template/")});
        choose(QStringLiteral("Paste target"));
        form->statusBar()->clearMessage();
        boxes.boxes.clear();

        send(QStringLiteral("pasted"));

        EXPECT_EQ(target.waitFor(QString::fromLatin1(c.received)), QString::fromLatin1(c.received));
        EXPECT_EQ(form->statusBar()->currentMessage(), QString::fromLatin1(c.status));
        EXPECT_EQ(boxes.boxes.isEmpty() ? QString() : boxes.boxes.front().text, QString::fromLatin1(c.message));
    }
}

// A window that takes the focus a moment after the target got it must not
// receive the keys: each paste lands in the target or reports that it could
// not.
TEST_F(PasteIntoWindow, AWindowGrabbingTheFocusJustAfterTheTargetNeverReceivesThePaste)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    const WindowHandle window = target.id().toULongLong();
    FocusIntruder intruder(window);
    ASSERT_TRUE(intruder.isUp());

    QString expected;
    for (int delayMs : {0, 1, 2, 5}) {
        int landed = 0;
        for (int round = 1; round <= 50; ++round) {
            // The target gets the focus anew in every round.
            xdotool({"windowfocus", "--sync", intruder.id()});
            intruder.arm(delayMs);
            const QString text = QStringLiteral("<%1 ms, %2>").arg(delayMs).arg(round);
            const PasteOutcome outcome = pasteIntoWindow(desktop().describeWindow(window), text, defaultPasteKey());
            if (outcome == PasteOutcome::Pasted) {
                expected += text;
                ++landed;
            }
            ASSERT_NE(outcome, PasteOutcome::WindowGone);
            ASSERT_EQ(target.waitFor(expected), expected) << delayMs << " ms, round " << round;
            ASSERT_EQ(intruder.keysReceived(), 0) << delayMs << " ms, round " << round;
        }
        std::cout << delayMs << " ms: " << landed << " of 50 landed, the others reported\n";
    }
    EXPECT_GT(intruder.steals(), 0);
}

TEST_F(PasteIntoWindow, WhileASendWaitsForTheFocusTheProgramRunsOnAndASecondClickDoesNothing)
{
    // With its frame unmapped by another program, the window stays listed in
    // its normal state, but an unmapped window can never hold the focus:
    // neither openbox nor a direct request gives it, and the send waits its
    // full time.
    TkWindow target(folder, QStringLiteral("Unreachable"), QStringLiteral("target"));
    xdotool({"windowunmap", "--sync", target.frame()});
    choose(QStringLiteral("Unreachable"));
    selectTemplate(QStringLiteral("never arrives"));
    auto *sendButton = form->findChild<QPushButton *>(QStringLiteral("pasteButton"));
    ASSERT_NE(sendButton, nullptr);

    bool sending = false;
    bool timerFiredWhileSending = false;
    PaintWatch paints(form.get(), sending);
    QTimer::singleShot(100, form.get(), [&] {
        timerFiredWhileSending = sending;
        form->update();
        sendButton->click();
    });
    sending = true;
    sendButton->click();
    sending = false;

    EXPECT_TRUE(timerFiredWhileSending);
    EXPECT_TRUE(paints.paintedWhile);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.front().text, QStringLiteral("The window 'Unreachable' cannot take the template."));
    EXPECT_EQ(target.received(), QString());
}

// The keys are found by their symbols, wherever a layout puts them.
class PasteWithLayout : public PasteIntoWindow, public ::testing::WithParamInterface<QStringList> {
protected:
    void TearDown() override
    {
        run(QStringLiteral("setxkbmap"), {"us"});
        PasteIntoWindow::TearDown();
    }
};

TEST_P(PasteWithLayout, PastesIntoTheTarget)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    choose(QStringLiteral("Paste target"));
    // The layout changes after the first paste, while the program runs.
    send(QStringLiteral("first "));
    ASSERT_EQ(target.waitFor(QStringLiteral("first ")), QStringLiteral("first "));

    run(QStringLiteral("setxkbmap"), GetParam());
    send(QStringLiteral("second"));

    EXPECT_EQ(target.waitFor(QStringLiteral("first second")), QStringLiteral("first second"));
}

// A layout without a "V" key (a Russian-only one) lends the stroke a spare
// key code and gives it back afterwards.
TEST_F(PasteWithLayout, ALayoutWithoutVPastesAndKeepsItsMapping)
{
    TkWindow target(folder, QStringLiteral("Paste target"), QStringLiteral("target"));
    choose(QStringLiteral("Paste target"));
    run(QStringLiteral("setxkbmap"), {"ru"});
    const auto keymap = [] { return run(QStringLiteral("xkbcomp"), {"-xkb", QString::fromLocal8Bit(qgetenv("DISPLAY")), "-"}); };
    const QString before = keymap();
    ASSERT_FALSE(before.isEmpty());

    send(QStringLiteral("first "));
    ASSERT_EQ(target.waitFor(QStringLiteral("first ")), QStringLiteral("first "));
    send(QStringLiteral("second"));
    EXPECT_EQ(target.waitFor(QStringLiteral("first second")), QStringLiteral("first second"));
    EXPECT_TRUE(boxes.boxes.isEmpty());

    EXPECT_TRUE(waitUntil([&] { return keymap() == before; }, 3000)) << "the layout's mapping was not given back";
}

INSTANTIATE_TEST_SUITE_P(Layouts, PasteWithLayout,
                         ::testing::Values(QStringList{"de"}, QStringList{"fr"}, QStringList{"us", "dvorak"}),
                         [](const ::testing::TestParamInfo<QStringList> &info) {
                             return info.param.join(QLatin1Char('_')).toStdString();
                         });

} // namespace
