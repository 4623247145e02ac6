#include "catalogue/CatalogueEntries.h"
#include "picker/PickerIndexer.h"
#include "support/OtherProcess.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>

#include <unistd.h>

// The picker's index of every entry, read in the background and brought up
// to date after another program changed the settings file: after each
// change it holds what a fresh read of the catalogue finds, and only the
// sections that changed were read again.

namespace {

QByteArray section(const QByteArray &name, int entries)
{
    QByteArray bytes = "\r\n[" + name + "]\r\nNumber=" + QByteArray::number(entries) + "\r\nComment=About " + name + "\r\n";
    for (int r = 1; r <= entries; ++r)
        bytes += "Template" + QByteArray::number(r) + "=Entry " + QByteArray::number(r) + "#" + name.toLower() + "/e"
            + QByteArray::number(r) + ".txt\r\n";
    return bytes;
}

// Five development types of four entries each, stored in another order than
// the list shows them; a duplicate key and a quoted value among them.
QByteArray catalogue()
{
    QByteArray bytes = "[Options]\r\nTemplateDir=Template\\\r\n\r\n[DevTypes]\r\nNumber=5\r\n"
                       "DevType1=Pascal\r\nDevType2=C++\r\nDevType3=Letters\r\nDevType4=Ada\r\nDevType5=Bash\r\n";
    for (const char *name : {"Pascal", "C++", "Letters", "Ada", "Bash"})
        bytes += section(name, 4);
    bytes.replace("[Ada]\r\n", "[Ada]\r\nTemplate2=First of two#first.txt\r\nTemplate3=\"Quoted#q.txt\"\r\n");
    return bytes;
}

// Writes the file the way another program does: its own process, a new file
// renamed over the old one.
void changeInAnotherProcess(const QString &file, const std::function<void(QByteArray &)> &change)
{
    const bool written = inAnotherProcess([&] {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QByteArray bytes = in.readAll();
        change(bytes);
        const QByteArray temporary = QFile::encodeName(file) + ".other";
        std::FILE *out = std::fopen(temporary.constData(), "wb");
        return out && std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out) == std::size_t(bytes.size())
            && std::fclose(out) == 0 && ::rename(temporary.constData(), QFile::encodeName(file).constData()) == 0;
    });
    ASSERT_TRUE(written);
}

// Lets the background read finish and hand its index over.
void waitForUpdate(PickerIndexer &indexer, quint64 generationBefore)
{
    const QDeadlineTimer deadline(10000);
    while (indexer.generation() == generationBefore && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_NE(indexer.generation(), generationBefore) << "the background read never finished";
}

QList<CatalogueEntry> freshRead(const QString &file)
{
    return allEntries(CatalogueStore(file));
}

struct Change {
    const char *what;
    std::function<void(QByteArray &)> edit;
    int sectionsReadAgain;
};

void PrintTo(const Change &change, std::ostream *out)
{
    *out << change.what;
}

class IndexAfterAChange : public ::testing::TestWithParam<Change> {};

TEST_P(IndexAfterAChange, EqualsAFreshReadAndReadsOnlyTheChangedSections)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("quorvel.ini"), catalogue());
    PickerIndexer indexer;
    indexer.refresh(file);
    waitForUpdate(indexer, 0);
    ASSERT_EQ(indexer.index()->entries(), freshRead(file));
    ASSERT_EQ(indexer.index()->size(), 20);

    changeInAnotherProcess(file, GetParam().edit);
    const quint64 before = indexer.generation();
    indexer.refresh(file);
    waitForUpdate(indexer, before);
    EXPECT_EQ(indexer.index()->entries(), freshRead(file));
    EXPECT_EQ(indexer.sectionsReadLast(), GetParam().sectionsReadAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, IndexAfterAChange,
    ::testing::Values(
        Change{"an added development type",
               [](QByteArray &bytes) {
                   bytes.replace("Number=5\r\n", "Number=6\r\n");
                   bytes.replace("DevType5=Bash\r\n", "DevType5=Bash\r\nDevType6=Cobol\r\n");
                   bytes += section("Cobol", 3);
               },
               1},
        Change{"a renamed entry",
               [](QByteArray &bytes) { bytes.replace("Template3=Entry 3#letters/e3.txt", "Template3=Reply#letters/reply.txt"); },
               1},
        Change{"a deleted section",
               [](QByteArray &bytes) {
                   bytes.replace("Number=5\r\n", "Number=4\r\n");
                   bytes.replace("DevType2=C++\r\n", "");
                   bytes.replace("DevType3=", "DevType2=");
                   bytes.replace("DevType4=", "DevType3=");
                   bytes.replace("DevType5=", "DevType4=");
                   bytes.replace(section("C++", 4), "");
               },
               0},
        Change{"a renamed development type",
               [](QByteArray &bytes) {
                   bytes.replace("DevType3=Letters", "DevType3=Briefe");
                   bytes.replace("[Letters]", "[Briefe]");
               },
               1},
        Change{"a count lowered by hand",
               [](QByteArray &bytes) { bytes.replace("[Bash]\r\nNumber=4", "[Bash]\r\nNumber=2"); },
               1}),
    [](const ::testing::TestParamInfo<Change> &info) { return "change" + std::to_string(info.index); });

// The hotkey pressed while the first read is still under way, or right after
// another program changed the file: the picker gets the whole catalogue as it
// is on disk then, not a part of it nor the one before.
TEST(IndexWhenThePickerOpens, IsTheFileAsItIsNowAlsoWhileAReadIsUnderWay)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("quorvel.ini"), catalogue());
    PickerIndexer indexer;
    indexer.refresh(file);
    EXPECT_EQ(indexer.update(file), QString());
    EXPECT_EQ(indexer.index()->entries(), freshRead(file));

    changeInAnotherProcess(file, [](QByteArray &bytes) { bytes.replace("Entry 1#pascal", "Begin#pascal"); });
    EXPECT_EQ(indexer.update(file), QString());
    EXPECT_EQ(indexer.index()->entries(), freshRead(file));
}

TEST(IndexWhenThePickerOpens, NamesAFileThatCannotBeReadAndHoldsNoEntries)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("quorvel.ini"), catalogue());
    PickerIndexer indexer;
    EXPECT_EQ(indexer.update(file), QString());
    ASSERT_EQ(indexer.index()->size(), 20);

    QFile::remove(file);
    const QString problem = indexer.update(file);
    EXPECT_TRUE(problem.contains(file)) << problem.toStdString();
    EXPECT_EQ(indexer.index()->size(), 0);
}

} // namespace
