#include "TargetProgram.h"
#include "TkWindow.h"
#include "support/DesktopTools.h"
#include "support/TestFolder.h"

#include "paste/WindowPaste.h"
#include "platform/Services.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <ostream>

// Pasting into the real programs a template is meant for: terminals, Vim,
// Emacs and a GTK editor, each on a file of the test folder, which the
// program saves after the paste and the test compares byte for byte.

namespace {

// Indentation by blanks and by a tab, letters outside ASCII and a final line
// break: what file headers and code skeletons hold.
const QByteArray Probe = "  indented line\n\tafter a tab\n    Grüße, Ñandú\n";

// A terminal sends a line break of pasted text as Enter, a carriage return.
QByteArray asTerminalSendsIt(QByteArray text)
{
    return text.replace('\n', '\r');
}

struct TargetCase {
    const char *name;
    TargetKind kind;
    const char *file;
    QByteArray saved;
};

void PrintTo(const TargetCase &c, std::ostream *out)
{
    *out << c.name;
}

// Vim puts text that ends with a line break as whole lines: in insert mode
// above the empty line of the empty file, in normal mode below it. Vim
// started without Debian's system vimrc (-u NONE) is not among them: it has
// no paste on Shift+Insert and inserts the key's name "<S-Insert>".
const TargetCase Cases[] = {
    {"XTerm", TargetKind::XTerm, "probe.txt", asTerminalSendsIt(Probe)},
    {"VteTerminal", TargetKind::VteTerminal, "probe.txt", asTerminalSendsIt(Probe)},
    {"GVimInsertModeText", TargetKind::GVimInsertMode, "probe.txt", Probe + "\n"},
    {"GVimInsertModeHeader", TargetKind::GVimInsertMode, "probe.h", Probe + "\n"},
    {"GVimNormalModeText", TargetKind::GVimNormalMode, "probe.txt", "\n" + Probe},
    {"GVimNormalModeHeader", TargetKind::GVimNormalMode, "probe.h", "\n" + Probe},
    {"EmacsText", TargetKind::Emacs, "probe.txt", Probe},
    {"EmacsHeader", TargetKind::Emacs, "probe.h", Probe},
    {"GtkEditor", TargetKind::GtkEditor, "probe.txt", Probe},
};

class RealProgramTargets : public ::testing::TestWithParam<TargetCase> {
protected:
    void SetUp() override { ASSERT_FALSE(qgetenv("DISPLAY").isEmpty()) << "desktop tests run on an X server"; }

    TestFolder folder;
};

TEST_P(RealProgramTargets, SavesThePastedTextByteForByte)
{
    const TargetCase &c = GetParam();
    TargetProgram target(folder, c.kind, QString::fromLatin1(c.file));
    ASSERT_TRUE(target.isUp());

    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    // Returns once the program has fetched the text, so that the keys that
    // save the file reach it after the text.
    EXPECT_EQ(pasteIntoWindow(desktop().describeWindow(target.id().toULongLong()), QString::fromUtf8(Probe),
                              defaultPasteKey()),
              PasteOutcome::Pasted);

    EXPECT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->text() == QStringLiteral("held before"); }, 3000))
        << "the clipboard was not given back: " << QGuiApplication::clipboard()->text().toStdString();

    EXPECT_EQ(target.saveAndClose().toStdString(), c.saved.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Programs, RealProgramTargets, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
