/*
 * Checks the catalogue's bulk readers against a slow model that looks up one key at a time, so
 * most expected lists are computed from the same settings file and not written down by hand. Each
 * case writes its bytes to quorvel.ini in a fresh folder, opens a store on it and compares whole
 * lists, with their order and entry numbers. Counts at the integer limits and a missing file have
 * their own tests with literal results.
 */
#include "catalogue/CatalogueEntries.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"
#include "core/Numbers.h"
#include "core/text/Characters.h"
#include "core/text/TextFile.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

// The catalogue reader reads what the settings engine reads key by key,
// however the settings file was written.

namespace {

// The catalogue as readIniString reads it, one key at a time.
struct KeyByKey {
    QString file;

    QString value(const QString &section, const QString &key) const { return readIniString(file, section, key, {}); }
    // "Number" (a negative one counts none), but no further than the last
    // numbered key within it that holds a value (no case here has a
    // numbered key without one).
    qint32 count(const QString &section, const QString &prefix) const
    {
        // The loop below looks up one key per step, so the count has to be bounded before it
        // starts. Number=-3 becomes 0, and 99999999 becomes MaxCatalogueCount.
        qint32 n = std::clamp(leadingNumber(value(section, QStringLiteral("Number"))), 0, MaxCatalogueCount);
        // Walks down to the highest key that holds a value, so gaps below it stay counted: with
        // Number=3000 and only Template1 and Template3 stored it stops at 3.
        while (n > 0 && value(section, prefix + QString::number(n)).isEmpty())
            --n;
        return n;
    }
    // Not clamped as count is: a negative or too large number passes through, and the store has to
    // report the same.
    qint32 standard() const { return leadingNumber(value(QStringLiteral("DevTypes"), QStringLiteral("Standard"))); }
    // prefix + "1" to prefix + "<Number>".
    QStringList numbered(const QString &section, const QString &prefix) const
    {
        // Keys in a gap are asked for too, so that index i of the result belongs to key number i +
        // 1; entries() takes its numbers from that.
        QStringList keys;
        const qint32 n = count(section, prefix);
        for (qint32 k = 1; k <= n; ++k)
            keys.append(prefix + QString::number(k));
        return readIniValues(file, section, keys);
    }
    QStringList listOrder() const
    {
        QStringList names = numbered(QStringLiteral("DevTypes"), QStringLiteral("DevType"));
        sortInListOrder(names);
        return names;
    }
    QList<CatalogueEntry> entries() const
    {
        QList<CatalogueEntry> result;
        for (const QString &devType : listOrder()) {
            const QStringList values = numbered(devType, QStringLiteral("Template"));
            for (qsizetype i = 0; i < values.size(); ++i) {
                const TemplateEntry entry = splitEntry(values[i]);
                result.append({devType, qint32(i + 1), entry.type, entry.file});
            }
        }
        return result;
    }
};

// Bytes and not text, because the cases also differ in encoding and line ends. A case states no
// expected result; KeyByKey supplies it.
struct SettingsCase {
    const char *what;
    QByteArray bytes;
};

class AllEntries : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(AllEntries, ReadWhatTheEngineReadsKeyByKey)
{
    TestFolder folder;
    const CatalogueStore store(folder.write(QStringLiteral("quorvel.ini"), GetParam().bytes));
    const QList<CatalogueEntry> expected = KeyByKey{store.fileName()}.entries();
    // Two empty lists would compare equal, so a case that neither way can read would pass without
    // this.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(allEntries(store), expected);
    // The store reads each development type as the Templates page asks for it.
    QList<CatalogueEntry> byStore;
    // Builds the flat list again from the calls for single types. The number comes from the row's
    // position, which is right only while entries() keeps a gap as an empty row.
    for (const QString &devType : store.listOrder()) {
        const QList<TemplateEntry> entries = store.entries(devType);
        EXPECT_EQ(store.entryCount(devType), KeyByKey{store.fileName()}.count(devType, QStringLiteral("Template")))
            << devType.toStdString();
        for (qsizetype i = 0; i < entries.size(); ++i)
            byStore.append({devType, qint32(i + 1), entries[i].type, entries[i].file});
    }
    EXPECT_EQ(byStore, expected);
}

// "Unicode" as Windows editors write it: UTF-16 with a byte order mark.
QByteArray encodeUtf16WithBom(const QString &text)
{
    // The flag puts the mark before the first text encoded. encode() returns an object that
    // converts lazily; returning a QByteArray completes it while the encoder still exists.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// With 300 and 2100 characters after the "#", these would show a read cut off at a shorter length.
// Each brings its own line end.
const QByteArray LongFile = "Long#" + QByteArray(300, 'f') + "\r\n";
const QByteArray LongValue = "Longer#" + QByteArray(2100, 'g') + "\r\n";

// In the windows-1252 case the letter e is written \x65, because a plain e is a hex digit and
// would be drawn into the escape before it. The "counts" case claims 3 entries but stores two
// keys, so it counts 2.
INSTANTIATE_TEST_SUITE_P(
    Files, AllEntries,
    ::testing::Values(
        SettingsCase{"plain", "[DevTypes]\r\nNumber=2\r\nDevType1=B\r\nDevType2=a\r\n[a]\r\nNumber=1\r\nTemplate1=T#f.txt\r\n"
                              "[B]\r\nNumber=2\r\nTemplate1=U#g.txt\r\nTemplate2=V#h.txt\r\n"},
        SettingsCase{"quirks", " [ devtypes ]\nnumber = 1\ndevtype1=Letters\n\n[LETTERS]\nNumber=\"4\"\n"
                               "template1 = 'Quoted#q.txt'\nTemplate2=no hash.txt\nTemplate2=second#ignored\n"
                               "; Template3=comment#c.txt\nTemplate4=#only file\n[Letters]\nTemplate3=later#section\n"},
        SettingsCase{"counts", "[DevTypes]\r\nNumber=1\r\nDevType1=X\r\n[X]\r\nNumber=3 entries\r\nTemplate1=" + LongFile
                               + "Template2=" + LongValue},
        // Counts reach no further than the last numbered key; a gap before it is
        // an empty entry. (HugeCounts tries the largest numbers.)
        SettingsCase{"hugecounts", "[DevTypes]\r\nNumber=2000\r\nDevType1=X\r\nDevType3=Y\r\n[X]\r\n"
                                    "Number=3000\r\nTemplate1=a#a.txt\r\nTemplate3=c#c.txt\r\n[Y]\r\n"
                                    "Number=4000 rows\r\nTemplate2=b#b.txt\r\n"},
        SettingsCase{"windows-1252", "[DevTypes]\r\nNumber=1\r\nDevType1=Gr\xFC\xDF\x65\r\n[Gr\xFC\xDF\x65]\r\nNumber=1\r\n"
                                     "Template1=Stra\xDF\x65#\xE4.txt\r\n"},
        SettingsCase{"nonascii", "[DevTypes]\nNumber=2\nDevType1=\xC3\x84rger\nD\xC3\xA9vType2=no\nDevType2=X\n"
                                            "[\xC3\xA4RGER]\nNumber=2\nT\xC3\xA9mplate1=no#no\nTemplate1=\xC3\xBC#\xC3\xB6.txt\n"
                                            "[X]\nNumber=1\nTemplate1=\xEF\xBB\xBFType#b.txt\n"},
        SettingsCase{"utf-16", encodeUtf16WithBom(QStringLiteral("[DevTypes]\r\nNumber=1\r\nDevType1=Ω\r\n[Ω]\r\nNumber=1\r\n"
                                                  "Template1=Typ#Datei.txt\r\n"))}),
    [](const ::testing::TestParamInfo<SettingsCase> &info) {
        // googletest takes only letters, digits and underscores in these names, so "utf-16"
        // becomes "utf16". A new case whose name holds a blank would need more than this erase.
        std::string name = info.param.what;
        std::erase(name, '-');
        return name;
    });

// A count far beyond the keys makes no rows of nothing: the release build
// once listed 100,000 empty rows and the sanitizers stopped on them.
TEST(HugeCounts, ReachNoFurtherThanTheLastKey)
{
    // 2147483647 is the largest signed 32-bit number; 4294967297 is 2^32 + 1 and would wrap round
    // to 1. Neither may show in the results: X ends at its key 3, and Y, without keys, at 0.
    TestFolder folder;
    const CatalogueStore store(folder.write(QStringLiteral("quorvel.ini"),
                                            "[DevTypes]\nNumber=2147483647\nDevType1=X\nDevType3=Y\n"
                                            "[X]\nNumber=2147483647\nTemplate1=a#a.txt\nTemplate3=c#c.txt\n"
                                            "[Y]\nNumber=4294967297\n"));
    EXPECT_EQ(store.devTypeCount(), 3);
    // DevType2 is missing, so its name is empty and sorts before X.
    EXPECT_EQ(store.listOrder(), (QStringList{QString(), QStringLiteral("X"), QStringLiteral("Y")}));
    EXPECT_EQ(store.entryCount(QStringLiteral("X")), 3);
    EXPECT_EQ(store.entries(QStringLiteral("X")).value(1), TemplateEntry());
    EXPECT_EQ(store.entryCount(QStringLiteral("Y")), 0);
    // All three rows are X's, the gap included; the empty name and Y add none.
    EXPECT_EQ(allEntries(store).size(), 3);
}

TEST(AllEntriesOfAMissingFile, NameTheFile)
{
    TestFolder folder;
    try {
        // A missing file is an error here, not an empty catalogue. Opening the store and reading
        // it both stand inside the try, so the test leaves open which of them throws.
        allEntries(CatalogueStore(folder.filePath(QStringLiteral("quorvel.ini"))));
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("quorvel.ini"))) << error.what();
    }
}

} // namespace

// The list read in one pass holds what the engine reads key by key.
TEST(DevTypeListInOnePass, ReadsWhatTheEngineReadsKeyByKey)
{
    // An empty list is a valid result here, as with a negative count or no section. In the
    // duplicates case the first of each key counts: one name, X, and standard 1.
    const SettingsCase cases[] = {
        {"plain", "[DevTypes]\r\nNumber=2\r\nDevType1=b\r\nDevType2=A\r\nStandard=2\r\n"},
        {"letter case, blanks and quotes", " [ devtypes ]\nSTANDARD = '1'\nnumber = \"3\"\ndevtype2=Y\ndevtype1=X\n"},
        {"duplicates, the first counts", "[DevTypes]\nNumber=1\nStandard=1\nDevType1=X\nNumber=2\nStandard=2\n"
                                         "DevType1=Z\n[DevTypes]\nNumber=5\n"},
        {"no standard, more names than counted", "[DevTypes]\nNumber=1\nDevType1=X\nDevType2=Y\n"},
        {"a negative count and standard", "[DevTypes]\nNumber=-3\nStandard=-1\nDevType1=X\n"},
        {"a count past the limit", "[DevTypes]\nNumber=99999999\nStandard=7 of them\nDevType1=X\n"},
        {"a key that looks like one", "[DevTypes]\nNumber=1\nStandards=2\nDevType1=X\n; Standard=3\n"},
        {"no section", "[Options]\nStandard=1\n"},
        // Unicode folds "ſ" to "s" and the ligature "ﬆ" to "st".
        {"names that fold to keys", "[DevTypes]\nNumber=2\n\xC5\xBFtandard=2\nDevType1=X\nDevType2=Y\n"},
        {"a ligature", "[DevTypes]\nNumber=1\n\xEF\xAC\x86\x61ndard=1\nDevType1=X\n"},
        {"a name outside ASCII", "[DevTypes]\nNumber=1\nD\xC3\xA9vType1=Y\nDevType1=X\n"},
    };
    for (const SettingsCase &c : cases) {
        TestFolder folder;
        const CatalogueStore store(folder.write(QStringLiteral("quorvel.ini"), c.bytes));
        const KeyByKey expected{store.fileName()};
        const CatalogueStore::DevTypeList list = store.devTypeList();
        EXPECT_EQ(list.count, expected.count(QStringLiteral("DevTypes"), QStringLiteral("DevType"))) << c.what;
        EXPECT_EQ(list.standard, expected.standard()) << c.what;
        EXPECT_EQ(list.names, expected.listOrder()) << c.what;
        // The single getters have to agree with the one-pass list, so a change to how one of them
        // reads belongs in the other too.
        EXPECT_EQ(store.devTypeCount(), list.count) << c.what;
        EXPECT_EQ(store.standard(), list.standard) << c.what;
        EXPECT_EQ(store.listOrder(), list.names) << c.what;
    }
}
