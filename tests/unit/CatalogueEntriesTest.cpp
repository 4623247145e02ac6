#include "catalogue/CatalogueEntries.h"
#include "support/TestFolder.h"
#include "core/text/TextFile.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

// Every entry at once reads what the catalogue store reads entry by entry,
// however the settings file was written.

namespace {

QList<CatalogueEntry> entryByEntry(const CatalogueStore &store)
{
    QList<CatalogueEntry> result;
    for (const QString &devType : store.listOrder()) {
        const QList<TemplateEntry> entries = store.entries(devType);
        for (qsizetype i = 0; i < entries.size(); ++i)
            result.append({devType, qint32(i + 1), entries[i].type, entries[i].file});
    }
    return result;
}

struct SettingsCase {
    const char *what;
    QByteArray bytes;
};

class AllEntries : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(AllEntries, ReadWhatTheStoreReadsEntryByEntry)
{
    TestFolder folder;
    const CatalogueStore store(folder.write(QStringLiteral("quorvel.ini"), GetParam().bytes));
    const QList<CatalogueEntry> expected = entryByEntry(store);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(allEntries(store), expected);
}

// "Unicode" as Windows editors write it: UTF-16 with a byte order mark.
QByteArray encodeUtf16WithBom(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

const QByteArray LongFile = "Long#" + QByteArray(300, 'f') + "\r\n";
const QByteArray LongValue = "Longer#" + QByteArray(2100, 'g') + "\r\n";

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
        SettingsCase{"windows-1252", "[DevTypes]\r\nNumber=1\r\nDevType1=Gr\xFC\xDF\x65\r\n[Gr\xFC\xDF\x65]\r\nNumber=1\r\n"
                                     "Template1=Stra\xDF\x65#\xE4.txt\r\n"},
        SettingsCase{"utf-16", encodeUtf16WithBom(QStringLiteral("[DevTypes]\r\nNumber=1\r\nDevType1=Ω\r\n[Ω]\r\nNumber=1\r\n"
                                                  "Template1=Typ#Datei.txt\r\n"))}),
    [](const ::testing::TestParamInfo<SettingsCase> &info) {
        std::string name = info.param.what;
        std::erase(name, '-');
        return name;
    });

TEST(AllEntriesOfAMissingFile, NameTheFile)
{
    TestFolder folder;
    try {
        allEntries(CatalogueStore(folder.filePath(QStringLiteral("quorvel.ini"))));
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("quorvel.ini"))) << error.what();
    }
}

} // namespace

// The list read in one pass holds what the store reads key by key.
TEST(DevTypeListInOnePass, ReadsWhatTheStoreReadsKeyByKey)
{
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
    };
    for (const SettingsCase &c : cases) {
        TestFolder folder;
        const CatalogueStore store(folder.write(QStringLiteral("quorvel.ini"), c.bytes));
        const CatalogueStore::DevTypeList list = store.devTypeList();
        EXPECT_EQ(list.count, store.devTypeCount()) << c.what;
        EXPECT_EQ(list.standard, store.standard()) << c.what;
        EXPECT_EQ(list.names, store.listOrder()) << c.what;
    }
}
