// The catalogue as two Quorvels change it: "Standard" stays on its
// development type whatever the other one adds, renames, copies or deletes,
// and a command taken back with undo leaves what the other one wrote since.

#include "catalogue/CatalogueStore.h"
#include "support/CataloguePicture.h"
#include "support/OtherProcess.h"
#include "support/SettingsLines.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Rows = QList<TemplateEntry>;
using Command = std::function<WriteResult(CatalogueStore &)>;

// The DevTypeN lines give the file order gamma, beta, Alpha, while Standard counts in the order
// sorted without regard to case: Alpha 1, beta 2, gamma 3. Standard=2 therefore names beta.
// [gamma] has no Comment and Template2=bare.txt has no '#', which covers an absent comment and an
// entry without a type.
const QByteArray Catalogue = "[Options]\r\nName=Ann\r\n"
                             "[DevTypes]\r\nNumber=3\r\nStandard=2\r\n"
                             "DevType1=gamma\r\nDevType2=beta\r\nDevType3=Alpha\r\n"
                             "[Alpha]\r\nNumber=1\r\nComment=first\r\nTemplate1=a#a.txt\r\n"
                             "[beta]\r\nNumber=2\r\nComment=second\r\nTemplate1=b1#b1.txt\r\nTemplate2=bare.txt\r\n"
                             "[gamma]\r\nNumber=1\r\nTemplate1=g#g.txt\r\n";

class CatalogueUndoTest : public ::testing::Test {
protected:
    // Each call writes the same quorvel.ini, so a loop can start every case from known bytes;
    // whatever is wanted from the earlier contents must be read before the next call.
    QString write(const QByteArray &bytes) { return folder.write(QStringLiteral("quorvel.ini"), bytes); }

    TestFolder folder;
};

} // namespace

// Adding or removing a name shifts the sorted positions, so a command has to adjust Standard to
// keep it on the same type. With Aardvark added, beta moves from 2 to 3; with Alpha renamed to
// delta the order becomes beta, delta, gamma and beta moves to 1.
TEST_F(CatalogueUndoTest, StandardStaysOnItsDevelopmentTypeWhateverAnotherQuorvelChanges)
{
    struct Case {
        const char *what;
        QByteArray standard;
        Command other;        // run by the other Quorvel
        // Empty when no type may be marked: the marked one was deleted, or the number pointed past
        // the list from the start.
        QString standardType; // what this Quorvel finds marked afterwards
    } const cases[] = {
        {"adding a type sorting before it", "Standard=2\r\n",
         [](CatalogueStore &s) { return s.addDevType(QStringLiteral("Aardvark")); }, "beta"},
        {"renaming the one before it past it", "Standard=2\r\n",
         [](CatalogueStore &s) { return s.renameDevType(QStringLiteral("Alpha"), QStringLiteral("delta"), {}); }, "beta"},
        {"renaming it", "Standard=2\r\n",
         [](CatalogueStore &s) { return s.renameDevType(QStringLiteral("beta"), QStringLiteral("zeta"), {}); }, "zeta"},
        {"copying to a name sorting before it", "Standard=2\r\n",
         [](CatalogueStore &s) { return s.copyDevType(QStringLiteral("Aardvark"), {}, {}); }, "beta"},
        {"deleting the one before it", "Standard=2\r\n",
         [](CatalogueStore &s) { return s.deleteDevType(QStringLiteral("Alpha")); }, "beta"},
        {"deleting it", "Standard=2\r\n", [](CatalogueStore &s) { return s.deleteDevType(QStringLiteral("beta")); }, {}},
        {"adding a type where the mark named none", "Standard=4\r\n",
         [](CatalogueStore &s) { return s.addDevType(QStringLiteral("zeta")); }, {}},
        {"copying to a new type where the mark named none", "Standard=4\r\n",
         [](CatalogueStore &s) { return s.copyDevType(QStringLiteral("zeta"), {}, {}); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray settings = Catalogue;
        // Number is 3, so Standard=4 starts out naming nothing. For the cases with Standard=2 the
        // replacement changes nothing.
        settings.replace("Standard=2\r\n", c.standard);
        const QString ini = write(settings);
        // Opened before the other process writes, so the later check shows that this store follows
        // the file and doesn't answer from what it found first.
        CatalogueStore mine(ini);
        ASSERT_EQ(mine.standardDevType(), c.standard == "Standard=2\r\n" ? QStringLiteral("beta") : QString());
        ASSERT_TRUE(inAnotherProcess([&] {
            CatalogueStore theirs(ini);
            return c.other(theirs) == WriteResult::Written;
        }));
        EXPECT_EQ(mine.standardDevType(), c.standardType);
        if (c.standardType.isEmpty()) {
            // The number must also fall outside the new list, or it would mark a type nobody
            // chose. A 4 left in place once zeta is the fourth name would mark zeta; a 2 left
            // after beta is deleted would mark gamma.
            const qint32 standard = mine.standard();
            EXPECT_TRUE(standard < 1 || standard > mine.devTypeCount()) << "it names position " << standard;
        }
    }
}

TEST_F(CatalogueUndoTest, UndoTakesBackACommandAndKeepsWhatAnotherQuorvelWroteSince)
{
    struct Case {
        const char *what;
        // A rename lists both the old and the new name. The list is empty where just the Standard
        // mark changes.
        QStringList devTypes; // the types the command may change
        Command command;
    } const cases[] = {
        {"adding", {"delta"}, [](CatalogueStore &s) { return s.addDevType(QStringLiteral("delta")); }},
        {"deleting", {"beta"}, [](CatalogueStore &s) { return s.deleteDevType(QStringLiteral("beta")); }},
        {"deleting the last one in the file", {"Alpha"}, [](CatalogueStore &s) { return s.deleteDevType(QStringLiteral("Alpha")); }},
        {"renaming the standard one", {"beta", "zeta"},
         [](CatalogueStore &s) { return s.renameDevType(QStringLiteral("beta"), QStringLiteral("zeta"), QStringLiteral("new")); }},
        {"renaming to another letter case", {"beta", "Beta"},
         [](CatalogueStore &s) { return s.renameDevType(QStringLiteral("beta"), QStringLiteral("Beta"), QStringLiteral("second")); }},
        {"copying to a new name", {"copy"},
         [](CatalogueStore &s) { return s.copyDevType(QStringLiteral("copy"), Rows{{"c", "c.txt"}}, QStringLiteral("c")); }},
        {"copying over a listed one", {"Alpha"},
         [](CatalogueStore &s) { return s.copyDevType(QStringLiteral("Alpha"), Rows{{"c", "c.txt"}, {"d", "d.txt"}}, {}); }},
        {"deleting an entry", {"beta"},
         [](CatalogueStore &s) { return s.storeEntries(QStringLiteral("beta"), Rows{{"b1", "b1.txt"}, {{}, "bare.txt"}}, Rows{{"b1", "b1.txt"}}); }},
        {"adding an entry", {"gamma"},
         [](CatalogueStore &s) { return s.storeEntries(QStringLiteral("gamma"), Rows{{"g", "g.txt"}}, Rows{{"g", "g.txt"}, {"h", "h.txt"}}); }},
        {"changing a comment", {"gamma"},
         [](CatalogueStore &s) { return s.storeComment(QStringLiteral("gamma"), QStringLiteral("now")); }},
        {"marking another one standard", {},
         [](CatalogueStore &s) { return s.setStandardDevType(QStringLiteral("gamma")); }},
    };
    // What the other Quorvel writes between the command and its undo.
    const Command other = [](CatalogueStore &s) { return s.addDevType(QStringLiteral("Aardvark")); };
    // The expected result is the starting catalogue plus Aardvark, as if the command under test
    // had never run. Its picture is taken before the loop because the loop writes over the same
    // file.
    const QString expectedIni = write(Catalogue);
    CatalogueStore expected(expectedIni);
    ASSERT_EQ(other(expected), WriteResult::Written);
    const QStringList expectedPicture = cataloguePicture(expected);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString ini = write(Catalogue);
        CatalogueStore store(ini);
        // The two states enclose the command alone: this one is read ahead of it, and the one
        // after it is read before the other process writes. Read any later, that second state
        // could mix the other process's change with the command's own.
        const CatalogueState before = store.state(c.devTypes);
        ASSERT_EQ(c.command(store), WriteResult::Written);
        const CatalogueState after = store.state(c.devTypes);
        ASSERT_TRUE(inAnotherProcess([&] {
            CatalogueStore theirs(ini);
            return other(theirs) == WriteResult::Written;
        }));
        EXPECT_EQ(store.undo(before, after), WriteResult::Written);
        EXPECT_EQ(cataloguePicture(store), expectedPicture);
        // The raw lines are compared as well, sorted on both sides, so their sequence within the
        // section doesn't matter.
        EXPECT_EQ(sectionLines(folder.read(QStringLiteral("quorvel.ini")), QStringLiteral("beta")),
                  sorted({"Number=2", "Comment=second", "Template1=b1#b1.txt", "Template2=bare.txt"}))
            << "an entry stored without a type comes back as it was stored";
    }
}

TEST_F(CatalogueUndoTest, UndoOfARenameGivesTheNameItsNumberBack)
{
    CatalogueStore store(write(Catalogue));
    const QStringList names{"gamma", "zeta"};
    const CatalogueState before = store.state(names);
    ASSERT_EQ(store.renameDevType(QStringLiteral("gamma"), QStringLiteral("zeta"), {}), WriteResult::Written);
    ASSERT_EQ(store.undo(before, store.state(names)), WriteResult::Written);
    // devTypes() gives the file order, so gamma must be back at DevType1; adding it again at the
    // end would give beta, Alpha, gamma.
    EXPECT_EQ(store.devTypes(), QStringList({"gamma", "beta", "Alpha"}));
    EXPECT_FALSE(hasSection(folder.read(QStringLiteral("quorvel.ini")), QStringLiteral("zeta")));
}
