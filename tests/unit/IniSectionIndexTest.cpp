/*
 * Checks that an INI document stays right when its sections are read at different times relative
 * to the edits. The table cases run a few steps on settings.ini through the access functions, then
 * compare the bytes on disk, some chosen keys and a fresh IniDocument of the same bytes. A random
 * test does the like on an IniDocument directly, through its plan and apply calls. Which sections
 * the steps touch matters as much as the edits themselves, so an added read can defeat a case.
 */
#include "core/ini/IniDocument.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// A section's keys are read on its first use: edits made while other
// sections are still unread must leave those sections readable as a fresh
// read of the bytes reads them.

namespace {

const QString Ini = QStringLiteral("settings.ini");

enum class Op { Read, Write, Delete, Erase };

struct Step {
    Op op;
    const char *section;
    const char *key = "";
    const char *value = "";
};

struct Expected {
    const char *section;
    const char *key;
    const char *value;  // "<default>" when missing
};

// before and after are the bytes of the whole file, and reads are looked up once the steps are
// done.
struct IndexCase {
    const char *name;
    const char *before;
    std::vector<Step> steps;
    const char *after;
    std::vector<Expected> reads;
};

class IniSectionIndex : public testing::TestWithParam<IndexCase> {};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void run(const Step &step)
{
    switch (step.op) {
    case Op::Read:
        // The result is dropped: the call is here to have the section's keys read at this point,
        // ahead of the edits that follow.
        readIniString(Ini, text(step.section), text(step.key), QString());
        break;
    case Op::Write:
        ASSERT_TRUE(writeIniString(Ini, text(step.section), text(step.key), text(step.value)));
        break;
    case Op::Delete:
        ASSERT_TRUE(deleteIniKey(Ini, text(step.section), text(step.key)));
        break;
    case Op::Erase:
        ASSERT_TRUE(eraseIniSection(Ini, text(step.section)));
        break;
    }
}

// Every key that a fresh read of the file on disk finds reads the same.
void expectAgreesWithAFreshRead(const TestFolder &folder)
{
    // The walk starts from the keys on disk, so it does not notice a key that the access functions
    // still find but the file has lost. Cases where that matters list the key as "<default>" in
    // reads.
    const auto contents = IniDocument(folder.read(Ini)).contents();
    for (auto section = contents.constBegin(); section != contents.constEnd(); ++section) {
        for (auto key = section->constBegin(); key != section->constEnd(); ++key) {
            EXPECT_EQ(readIniString(Ini, section.key(), key.key(), QString()), key.value())
                << "[" << section.key().toStdString() << "] " << key.key().toStdString();
        }
    }
}

} // namespace

TEST_P(IniSectionIndex, UnreadSectionsFollowTheEdits)
{
    TestFolder folder;
    folder.write(Ini, GetParam().before);
    for (const Step &step : GetParam().steps)
        run(step);
    EXPECT_EQ(folder.read(Ini), QByteArray(GetParam().after));
    // For a section that no step touched this is the first use, made after the edits above it have
    // moved its lines.
    for (const Expected &read : GetParam().reads) {
        EXPECT_EQ(readIniString(Ini, text(read.section), text(read.key), QStringLiteral("<default>")), text(read.value))
            << "[" << read.section << "] " << read.key;
    }
    expectAgreesWithAFreshRead(folder);
}

// In longerLineAbove the value grows from 1 to 14 characters, so [B] moves from byte 10 to byte 23
// and must be found there. When the first of two duplicates goes, the second takes over: deleting
// k=1 leaves K=2 to be read as k, and erasing [A] uncovers [a]. In keyInsertedAbove the new key
// goes before the blank line that ends its section. Erasing B keeps its ;note line. The unclosed
// [D is a plain line of A, so e=2 goes after d=1.
INSTANTIATE_TEST_SUITE_P(Cases, IniSectionIndex, testing::Values(
    IndexCase{"longerLineAbove", "[A]\r\nk=1\r\n[B]\r\nx=2\r\ny=3\r\n",
              {{Op::Read, "A", "k"}, {Op::Write, "A", "k", "a longer value"}},
              "[A]\r\nk=a longer value\r\n[B]\r\nx=2\r\ny=3\r\n", {{"B", "x", "2"}, {"B", "y", "3"}}},
    IndexCase{"shorterLineAbove", "[A]\r\nk=a long value\r\n[B]\r\nx=2\r\n",
              {{Op::Write, "A", "k", "1"}}, "[A]\r\nk=1\r\n[B]\r\nx=2\r\n", {{"B", "x", "2"}}},
    IndexCase{"keyInsertedAbove", "[A]\r\nk=1\r\n\r\n[B]\r\nx=2\r\n",
              {{Op::Write, "A", "new", "v"}}, "[A]\r\nk=1\r\nnew=v\r\n\r\n[B]\r\nx=2\r\n",
              {{"B", "x", "2"}, {"A", "new", "v"}}},
    IndexCase{"keyDeletedAbove", "[A]\r\nk=1\r\nl=2\r\n[B]\r\nx=2\r\n",
              {{Op::Read, "B", "x"}, {Op::Delete, "A", "k"}}, "[A]\r\nl=2\r\n[B]\r\nx=2\r\n",
              {{"B", "x", "2"}, {"A", "l", "2"}}},
    IndexCase{"deletedKeyUncoversItsDuplicate", "[A]\nk=1\nK=2\n[B]\nx=3\n",
              {{Op::Read, "A", "k"}, {Op::Delete, "A", "k"}}, "[A]\nK=2\n[B]\nx=3\n", {{"A", "k", "2"}}},
    IndexCase{"firstDuplicateSectionReadLate", "[A]\nk=1\n[B]\nx=1\n[a]\nk=2\nm=3\n",
              {{Op::Write, "B", "x", "5"}, {Op::Write, "A", "m", "4"}},
              "[A]\nk=1\nm=4\n[B]\nx=5\n[a]\nk=2\nm=3\n", {{"A", "k", "1"}, {"A", "m", "4"}}},
    IndexCase{"sectionBeforeADuplicateEndsThere", "[A]\nk=1\n[B]\nx=1\n[a]\ny=2\n",
              {{Op::Write, "B", "y", "3"}}, "[A]\nk=1\n[B]\nx=1\ny=3\n[a]\ny=2\n", {{"B", "y", "3"}, {"A", "y", "<default>"}}},
    IndexCase{"erasedSectionUncoversItsDuplicate", "[A]\nk=1\n[B]\nx=1\n[a]\nk=2\nm=3\n",
              {{Op::Read, "B", "x"}, {Op::Erase, "A"}}, "[B]\nx=1\n[a]\nk=2\nm=3\n", {{"A", "k", "2"}, {"A", "m", "3"}}},
    IndexCase{"eraseOfANeverReadSection", "[A]\r\na=1\r\n[B]\r\nb=1\r\n;note\r\n[C]\r\nc=1\r\n",
              {{Op::Erase, "B"}}, "[A]\r\na=1\r\n;note\r\n[C]\r\nc=1\r\n",
              {{"A", "a", "1"}, {"C", "c", "1"}, {"B", "b", "<default>"}}},
    IndexCase{"writeToANeverReadSection", "[A]\r\na=1\r\n[B]\r\nb=1\r\n\r\n[C]\r\nc=1",
              {{Op::Write, "B", "n", "2"}, {Op::Write, "C", "d", "4"}, {Op::Write, "B", "b", "longer"}},
              "[A]\r\na=1\r\n[B]\r\nb=longer\r\nn=2\r\n\r\n[C]\r\nc=1\r\nd=4\r\n",
              {{"C", "c", "1"}, {"C", "d", "4"}, {"A", "a", "1"}}},
    IndexCase{"newSectionAfterALastLineWithoutBreak", "[A]\na=1",
              {{Op::Write, "N", "k", "v"}, {Op::Write, "A", "b", "2"}}, "[A]\na=1\nb=2\n[N]\nk=v\n",
              {{"A", "b", "2"}, {"N", "k", "v"}}},
    IndexCase{"loneCrLines", "[A]\ra=1\r[B]\rb=2\r", {{Op::Write, "A", "a", "10"}}, "[A]\ra=10\r[B]\rb=2\r",
              {{"B", "b", "2"}}},
    IndexCase{"utf8ByteOrderMark", "\xEF\xBB\xBF[A]\r\na=1\r\n[B]\r\nb=2\r\n", {{Op::Erase, "A"}},
              "\xEF\xBB\xBF[B]\r\nb=2\r\n", {{"B", "b", "2"}}},
    IndexCase{"bracketsInsideLines", "  \t[A]\r\nk[B]=5\r\n x[C]\r\n[D\r\nd=1\r\n",
              {{Op::Write, "A", "e", "2"}}, "  \t[A]\r\nk[B]=5\r\n x[C]\r\n[D\r\nd=1\r\ne=2\r\n",
              {{"A", "k[B]", "5"}, {"A", "d", "1"}, {"B", "k", "<default>"}, {"C", "x", "<default>"}}},
    IndexCase{"headerLineWithTextAfterIt", "[x]=1\r\nk=0\r\n[A]\r\nk=1\r\n", {{Op::Write, "A", "k", "2"}},
              "[x]=1\r\nk=0\r\n[A]\r\nk=2\r\n", {{"x", "k", "0"}, {"A", "k", "2"}}}),
    [](const testing::TestParamInfo<IndexCase> &info) { return std::string(info.param.name); });

// A change on disk is seen by the next read, also of a section not read
// before the change.
TEST(IniSectionIndex, AChangeOnDiskBetweenReadsOfTwoSectionsIsSeen)
{
    TestFolder folder;
    folder.write(Ini, "[A]\r\nk=1\r\n[B]\r\nx=old\r\n");
    EXPECT_EQ(readIniString(Ini, QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    // The added blank line moves [B] from byte 10 to byte 12, so a position remembered from the
    // first read would be wrong.
    folder.write(Ini, "[A]\r\nk=1\r\n\r\n[B]\r\nx=new\r\n");
    EXPECT_EQ(readIniString(Ini, QStringLiteral("B"), QStringLiteral("x"), QString()), QStringLiteral("new"));
    folder.write(Ini, "[B]\r\nx=moved\r\n[A]\r\nk=2\r\n");
    EXPECT_EQ(readIniString(Ini, QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("2"));
    EXPECT_EQ(readIniString(Ini, QStringLiteral("B"), QStringLiteral("x"), QString()), QStringLiteral("moved"));
}

// Edits on a document whose sections are read at random times between them
// leave it agreeing with a fresh read of its bytes, section by section.
TEST(IniSectionIndex, ADocumentReadLazilyAgreesWithAFreshOne)
{
    // b and B are one section, and New is missing until a write makes it.
    const QStringList sections = {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("C"),
                                  QStringLiteral("New")};
    const QStringList keys = {QStringLiteral("k"), QStringLiteral("K"), QStringLiteral("l"), QStringLiteral("m")};
    const QStringList values = {QStringLiteral("1"), QStringLiteral("a longer value"), QString(),
                                QStringLiteral("Ärger")};
    // The first start has a repeated key, a repeated section and no final line break. The second
    // is not valid UTF-8, because E9 is followed by a line break, and has a line without =. The
    // third ends its lines with a lone CR.
    const QByteArray starts[] = {"top=1\r\n[A]\r\nk=1\r\nK=dup\r\n; c\r\n[B]\r\nl=2\r\n[a]\r\nk=3\r\n[C]\r\nm=4",
                                 "[A]\nk=caf\xE9\n\n[B]\nx\nl=2\n[b]\nm=1\n", "[C]\rk=1\r[A]\rl=2\r"};
    for (const QByteArray &start : starts) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            std::mt19937 random(seed);
            // Captures the generator by reference so that each draw moves it on; a copy would give
            // the same number again and again.
            const auto pick = [&random](const QStringList &list) {
                return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)];
            };
            IniDocument doc(start);
            for (int step = 0; step < 12; ++step) {
                const QString section = pick(sections);
                const QString key = pick(keys);
                // Draws 4 and 5 both fall to the default, so two steps in six are plain writes.
                switch (std::uniform_int_distribution<int>(0, 5)(random)) {
                case 0:
                    doc.apply(doc.planEraseSection(section));
                    break;
                case 1:
                    doc.apply(doc.planDeleteKey(section, key));
                    break;
                case 2: {
                    bool accepted = false;
                    // The written and the deleted key are drawn separately and may be the same
                    // one. Without a plan there is nothing to apply.
                    if (std::optional<IniEdit> edit = doc.planSectionEdits(
                            section, {{key, pick(values)}, {pick(keys), std::nullopt}}, &accepted))
                        doc.apply(std::move(*edit));
                    break;
                }
                case 3:
                    // The value is dropped; the call reads the section at a random moment between
                    // edits. Unlike the plan calls, value() is given folded names.
                    doc.value(foldIniName(section), foldIniName(key));
                    break;
                default:
                    doc.apply(doc.planWrite(section, key, pick(values)));
                    break;
                }
            }
            // Stops at the first mismatch and names the seed, which together with the start
            // repeats the same steps.
            ASSERT_EQ(doc.contents(), IniDocument(doc.fileBytes()).contents())
                << "seed " << seed << ": " << doc.bytes().toStdString();
        }
    }
}

// Several keys read at one look at the file read as readIniString reads them
// one by one, with an empty default.
TEST(IniSectionIndex, SeveralKeysReadAsOneByOne)
{
    TestFolder folder;
    const QStringList keys = {QStringLiteral("plain"), QStringLiteral(" QUOTED "), QStringLiteral("missing"),
                              QStringLiteral("empty"), QStringLiteral("long"), QStringLiteral("dup")};
    // The file does not exist yet, and the answer must still hold one empty string for each key.
    EXPECT_EQ(readIniValues(Ini, QStringLiteral("A"), keys), QStringList(keys.size()));
    folder.write(Ini, "[A]\r\nplain=1\r\nquoted=\" two \"\r\nempty=\r\nlong=" + QByteArray(3000, 'x')
                          + "\r\ndup=first\r\nDUP=second\r\n[a]\r\nplain=other\r\n");
    // Asked for as a, the section is the first match, [A], so plain gives 1 and not the other of
    // [a].
    const QStringList values = readIniValues(Ini, QStringLiteral("a"), keys);
    ASSERT_EQ(values.size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_EQ(values[i], readIniString(Ini, QStringLiteral("a"), keys[i], QString())) << keys[i].toStdString();
    // The caller's " QUOTED " finds quoted, and the quotes in the file keep the blanks around two.
    EXPECT_EQ(values[1], QStringLiteral(" two "));
    // Index 4 is the key long, whose 3000 characters are cut to the same limit as in
    // readIniString.
    EXPECT_EQ(values[4].size(), 2047);
}
