// The catalogue in the settings file, without a window: the write-back of a
// development type's entries, the grouped writes of adding, renaming,
// copying and deleting development types, "Standard" kept on the same
// development type, and the rules for names.

#include "catalogue/CatalogueStore.h"
#include "support/SettingsLines.h"
#include "support/TestFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Rows = QList<TemplateEntry>;

// Every store made here works on the same quorvel.ini, so storeOf replaces the file for each table
// case and an earlier store would then see the new contents. The checks read the file itself
// through bytes() and section(), not only the store's answers. Expected lines go through sorted(),
// so the order of keys within a section is not part of any expectation.
class CatalogueStoreTest : public ::testing::Test {
protected:
    CatalogueStore storeOf(const QByteArray &settings)
    {
        return CatalogueStore(folder.write(QStringLiteral("quorvel.ini"), settings));
    }
    QByteArray bytes() const { return folder.read(QStringLiteral("quorvel.ini")); }
    QStringList section(const QString &name) const { return sectionLines(bytes(), name); }

    TestFolder folder;
};

// Alpha, beta and gamma, stored in another order than the list shows them;
// "Standard" given by the case.
QByteArray threeTypes(const QByteArray &standard)
{
    // The list shows Alpha, beta, gamma as positions 1, 2, 3, while their DevType numbers are 3,
    // 2, 1. "Standard" is a list position, so Standard=1 means Alpha although DevType1 is gamma; a
    // mix-up of the two numberings shows in the tests. The argument brings its own line end and is
    // empty for no "Standard".
    return "[Options]\r\nName=Ann\r\n"
           "[DevTypes]\r\nNumber=3\r\n" + standard + "DevType1=gamma\r\nDevType2=beta\r\nDevType3=Alpha\r\n"
           "[Alpha]\r\nNumber=1\r\nComment=first\r\nTemplate1=a#a.txt\r\n"
           "[beta]\r\nNumber=2\r\nComment=second\r\nTemplate1=b1#b1.txt\r\nTemplate2=b2#b2.txt\r\n"
           "[gamma]\r\nNumber=1\r\nTemplate1=g#g.txt\r\n";
}

} // namespace

TEST_F(CatalogueStoreTest, StoresTheGridByTheWriteBackRules)
{
    // The grid's row number is the Template number, and "Number" counts the rows, those without a
    // type included. Such a row is not written, and its old key is deleted if it lay within the
    // old count: clearing the type of row 2 of 3 leaves Number=3 with Template1 and Template3.
    // Keys above the old count are never deleted, so Template9 stays with an old count of 2. An
    // entry stored without "#" loads as a row with an empty type; left unedited it keeps its
    // stored form, even when it moves up from 2 to 1.
    struct Case {
        const char *what;
        QByteArray section;
        Rows grid;
        QStringList expected;
    } const cases[] = {
        {"a row without type is skipped but counted",
         "Number=3\nComment=c\nTemplate1=a#x\nTemplate2=b#y\nTemplate3=c#z\n",
         {{"a", "x"}, {"", "y2"}, {"c", "z"}},
         {"Number=3", "Comment=c", "Template1=a#x", "Template3=c#z"}},
        {"old keys above the new count are deleted",
         "Number=5\nTemplate1=1#1\nTemplate2=2#2\nTemplate3=3#3\nTemplate4=4#4\nTemplate5=5#5\n",
         {{"a", "x"}, {"b", "y"}},
         {"Number=2", "Template1=a#x", "Template2=b#y"}},
        {"keys above the stored count put there by hand stay",
         "Number=2\nTemplate1=a#x\nTemplate2=b#y\nTemplate9=hand#made.txt\n",
         {{"a", "x"}, {"b", "y"}, {"c", "z"}},
         {"Number=3", "Template1=a#x", "Template2=b#y", "Template3=c#z", "Template9=hand#made.txt"}},
        {"a key above the stored count under a row without type stays",
         "Number=1\nTemplate1=a#x\nTemplate3=old#o.txt\n",
         {{"a", "x"}, {"b", "y"}, {"", "z"}},
         {"Number=3", "Template1=a#x", "Template2=b#y", "Template3=old#o.txt"}},
        {"one data row without type is stored as no entries",
         "Number=2\nTemplate1=a#x\nTemplate2=b#y\n",
         {{"", "lost.txt"}},
         {"Number=0"}},
        {"a type holding # and a type without file", "",
         {{"a#b", "t.txt"}, {"a", ""}},
         {"Number=2", "Template1=a#b#t.txt", "Template2=a#"}},
        {"an entry stored without # stays while another row changes",
         "Number=2\nTemplate1=bare.txt\nTemplate2=a#x\n",
         {{"", "bare.txt"}, {"b", "x"}},
         {"Number=2", "Template1=bare.txt", "Template2=b#x"}},
        {"an entry stored without # and emptied is deleted",
         "Number=2\nTemplate1=bare.txt\nTemplate2=a#x\n",
         {{"", ""}, {"a", "x"}},
         {"Number=2", "Template2=a#x"}},
        {"an entry stored without # whose file is edited is deleted",
         "Number=2\nTemplate1=bare.txt\nTemplate2=a#x\n",
         {{"", "other.txt"}, {"a", "x"}},
         {"Number=2", "Template2=a#x"}},
        {"an entry stored without # that is given a type is stored with it",
         "Number=1\nTemplate1=bare.txt\n",
         {{"t", "bare.txt"}},
         {"Number=1", "Template1=t#bare.txt"}},
        {"an entry stored without # moved up by a deletion above it keeps its stored form",
         "Number=3\nTemplate1=a#x\nTemplate2=bare.txt\nTemplate3=c#z\n",
         {{"", "bare.txt"}, {"c", "z"}},
         {"Number=2", "Template1=bare.txt", "Template2=c#z"}},
        {"the only entry left, stored without # below a deleted one, stays",
         "Number=2\nTemplate1=a#x\nTemplate2=bare.txt\n",
         {{"", "bare.txt"}},
         {"Number=1", "Template1=bare.txt"}},
        {"the only entry stored without # stays when rows are removed below it",
         "Number=2\nTemplate1=bare.txt\nTemplate2=a#x\n",
         {{"", "bare.txt"}},
         {"Number=1", "Template1=bare.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The case's lines are pasted between two section headers, so they must end with a line
        // end or be empty; otherwise [Other] would become part of a value.
        CatalogueStore store = storeOf("[DevTypes]\nNumber=1\nDevType1=X\n[X]\n" + c.section + "[Other]\nKey=kept\n");
        // What the store reads now stands for what the grid was filled with; the difference
        // between it and the case's grid is what the user changed. Any result but a refusal will
        // do, as the lines in the file are checked next.
        EXPECT_NE(store.storeEntries(QStringLiteral("X"), store.entries(QStringLiteral("X")), c.grid),
                  WriteResult::Refused);
        EXPECT_EQ(section(QStringLiteral("X")), sorted(c.expected));
        EXPECT_EQ(section(QStringLiteral("Other")), QStringList({"Key=kept"}));
    }

    // Read back, the type holding "#" gives part of itself to the file name.
    CatalogueStore store = storeOf("[X]\n");
    // With nothing loaded, both rows count as added. The first is stored as "a#b#t.txt" and split
    // at its first "#" when read, so the type comes back as "a" and the file as "b#t.txt".
    store.storeEntries(QStringLiteral("X"), {}, {{"a#b", "t.txt"}, {"a", ""}});
    EXPECT_EQ(store.entries(QStringLiteral("X")), Rows({{"a", "b#t.txt"}, {"a", ""}}));
}

TEST_F(CatalogueStoreTest, GridAsItWasReadWritesNothing)
{
    // Four entries are read: "bare.txt" without a type, "a " with " x", the gap at 3, and "only
    // file" with an empty type. Blanks around "=" fall away but those around "#" belong to the
    // entry, so the grid below has to repeat them to count as unchanged. Template5 lies above the
    // count and is not shown.
    const QByteArray settings = "[X]\nnumber = 4\nTemplate1=bare.txt\nTemplate2 = a # x\nTemplate4=#only file\n"
                                "Template5=above#count\n";
    // With an empty section name there is no development type to store under, so even typed text
    // is dropped. A single empty row for a missing section must not create that section with
    // Number=0.
    struct Case {
        const char *what;
        QString section;
        Rows grid;
    } const cases[] = {
        {"entries with and without #, a gap, blanks around =", "X",
         {{"", "bare.txt"}, {"a ", " x"}, {"", ""}, {"", "only file"}}},
        {"no development type", "", {{"typed", "into.txt"}}},
        {"a section that does not exist, with one empty row", "Missing", {{"", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueStore store = storeOf(settings);
        EXPECT_EQ(store.storeEntries(c.section, store.entries(c.section), c.grid), WriteResult::Unchanged);
        // Whole bytes are compared, so rewriting "number = 4" as "Number=4" would fail too, though
        // both read the same.
        EXPECT_EQ(bytes(), settings);
    }
}

// Another writer changed the section after the grid was filled: the grid's
// own changes go on top of what the file holds now, and a row the user did
// not touch is never written.
TEST_F(CatalogueStoreTest, StoresOnlyTheRowsTheUserChangedOnTopOfTheFileAsItIsNow)
{
    // What the grid was filled with in every case. It is compared with the grid to find the user's
    // changes, while the file may already hold something else.
    const Rows loaded{{"a", "x"}, {"b", "y"}, {"c", "z"}};
    // Three states meet here: loaded, the file now, and the grid. In the second case only row 1
    // differs from loaded, so Template1 is written and the other writer's "b#other.txt" stays at
    // 2. A fourth row added here finds number 4 taken and becomes Template5. Rows 2 and 3 removed
    // here are deleted, but the other's Template4 keeps its number, so "Number" stays 4 and a gap
    // remains.
    struct Case {
        const char *what;
        QByteArray now;  // the section X as another writer left it
        Rows grid;
        QStringList expected;
    } const cases[] = {
        {"an untouched grid keeps an entry added and one changed by the other",
         "Number=4\nTemplate1=a#x\nTemplate2=b#other.txt\nTemplate3=c#z\nTemplate4=d#w\n", loaded,
         {"Number=4", "Template1=a#x", "Template2=b#other.txt", "Template3=c#z", "Template4=d#w"}},
        {"an edited row is written, the other's rows stay",
         "Number=4\nTemplate1=a#x\nTemplate2=b#other.txt\nTemplate3=c#z\nTemplate4=d#w\n",
         {{"a", "edited.txt"}, {"b", "y"}, {"c", "z"}},
         {"Number=4", "Template1=a#edited.txt", "Template2=b#other.txt", "Template3=c#z", "Template4=d#w"}},
        {"a row added here goes after the other's",
         "Number=4\nTemplate1=a#x\nTemplate2=b#y\nTemplate3=c#z\nTemplate4=d#w\n",
         {{"a", "x"}, {"b", "y"}, {"c", "z"}, {"e", "v"}},
         {"Number=5", "Template1=a#x", "Template2=b#y", "Template3=c#z", "Template4=d#w", "Template5=e#v"}},
        {"rows removed here while the other added one leave gaps, not a shorter list",
         "Number=4\nTemplate1=a#x\nTemplate2=b#y\nTemplate3=c#z\nTemplate4=d#w\n",
         {{"a", "x"}},
         {"Number=4", "Template1=a#x", "Template4=d#w"}},
        {"a row edited here that the other removed comes back",
         "Number=2\nTemplate1=a#x\nTemplate2=b#y\n",
         {{"a", "x"}, {"b", "y"}, {"c", "edited.txt"}},
         {"Number=3", "Template1=a#x", "Template2=b#y", "Template3=c#edited.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueStore store = storeOf("[X]\n" + c.now + "[Other]\nKey=kept\n");
        // Passes the fixed loaded rows and not store.entries(), which would already hold the other
        // writer's changes and hide them from the comparison.
        EXPECT_NE(store.storeEntries(QStringLiteral("X"), loaded, c.grid), WriteResult::Refused);
        EXPECT_EQ(section(QStringLiteral("X")), sorted(c.expected));
        EXPECT_EQ(section(QStringLiteral("Other")), QStringList({"Key=kept"}));
    }
}

TEST_F(CatalogueStoreTest, AddingAppendsTheNameAndKeepsStandardOnItsDevelopmentType)
{
    // A new name takes the next free number, DevType4, and leaves the other numbers alone; only
    // its place in the sorted list can move the standard one. Aardvark sorts first and pushes beta
    // from position 2 to 3, so Standard=2 has to become 3. Zeta sorts last and changes nothing.
    struct Case {
        const char *what;
        QByteArray standard;
        QString name;
        QString standardType; // afterwards
        QStringList devTypes;
    } const cases[] = {
        {"a name sorting between the others", "Standard=1\r\n", "beta2", "Alpha",
         {"Number=4", "Standard=1", "DevType1=gamma", "DevType2=beta", "DevType3=Alpha", "DevType4=beta2"}},
        {"a name sorting before the standard one", "Standard=2\r\n", "Aardvark", "beta",
         {"Number=4", "Standard=3", "DevType1=gamma", "DevType2=beta", "DevType3=Alpha", "DevType4=Aardvark"}},
        {"a name sorting after the standard one", "Standard=2\r\n", "zeta", "beta",
         {"Number=4", "Standard=2", "DevType1=gamma", "DevType2=beta", "DevType3=Alpha", "DevType4=zeta"}},
        {"no standard stays none", "", "Aardvark", "Alpha",
         {"Number=4", "DevType1=gamma", "DevType2=beta", "DevType3=Alpha", "DevType4=Aardvark"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueStore store = storeOf(threeTypes(c.standard));
        const QStringList alpha = section(QStringLiteral("Alpha"));
        EXPECT_EQ(store.addDevType(c.name), WriteResult::Written);
        EXPECT_EQ(section(QStringLiteral("DevTypes")), sorted(c.devTypes));
        // Without a "Standard" line there is no standard type to ask for; that case shows in the
        // lines above that adding does not create one.
        if (!c.standard.isEmpty()) {
            EXPECT_EQ(store.standardDevType(), c.standardType);
        }
        EXPECT_FALSE(hasSection(bytes(), c.name)) << "a new development type has no section";
        EXPECT_EQ(section(QStringLiteral("Alpha")), alpha);
    }

    // A file without [DevTypes] gets the section with its first name, and again no "Standard".
    CatalogueStore empty = storeOf("[Options]\r\nName=Ann\r\n");
    EXPECT_EQ(empty.addDevType(QStringLiteral("First")), WriteResult::Written);
    EXPECT_EQ(section(QStringLiteral("DevTypes")), sorted({"Number=1", "DevType1=First"}));
    EXPECT_EQ(empty.listOrder(), QStringList({"First"}));
}

TEST_F(CatalogueStoreTest, RenamingMovesTheStoredEntriesAndKeepsStandardOnItsDevelopmentType)
{
    // Renaming keeps the DevType number but can move the name in the sorted list. With Standard=2
    // on beta, renaming Alpha to delta gives beta, delta, gamma, so beta is now at 1. When beta
    // and Beta share a section, renaming one copies the entries and leaves the section to the
    // other. Only the count, the comment and the Template keys move, gaps and entries without "#"
    // as stored; a key such as Hand does not come along.
    struct Case {
        const char *what;
        QByteArray settings;
        QString oldName;
        QString newName;
        QString gone;   // a section erased; empty: none
        QString kept;   // a section that must stay as it was; empty: none
        QString standardType;
        QStringList newSection;
    } const cases[] = {
        {"beta to delta", threeTypes("Standard=1\r\n"), "beta", "delta", "beta", "gamma", "Alpha",
         {"Number=2", "Comment=new comment", "Template1=b1#b1.txt", "Template2=b2#b2.txt"}},
        {"another letter case of its own name", threeTypes("Standard=1\r\n"), "beta", "Beta", {}, "Alpha", "Alpha",
         {"Number=2", "Comment=new comment", "Template1=b1#b1.txt", "Template2=b2#b2.txt"}},
        {"the standard one, now sorting last", threeTypes("Standard=2\r\n"), "beta", "zeta", "beta", "Alpha", "zeta",
         {"Number=2", "Comment=new comment", "Template1=b1#b1.txt", "Template2=b2#b2.txt"}},
        {"one before the standard one, now sorting after it", threeTypes("Standard=2\r\n"), "Alpha", "delta",
         "Alpha", "gamma", "beta", {"Number=1", "Comment=new comment", "Template1=a#a.txt"}},
        {"one of a pair sharing a section", "[DevTypes]\r\nNumber=2\r\nStandard=1\r\nDevType1=beta\r\nDevType2=Beta\r\n"
         "[beta]\r\nNumber=1\r\nTemplate1=shared#s.txt\r\n", "Beta", "delta", {}, "beta", "beta",
         {"Number=1", "Comment=new comment", "Template1=shared#s.txt"}},
        {"entries stored without # and gaps move as stored", "[DevTypes]\r\nNumber=1\r\nDevType1=x\r\n"
         "[x]\r\nNumber=3\r\nTemplate1=bare.txt\r\nTemplate3=t#t.txt\r\nHand=made\r\n", "x", "y", "x", {}, {},
         {"Number=3", "Comment=new comment", "Template1=bare.txt", "Template3=t#t.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueStore store = storeOf(c.settings);
        const QStringList keptLines = section(c.kept);
        // The stored number, not the list position. 0 means the name is not listed, which would
        // make the comparison below meaningless.
        const qint32 k = store.devTypeNumber(c.oldName);
        ASSERT_GT(k, 0);
        EXPECT_EQ(store.renameDevType(c.oldName, c.newName, QStringLiteral("new comment")), WriteResult::Written);
        EXPECT_EQ(store.devTypeNumber(c.newName), k) << "the renamed development type keeps its number";
        // The lookup minds letter case: after beta has become Beta, "beta" is no longer found,
        // although both name the same section.
        EXPECT_EQ(store.devTypeNumber(c.oldName), 0);
        EXPECT_EQ(section(c.newName), sorted(c.newSection));
        // No section is expected to go when only the letter case changes or when another listed
        // name still uses it.
        if (!c.gone.isEmpty()) {
            EXPECT_FALSE(hasSection(bytes(), c.gone));
        }
        // A section that is also the new name's own gets the new comment, so it could not be
        // compared with its old lines.
        if (!c.kept.isEmpty() && c.kept.compare(c.newName, Qt::CaseInsensitive) != 0) {
            EXPECT_EQ(section(c.kept), keptLines);
        }
        EXPECT_EQ(store.standardDevType(), c.standardType);
    }
}

TEST_F(CatalogueStoreTest, CopyingStoresTheShownEntriesAndCommentUnderTheName)
{
    // The second row has no type. storeEntries would leave such a row out, but a copy stores it as
    // "#no type.txt", so that the copy reads back exactly as shown.
    const Rows shown{{"c1", "c1.txt"}, {"", "no type.txt"}};
    // A new name is listed as DevType4 and, sorting first, moves Alpha from position 1 to 2, so
    // "Standard" becomes 2. A name already listed gets no second number: beta's entries and its
    // comment are replaced and [DevTypes] stays as it was.
    struct Case {
        const char *what;
        QByteArray standard;
        QString name;
        QStringList section;
        QStringList devTypes;
    } const cases[] = {
        {"under a new name sorting before the standard one", "Standard=1\r\n", "Aardvark",
         {"Number=2", "Comment=copied", "Template1=c1#c1.txt", "Template2=#no type.txt"},
         {"Number=4", "Standard=2", "DevType1=gamma", "DevType2=beta", "DevType3=Alpha", "DevType4=Aardvark"}},
        {"into a listed development type with more entries: keys above stay", "Standard=1\r\n", "beta",
         {"Number=2", "Comment=copied", "Template1=c1#c1.txt", "Template2=#no type.txt"},
         {"Number=3", "Standard=1", "DevType1=gamma", "DevType2=beta", "DevType3=Alpha"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueStore store = storeOf(threeTypes(c.standard));
        const QStringList alpha = section(QStringLiteral("Alpha"));
        EXPECT_EQ(store.copyDevType(c.name, shown, QStringLiteral("copied")), WriteResult::Written);
        EXPECT_EQ(section(c.name), sorted(c.section));
        EXPECT_EQ(store.entries(c.name), shown);
        EXPECT_EQ(section(QStringLiteral("DevTypes")), sorted(c.devTypes));
        EXPECT_EQ(section(QStringLiteral("Alpha")), alpha) << "the copied development type keeps what it held";
        EXPECT_EQ(store.standardDevType(), QStringLiteral("Alpha"));
    }
}

TEST_F(CatalogueStoreTest, DeletingNumbersTheRestAnewAndKeepsStandardOnItsDevelopmentType)
{
    // The remaining names are numbered in list order, not in their stored order: without beta,
    // Alpha goes from DevType3 to DevType1 and gamma from DevType1 to DevType2. "Standard" follows
    // its type, here gamma from position 3 to 2, and is removed when its own type is deleted. A
    // section goes with its name unless another listed name differs only in letter case and still
    // uses it.
    struct Case {
        const char *what;
        QByteArray settings;
        QString name;
        QStringList remaining; // in list order
        QStringList devTypes;
        bool sectionStays;
        QString standardType; // empty: "Standard" is gone
    } const cases[] = {
        {"the second of three", threeTypes("Standard=3\r\n"), "beta", {"Alpha", "gamma"},
         {"Number=2", "Standard=2", "DevType1=Alpha", "DevType2=gamma"}, false, "gamma"},
        {"the one before the standard one", threeTypes("Standard=2\r\n"), "Alpha", {"beta", "gamma"},
         {"Number=2", "Standard=1", "DevType1=beta", "DevType2=gamma"}, false, "beta"},
        {"the one after the standard one", threeTypes("Standard=1\r\n"), "gamma", {"Alpha", "beta"},
         {"Number=2", "Standard=1", "DevType1=Alpha", "DevType2=beta"}, false, "Alpha"},
        {"the standard one", threeTypes("Standard=2\r\n"), "beta", {"Alpha", "gamma"},
         {"Number=2", "DevType1=Alpha", "DevType2=gamma"}, false, {}},
        {"the only one", "[DevTypes]\r\nNumber=1\r\nStandard=1\r\nDevType1=Solo\r\n[Solo]\r\nNumber=1\r\nTemplate1=s#s\r\n",
         "Solo", {}, {"Number=0"}, false, {}},
        {"one of a pair sharing a section", "[DevTypes]\r\nNumber=3\r\nDevType1=alpha\r\nDevType2=Alpha\r\nDevType3=b\r\n"
         "[Alpha]\r\nNumber=1\r\nTemplate1=shared#s.txt\r\n", "alpha", {"Alpha", "b"},
         {"Number=2", "DevType1=Alpha", "DevType2=b"}, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueStore store = storeOf(c.settings);
        // Taken before the deletion, so that a shared section can be shown to keep its lines.
        const QStringList ownSection = section(c.name);
        EXPECT_EQ(store.deleteDevType(c.name), WriteResult::Written);
        EXPECT_EQ(section(QStringLiteral("DevTypes")), sorted(c.devTypes));
        EXPECT_EQ(store.listOrder(), c.remaining);
        if (c.sectionStays) {
            EXPECT_EQ(section(c.name), ownSection);
        } else {
            EXPECT_FALSE(hasSection(bytes(), c.name));
        }
        EXPECT_EQ(store.standardDevType(), c.standardType);
    }
}

TEST_F(CatalogueStoreTest, StandardNamesTheDevelopmentTypeAtItsListPosition)
{
    CatalogueStore store = storeOf(threeTypes("Standard=1\r\n"));
    // Gamma is stored as DevType1 but listed third, so 3 is what has to be written.
    EXPECT_EQ(store.setStandardDevType(QStringLiteral("gamma")), WriteResult::Written);
    EXPECT_EQ(store.standard(), 3);
    // Taken after the first write: setting the same type again and naming one that is not listed
    // must both leave the file alone. An unknown name does not clear "Standard".
    const QByteArray before = bytes();
    EXPECT_EQ(store.setStandardDevType(QStringLiteral("gamma")), WriteResult::Unchanged);
    EXPECT_EQ(store.setStandardDevType(QStringLiteral("not listed")), WriteResult::Unchanged);
    EXPECT_EQ(bytes(), before);

    // Position 0, one past the three names, a value that is no number and a missing key all mean
    // that no development type is standard.
    for (const QByteArray &standard : {QByteArray("Standard=0\r\n"), QByteArray("Standard=4\r\n"),
                                       QByteArray("Standard=x\r\n"), QByteArray()}) {
        SCOPED_TRACE(standard.constData());
        EXPECT_EQ(storeOf(threeTypes(standard)).standardDevType(), QString());
    }
}

TEST_F(CatalogueStoreTest, GroupedWritesToAReadOnlyFileAreRefusedAndChangeNothing)
{
    const Rows shown{{"x", "x.txt"}};
    // Most of these commands change several keys or sections. Comparing the whole file after a
    // refusal shows that no part of the group was stored before it failed.
    struct Case {
        const char *what;
        std::function<WriteResult(CatalogueStore &)> command;
    } const cases[] = {
        {"store entries", [&](CatalogueStore &s) { return s.storeEntries(QStringLiteral("beta"), {}, shown); }},
        {"add", [](CatalogueStore &s) { return s.addDevType(QStringLiteral("delta")); }},
        {"rename", [&](CatalogueStore &s) {
             return s.renameDevType(QStringLiteral("beta"), QStringLiteral("delta"), {});
         }},
        {"copy", [&](CatalogueStore &s) { return s.copyDevType(QStringLiteral("delta"), shown, {}); }},
        {"delete", [](CatalogueStore &s) { return s.deleteDevType(QStringLiteral("beta")); }},
        {"comment", [](CatalogueStore &s) { return s.storeComment(QStringLiteral("beta"), QStringLiteral("new")); }},
        {"standard", [](CatalogueStore &s) { return s.setStandardDevType(QStringLiteral("gamma")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueStore store = storeOf(threeTypes("Standard=1\r\n"));
        // Has to follow storeOf, which still writes the file.
        ASSERT_TRUE(QFile::setPermissions(store.fileName(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const QByteArray before = bytes();
        EXPECT_EQ(c.command(store), WriteResult::Refused);
        EXPECT_EQ(bytes(), before);
        // The next case writes the same file, so it must be writable again. The checks above are
        // EXPECT and not ASSERT, so a failed one still reaches this line.
        QFile::setPermissions(store.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(CatalogueStoreTest, NameRules)
{
    using Rule = DevTypeNameRule;
    const QStringList listed{"Alpha", "beta"};
    // renaming is the listed name about to be replaced, empty when a name is added. It is left out
    // of the search for a twin: Beta is allowed when renaming beta, but ALPHA still clashes with
    // Alpha. The NUL case joins a QChar to the text because a literal that begins with a NUL would
    // be read as empty.
    struct Case {
        QString name;
        QString renaming;
        Rule broken;
    } const cases[] = {
        {"gamma", {}, Rule::None},
        {"C++ and Qt", {}, Rule::None},
        {"a#b", {}, Rule::None},
        {"\u00DCbersicht", {}, Rule::None},
        {"Alpha", {}, Rule::None}, // listed already: the commands decide, not the rules
        {"", {}, Rule::BlankOrEmpty},
        {"   ", {}, Rule::BlankOrEmpty},
        {" lead", {}, Rule::BlankOrEmpty},
        {"trail ", {}, Rule::BlankOrEmpty},
        {"tab\t", {}, Rule::BlankOrEmpty},
        {"a[b", {}, Rule::SectionCharacter},
        {"a]b", {}, Rule::SectionCharacter},
        {"[x]", {}, Rule::SectionCharacter},
        {"two\nlines", {}, Rule::SectionCharacter},
        {"two\rlines", {}, Rule::SectionCharacter},
        {QString(QChar(0)) + "nul", {}, Rule::SectionCharacter},
        {"Options", {}, Rule::ReservedSection},
        {"OPTIONS", {}, Rule::ReservedSection},
        {"devtypes", {}, Rule::ReservedSection},
        {"DevTypes", {}, Rule::ReservedSection},
        {"ALPHA", {}, Rule::LetterCaseTwin},
        {"Beta", {}, Rule::LetterCaseTwin},
        {"Beta", "beta", Rule::None},
        {"ALPHA", "beta", Rule::LetterCaseTwin},
        {"Options", "beta", Rule::ReservedSection},
        // The first rule broken is the one named.
        {" [x", {}, Rule::BlankOrEmpty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " renaming " + c.renaming.toStdString());
        QString twin;
        EXPECT_EQ(devTypeNameRuleBroken(c.name, listed, c.renaming, &twin), c.broken);
        // The yes-or-no form has to agree with the rule named, for every case.
        EXPECT_EQ(devTypeNameAllowed(c.name, listed, c.renaming), c.broken == Rule::None);
        if (c.broken == Rule::LetterCaseTwin) {
            // The twin is the name as the list spells it, so "ALPHA" has to give back "Alpha". It
            // is looked at only when this rule is the one broken.
            EXPECT_TRUE(listed.contains(twin) && twin.compare(c.name, Qt::CaseInsensitive) == 0) << twin.toStdString();
        }
    }
}
