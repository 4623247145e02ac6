// The catalogue view filled from the settings file: the list of development
// types, the standard selection, the grid, the caption and the status bar.

#include "CatalogueFixture.h"
#include "support/WindowControls.h"

#include "catalogue/DevTypeListModel.h"
#include "controls/ClickCheckBox.h"
#include "core/RegionalFormats.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Stored as beta, Alpha, gamma, which is not the order in which the list shows them, so a test can
// tell the two orders apart. gamma has no section of its own. %STANDARD% is a placeholder that
// greekCatalogue() must fill before the text goes to open().
const QByteArray GreekCatalogue = "[Options]\r\n"
                                  "[DevTypes]\r\n"
                                  "Number=3\r\n"
                                  "Standard=%STANDARD%\r\n"
                                  "DevType1=beta\r\n"
                                  "DevType2=Alpha\r\n"
                                  "DevType3=gamma\r\n"
                                  "[beta]\r\n"
                                  "Number=2\r\n"
                                  "Comment=the second letter\r\n"
                                  "Template1=Header#head.txt\r\n"
                                  "Template2=Body#body.txt\r\n"
                                  "[Alpha]\r\n"
                                  "Number=1\r\n"
                                  "Template1=First#first.txt\r\n";

QByteArray greekCatalogue(const QByteArray &standard)
{
    // Works on a copy, because QByteArray::replace changes the array in place and the next test
    // still needs the placeholder.
    QByteArray settings = GreekCatalogue;
    return settings.replace("%STANDARD%", standard);
}

} // namespace

class CatalogueViewTest : public CatalogueFixture {};

// Checks in one go what a load fills: the list, the selection, the edit fields, the tick, the grid
// and its column titles.
TEST_F(CatalogueViewTest, ListIsSortedAndTheStandardDevelopmentTypeSelected)
{
    // Standard counts positions in the sorted list from one, not the DevType numbers: DevType2 is
    // Alpha, yet 2 selects beta, the second name of Alpha, beta, gamma.
    open(greekCatalogue("2"));

    EXPECT_EQ(listItems(), QStringList({"Alpha", "beta", "gamma"}));
    // The view counts from zero, so Standard=2 becomes position 1.
    EXPECT_EQ(ui(form).devTypeList()->selectedPosition(), 1);
    EXPECT_EQ(page()->selection().devType, QStringLiteral("beta"));
    // gamma counts as a development type although it has no section.
    EXPECT_EQ(page()->selection().devTypeCount, 3);
    EXPECT_EQ(ui(form).devTypeNameEdit()->text(), QStringLiteral("beta"));
    EXPECT_EQ(ui(form).commentEdit()->text(), QStringLiteral("the second letter"));
    EXPECT_TRUE(ui(form).standardCheckBox()->isChecked());
    EXPECT_EQ(gridRows(), QStringList({"1|Header|head.txt", "2|Body|body.txt"}));
    EXPECT_EQ(page()->selection().entryCount, 2);
    EXPECT_EQ(ui(form).entryGrid()->currentRow(), 0);
    EXPECT_EQ(ui(form).entryGrid()->currentColumn(), 0);
    const QAbstractItemModel *entries = ui(form).entryGrid()->model();
    // The number column is not a column of the model. GridColumn1 therefore titles it through the
    // grid, while GridColumn3 ends up as model column 1. GridColumn2 is not in the fixture's
    // language file, so model column 0 falls back to its default title.
    EXPECT_EQ(ui(form).entryGrid()->numberColumnTitle(), QStringLiteral("No."));
    EXPECT_EQ(entries->headerData(0, Qt::Horizontal), QStringLiteral("Type")) << "missing caption: default";
    EXPECT_EQ(entries->headerData(1, Qt::Horizontal), QStringLiteral("Template file"));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// A standard that cannot be used must still leave a development type on show, but without the
// tick, so that the fallback is not mistaken for the stored standard.
TEST_F(CatalogueViewTest, StandardNamingNoPositionSelectsTheFirstItemUnticked)
{
    // An empty value, both sides of the valid range 1 to 3, a negative number and text that is no
    // number.
    for (const QByteArray standard : {"", "0", "-1", "4", "x"}) {
        SCOPED_TRACE(standard.constData());
        open(greekCatalogue(standard));
        EXPECT_EQ(ui(form).devTypeList()->selectedPosition(), 0);
        EXPECT_EQ(page()->selection().devType, QStringLiteral("Alpha"));
        EXPECT_EQ(gridRows(), QStringList({"1|First|first.txt"}));
        EXPECT_FALSE(ui(form).standardCheckBox()->isChecked());
    }
    // The upper end of the range still counts: 3 selects the last item, and this time the box is
    // ticked.
    open(greekCatalogue("3"));
    EXPECT_EQ(page()->selection().devType, QStringLiteral("gamma"));
    EXPECT_TRUE(ui(form).standardCheckBox()->isChecked());
}

TEST_F(CatalogueViewTest, EmptyCatalogueShowsAnEmptyListAndOneEmptyRow)
{
    // There is no Number key here either, so a missing count has to read as an empty catalogue.
    open("[DevTypes]\r\nStandard=0\r\n");
    EXPECT_EQ(ui(form).listItems(), QStringList());
    EXPECT_EQ(page()->selection().devType, QString());
    // One blank row remains even with nothing to show; selection() then has an empty development
    // type.
    EXPECT_EQ(ui(form).gridRowCount(), 1);
    EXPECT_FALSE(ui(form).standardCheckBox()->isChecked()) << "no selected position can be the standard one";

    // A key in the empty list runs the switch, which has nothing to switch to.
    const QByteArray before = fileBytes();
    // The key goes straight to the list widget, so the test needs no shown window and no focus.
    QTest::keyClick(ui(form).devTypeList(), Qt::Key_Down);
    EXPECT_EQ(page()->selection().devType, QString());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(CatalogueViewTest, EntriesSplitAtTheFirstHashWithTheFileCutAt255Characters)
{
    // With 254 characters in front, the next one is the 255th: of the "yz" that follows, y is kept
    // and z is cut off.
    const QString x254(254, QLatin1Char('x'));
    // One character but two UTF-16 units in a QString. 254 x and this one make 255 characters in
    // 256 units, so a cut that counted units would leave half a surrogate pair.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    // A stored value and the two cells it must give. Without a hash the whole value is the file
    // and the type stays empty; a second hash belongs to the file.
    struct Case {
        QString stored;
        QString type;
        QString file;
    } const cases[] = {
        {QStringLiteral("a#b#c"), QStringLiteral("a"), QStringLiteral("b#c")},
        {QStringLiteral("abc"), {}, QStringLiteral("abc")},
        {QStringLiteral("#x"), {}, QStringLiteral("x")},
        {QStringLiteral("Header#"), QStringLiteral("Header"), {}},
        {QStringLiteral("T#") + x254 + QStringLiteral("yz"), QStringLiteral("T"), x254 + QLatin1Char('y')},
        {x254 + QStringLiteral("yz"), {}, x254 + QLatin1Char('y')},
        // 255 characters end with a character outside the BMP: kept whole.
        {QStringLiteral("T#") + x254 + smile + QStringLiteral("z"), QStringLiteral("T"), x254 + smile},
        {QStringLiteral("\u00DC#\u65E5\u672C.txt"), QStringLiteral("\u00DC"), QStringLiteral("\u65E5\u672C.txt")},
    };
    // Number follows the size of the table, so a new case needs no other change. With no Standard
    // key the first item is shown, here the single one, D.
    QByteArray settings = "[DevTypes]\nNumber=1\nDevType1=D\n[D]\nNumber=" + QByteArray::number(std::size(cases)) + "\n";
    // Template keys count from one while the table and the grid rows count from zero.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        settings += "Template" + QByteArray::number(i + 1) + "=" + cases[i].stored.toUtf8() + "\n";
    open(settings);

    // Stops here on a wrong row count, since the loop below reads the cells by row.
    ASSERT_EQ(ui(form).gridRowCount(), int(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ui(form).cell(int(i), 0), cases[i].type);
        EXPECT_EQ(ui(form).cell(int(i), 1), cases[i].file);
    }
}

// A gap before the last entry is an empty row; "Number" counts no further
// than the last entry there is.
TEST_F(CatalogueViewTest, NumberingGapsReadBackAsEmptyRows)
{
    // Template2 and Template4 are both missing. The first leaves row 2 empty because Template3
    // follows it; the second gives no row at all, although Number says 4.
    open("[DevTypes]\nNumber=1\nDevType1=D\n[D]\nNumber=4\nTemplate1=a#1.txt\nTemplate3=c#3.txt\n");
    EXPECT_EQ(gridRows(), QStringList({"1|a|1.txt", "2||", "3|c|3.txt"}));
}

// Covers both ways to have no entries. Zero also holds a leftover Template1, which must stay
// hidden because Number=0 limits what is read.
TEST_F(CatalogueViewTest, DevelopmentTypeWithoutEntriesShowsOneEmptyRow)
{
    // Sorted, the names are Bare, Full, Zero, so Standard=2 starts on Full.
    open("[DevTypes]\nNumber=3\nDevType1=Full\nDevType2=Bare\nDevType3=Zero\nStandard=2\n"
         "[Full]\nNumber=2\nTemplate1=a#1.txt\nTemplate2=b#2.txt\n[Zero]\nNumber=0\nTemplate1=ghost#g.txt\n");
    ASSERT_EQ(page()->selection().devType, QStringLiteral("Full"));

    for (const char *name : {"Bare", "Zero"}) { // no section; "Number" = 0
        SCOPED_TRACE(name);
        // Both rounds start from a filled grid with its second row chosen, so old cells, an old
        // current row or an old selection would show up after the switch.
        page()->showDevType(QStringLiteral("Full"));
        ui(form).clickCell(1, 0);
        // Taken after the click, so it names Full's second entry, which the switch to an empty
        // development type must leave in the caption.
        const QString caption = form->windowTitle();
        page()->showDevType(QString::fromLatin1(name));
        EXPECT_EQ(ui(form).gridRowCount(), 1);
        EXPECT_EQ(ui(form).cell(0, 0), QString());
        EXPECT_EQ(ui(form).cell(0, 1), QString());
        EXPECT_EQ(ui(form).entryGrid()->currentRow(), 0);
        EXPECT_EQ(page()->selection().entryName, QString());
        EXPECT_EQ(page()->selection().entryFile, QString());
        // The blank row is there to be seen in the grid but is not counted as an entry.
        EXPECT_EQ(page()->selection().entryCount, 0);
        EXPECT_EQ(form->windowTitle(), caption) << "the caption is left as it was";
    }
}

// The caption and the first two status panels follow the current row, first at load and then after
// a click on another row.
TEST_F(CatalogueViewTest, CaptionAndStatusBarNameTheEntryShown)
{
    open("[DevTypes]\nNumber=1\nDevType1=C++\n[C++]\nNumber=2\nTemplate1=Header#head.txt\nTemplate2=Class#class.h\n");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - C++:Header - head.txt"));
    EXPECT_EQ(page()->selection().entryName, QStringLiteral("Header"));
    EXPECT_EQ(page()->selection().entryFile, QStringLiteral("head.txt"));

    EXPECT_EQ(ui(form).statusPanels(0)->text(), QStringLiteral("C++"));
    EXPECT_EQ(ui(form).statusPanels(1)->text(), QStringLiteral("Header"));
    // Kept to compare with the text after the click below, which must change the entry panel and
    // leave this one alone.
    const QString productLine = ui(form).statusPanels(2)->text();
    EXPECT_TRUE(productLine.contains(QStringLiteral("Quorvel")));
    EXPECT_TRUE(productLine.contains(QStringLiteral("2026")));
    EXPECT_EQ(ui(form).statusPanels(3)->text(), regionalShortDate());

    ui(form).clickCell(1, 0);
    EXPECT_EQ(ui(form).statusPanels(0)->text(), QStringLiteral("C++"));
    EXPECT_EQ(ui(form).statusPanels(1)->text(), QStringLiteral("Class"));
    EXPECT_EQ(ui(form).statusPanels(2)->text(), productLine) << "the same product line every time";
}

TEST_F(CatalogueViewTest, LookUpsCompareNamesExactly)
{
    // Alpha and alpha2 differ in case and in length, so neither a case-blind comparison nor a
    // match on the beginning of the name would pass.
    open("[DevTypes]\nNumber=3\nDevType1=beta\nDevType2=Alpha\nDevType3=alpha2\n");
    const auto *names = qobject_cast<const DevTypeListModel *>(ui(form).devTypeList()->model());
    ASSERT_NE(names, nullptr);
    // Two numberings meet here. The model gives the zero-based place in the sorted list and -1 for
    // an unknown name; devTypeNumber() gives the N of DevTypeN and 0 for an unknown one. Alpha is
    // at place 0 but has number 2.
    EXPECT_EQ(names->position(QStringLiteral("Alpha")), 0);
    EXPECT_EQ(names->position(QStringLiteral("alpha")), -1);
    EXPECT_EQ(names->position(QStringLiteral("alpha2")), 1);
    EXPECT_EQ(CatalogueStore(iniPath).devTypeNumber(QStringLiteral("Alpha")), 2);
    EXPECT_EQ(CatalogueStore(iniPath).devTypeNumber(QStringLiteral("alpha")), 0);
}

TEST_F(CatalogueViewTest, SwitchShowsTheSelectedDevelopmentTypeAndItsStandardMark)
{
    open(greekCatalogue("2"));
    ASSERT_TRUE(ui(form).standardCheckBox()->isChecked());
    int boxClicks = 0;
    // Connected after open(), so that the tick set during the load is not counted.
    QObject::connect(ui(form).standardCheckBox(), &ClickCheckBox::click, form.get(), [&] { ++boxClicks; });

    select(0);
    EXPECT_EQ(page()->selection().devType, QStringLiteral("Alpha"));
    EXPECT_EQ(ui(form).devTypeNameEdit()->text(), QStringLiteral("Alpha"));
    // Alpha has no Comment key, so beta's comment must be cleared rather than left standing.
    EXPECT_EQ(ui(form).commentEdit()->text(), QString());
    EXPECT_FALSE(ui(form).standardCheckBox()->isChecked());
    EXPECT_EQ(boxClicks, 1) << "unticking by the switch raises the box's click";
    EXPECT_EQ(gridRows(), QStringList({"1|First|first.txt"}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel - Alpha:First - first.txt"));
    EXPECT_EQ(ui(form).statusPanels(0)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(ui(form).statusPanels(1)->text(), QStringLiteral("First"));

    // Going back ticks the box again, which raises its click a second time: a change of the tick
    // by the program counts in both directions.
    select(1);
    EXPECT_TRUE(ui(form).standardCheckBox()->isChecked());
    EXPECT_EQ(boxClicks, 2);
    EXPECT_EQ(ui(form).commentEdit()->text(), QStringLiteral("the second letter"));

    // With nothing selected the switch does nothing.
    ui(form).devTypeList()->setSelectedPosition(-1);
    // Called directly, since the point is what the switch does when it finds no selected position:
    // beta stays in the selection and in the grid.
    page()->showSelectedDevType();
    EXPECT_EQ(page()->selection().devType, QStringLiteral("beta"));
    EXPECT_EQ(gridRows(), QStringList({"1|Header|head.txt", "2|Body|body.txt"}));
}

TEST_F(CatalogueViewTest, AbsurdCountsWrittenByHandStopAtTheLastKey)
{
    // A gap before the last key is an empty item, sorted before C.
    open("[DevTypes]\r\nNumber=2147483647\r\nStandard=2\r\nDevType2=C\r\n"
         "[C]\r\nNumber=999999999\r\nTemplate1=Head#h.txt\r\n");

    // DevType1 is missing and DevType2 is the last key, so the count of 2147483647 shrinks to two
    // items. The empty one takes position 1, which is why Standard=2 means C.
    EXPECT_EQ(ui(form).devTypeList()->model()->rowCount(), 2);
    EXPECT_EQ(page()->selection().devType, QStringLiteral("C"));
    EXPECT_EQ(ui(form).gridRowCount(), 1);
    EXPECT_EQ(ui(form).cell(0, 1), QStringLiteral("h.txt"));
    // An unknown name is the longest search, as no match ends it early; it too has to stop at the
    // last key instead of running up to Number.
    EXPECT_EQ(CatalogueStore(iniPath).devTypeNumber(QStringLiteral("missing")), 0);
}
