/*
 * Each case writes a settings file with an AutoCopy line, starts a window with given arguments and
 * checks which entry applyAutoCopy selects and whether its text reaches the clipboard. The value
 * has the form of a development type, a dot and an entry number. Selecting and copying are
 * separate outcomes: the arguments decide about the copy alone, while a value that matches no
 * development type prevents both. The start step shows Notes first, so a selection of Letters can
 * come from applyAutoCopy alone.
 */
#include "TemplateOutputFixture.h"
#include "support/WindowControls.h"

namespace {

struct AutoCopyCase {
    QByteArray autoCopy; // the AutoCopy line of [Options], empty for none
    QStringList arguments;
    QString devType;   // selected afterwards
    int row;           // current grid row afterwards, counted from 1
    QString clipboard; // empty: the marker stays
};

// Two development types; Notes is the standard one and is shown at load.
class AutoCopy : public TemplateOutputFixture, public ::testing::WithParamInterface<AutoCopyCase> {
protected:
    // The settings must be in place before load() reads them, and showCurrentEntry() then fills
    // the view. The two assertions at the end fix the starting point: Notes is second in the list,
    // as Standard=2 says, and its text has %Name replaced by Ann.
    void start(const AutoCopyCase &c)
    {
        iniPath = folder.write(QStringLiteral("quorvel.ini"),
                               "[Options]\r\nName=Ann\r\n" + c.autoCopy +
                                   "\r\n[DevTypes]\r\nNumber=2\r\nStandard=2\r\nDevType1=Letters\r\nDevType2=Notes\r\n"
                                   "[Letters]\r\nNumber=3\r\nTemplate1=One#one.txt\r\nTemplate2=Two#two.txt\r\n"
                                   "Template3=Three#three.txt\r\n"
                                   "[Notes]\r\nNumber=1\r\nTemplate1=Note#note.txt\r\n");
        folder.write(QStringLiteral("Template/one.txt"), "one %Name\r\n");
        folder.write(QStringLiteral("Template/two.txt"), "two %Name\r\nsecond line\r\n");
        folder.write(QStringLiteral("Template/three.txt"), "three %Name");
        folder.write(QStringLiteral("Template/note.txt"), "note %Name");
        form = std::make_unique<MainWindow>(c.arguments);
        form->useSettings({iniPath, {}, QStringLiteral("Template/")});
        page()->load();
        page()->showCurrentEntry();
        ASSERT_EQ(page()->selection().devType, QStringLiteral("Notes"));
        ASSERT_EQ(view(), QStringLiteral("note Ann"));
    }
};

TEST_P(AutoCopy, SelectsTheNamedEntryAndCopiesItOnlyForSlashC)
{
    const AutoCopyCase &c = GetParam();
    start(c);
    form->applyAutoCopy();
    EXPECT_EQ(page()->selection().devType, c.devType);
    EXPECT_EQ(ui(form).selectedItem(), c.devType);
    // The grid counts rows from 0 and the cases from 1, so row 2 of a case is currentRow() 1, and
    // its file name is read from cell(1, 1).
    EXPECT_EQ(ui(form).entryGrid()->currentRow() + 1, c.row);
    EXPECT_EQ(page()->selection().entryFile, ui(form).cell(c.row - 1, 1));
    // An unchanged marker proves that nothing was copied, which an empty clipboard could not tell
    // apart from copying an empty text.
    EXPECT_EQ(clipboard(), c.clipboard.isEmpty() ? Marker : c.clipboard);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

const QStringList slashC{QStringLiteral("/c")};
const QString letters = QStringLiteral("Letters");
const QString notes = QStringLiteral("Notes");
// The template file ends its lines with CR LF, while the text expected on the clipboard has plain
// line feeds.
const QString two = QStringLiteral("two Ann\nsecond line\n");

// Letters has three entries, and the number is brought into the range 1 to 3: 9 gives row 3, while
// 0 and -2 give row 1. Text that is no number, or nothing after the dot, also gives row 1, and of
// "2.7" the 2 counts. The name must match in letter case, and /c must be the first argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoCopy,
    ::testing::Values(
        AutoCopyCase{"AutoCopy=Letters.2", slashC, letters, 2, two},
        AutoCopyCase{"AutoCopy=Letters.9", slashC, letters, 3, QStringLiteral("three Ann")},
        AutoCopyCase{"AutoCopy=Letters.1", slashC, letters, 1, QStringLiteral("one Ann\n")},
        AutoCopyCase{"AutoCopy=Letters.0", slashC, letters, 1, QStringLiteral("one Ann\n")},
        AutoCopyCase{"AutoCopy=Letters.-2", slashC, letters, 1, QStringLiteral("one Ann\n")},
        AutoCopyCase{"AutoCopy=Letters.x", slashC, letters, 1, QStringLiteral("one Ann\n")},
        AutoCopyCase{"AutoCopy=Letters.", slashC, letters, 1, QStringLiteral("one Ann\n")},
        AutoCopyCase{"AutoCopy=Letters.2.7", slashC, letters, 2, two},
        // Not the switch: the selection happens, the copy does not.
        AutoCopyCase{"AutoCopy=Letters.2", {QStringLiteral("/C")}, letters, 2, {}},
        AutoCopyCase{"AutoCopy=Letters.2", {QStringLiteral("-c")}, letters, 2, {}},
        AutoCopyCase{"AutoCopy=Letters.2", {QStringLiteral("x"), QStringLiteral("/c")}, letters, 2, {}},
        // Nothing found: nothing selected and nothing copied.
        AutoCopyCase{"AutoCopy=letters.2", slashC, notes, 1, {}},
        AutoCopyCase{"AutoCopy=Letters", slashC, notes, 1, {}},
        AutoCopyCase{"AutoCopy=.1", slashC, notes, 1, {}},
        AutoCopyCase{"AutoCopy=", slashC, notes, 1, {}},
        AutoCopyCase{"", slashC, notes, 1, {}}),
    [](const auto &info) { return std::to_string(info.index); });

} // namespace
