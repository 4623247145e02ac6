#include "catalogue/CatalogueEntries.h"
#include "support/TestFolder.h"
#include "core/TextFile.h"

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
