// A window and another Quorvel process on one settings file: what the other
// one wrote meanwhile stays when this window switches, stores or deletes.

#include "CatalogueFixture.h"
#include "catalogue/CatalogueStore.h"
#include "support/OtherProcess.h"
#include "support/SettingsLines.h"

#include <functional>

namespace {

// Standard=1 is the first name in sorted order, so the window opens on A although DevType1 is C.
const QByteArray Abc = "[DevTypes]\r\nNumber=3\r\nStandard=1\r\nDevType1=C\r\nDevType2=B\r\nDevType3=A\r\n"
                       "[A]\r\nNumber=3\r\nTemplate1=a1#a1.txt\r\nTemplate2=a2#a2.txt\r\nTemplate3=a3#a3.txt\r\n"
                       "[B]\r\nNumber=1\r\nTemplate1=b1#b1.txt\r\n"
                       "[C]\r\nNumber=2\r\nTemplate1=c1#c1.txt\r\nTemplate2=c2#c2.txt\r\n";

// Adds a row the way a second window would: storeEntries() gets the rows as loaded and the rows
// wanted, so the difference between them is the one new entry. True means that the file was
// written.
bool appendEntryToA(const QString &iniPath)
{
    CatalogueStore store(iniPath);
    const QList<TemplateEntry> loaded = store.entries(QStringLiteral("A"));
    QList<TemplateEntry> rows = loaded;
    rows.append({QStringLiteral("other"), QStringLiteral("other.txt")});
    return store.storeEntries(QStringLiteral("A"), loaded, rows) == WriteResult::Written;
}

} // namespace

class ConcurrentWindowsTest : public CatalogueFixture {};

// The window loads A, is perhaps edited, and then the other process writes. The switch has to
// merge its own changes into the newer file instead of storing its outdated rows.
TEST_F(ConcurrentWindowsTest, ASwitchKeepsAnEntryThatAnotherProcessAdded)
{
    struct Case {
        const char *what;
        // What the user does in the window before the other process writes.
        std::function<void(const WindowControls &)> edit;
        QStringList section;  // A afterwards
    } const cases[] = {
        {"without an edit", [](const WindowControls &) {},
         {"Number=4", "Template1=a1#a1.txt", "Template2=a2#a2.txt", "Template3=a3#a3.txt", "Template4=other#other.txt"}},
        {"with an edited row",
         [](const WindowControls &window) { window.setCell(1, 1, QStringLiteral("edited.txt")); },
         {"Number=4", "Template1=a1#a1.txt", "Template2=a2#edited.txt", "Template3=a3#a3.txt",
          "Template4=other#other.txt"}},
        {"with a row added here: it goes after the other's",
         [](const WindowControls &window) {
             // Both sides add a fourth row. Template4 is taken by the time this window stores, so
             // its row becomes Template5 and Number goes from 4 to 5.
             window.typeEntries({{"a1", "a1.txt"}, {"a2", "a2.txt"}, {"a3", "a3.txt"}, {"mine", "mine.txt"}});
         },
         {"Number=5", "Template1=a1#a1.txt", "Template2=a2#a2.txt", "Template3=a3#a3.txt",
          "Template4=other#other.txt", "Template5=mine#mine.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(Abc);
        ASSERT_EQ(page()->selection().devType, QStringLiteral("A"));
        c.edit(ui(form));
        ASSERT_TRUE(inAnotherProcess([&] { return appendEntryToA(iniPath); }));

        // Leaving A triggers the store; B is looked up by name, so the test does not depend on its
        // position.
        select(int(listItems().indexOf(QStringLiteral("B"))));
        // The lines are compared in sorted form, so their order within the section does not
        // matter.
        EXPECT_EQ(sectionLines(fileBytes(), QStringLiteral("A")), sorted(c.section));
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST_F(ConcurrentWindowsTest, ADeleteKeepsADevelopmentTypeThatAnotherProcessAdded)
{
    open(Abc);
    select(int(listItems().indexOf(QStringLiteral("B"))));
    // D arrives after the window has read its three names, so the delete works from a list that
    // does not know it.
    ASSERT_TRUE(inAnotherProcess(
        [&] { return CatalogueStore(iniPath).addDevType(QStringLiteral("D")) == WriteResult::Written; }));

    run("deleteDevTypeButton");
    // Four names less B leave three. They are numbered anew without a gap, and D, unknown to this
    // window, comes last.
    EXPECT_EQ(sectionLines(fileBytes(), QStringLiteral("DevTypes")),
              sorted({"Number=3", "Standard=1", "DevType1=A", "DevType2=C", "DevType3=D"}));
    // The delete takes the section with the entries away too, not just the name in the list.
    EXPECT_FALSE(hasSection(fileBytes(), QStringLiteral("B")));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}
