/*
 * Compares a list of edits made to one section by a single call of IniStore::editSection with the
 * same edits made one at a time through writeIniString and deleteIniKey. Seeded random lists go
 * both ways to twin files with the same start, and the resulting bytes must match. Two further
 * tests cover edits that cannot be made, because of their text or because the file is read-only;
 * the call then returns false.
 */
#include "core/ini/IniFile.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <gtest/gtest.h>

#include <QFile>

#include <random>

namespace {

// Random writes and deletes of a few keys of one section, values with and
// without blanks, quotes and characters beyond ASCII.
QList<IniKeyEdit> randomEdits(unsigned seed)
{
    // K and k are one key, and the blanks around M are trimmed, so a list tends to edit the same
    // key several times and the order of its edits counts.
    const QStringList keys = {QStringLiteral("K"), QStringLiteral("k"), QStringLiteral("L"), QStringLiteral(" M "),
                              QStringLiteral("New1"), QStringLiteral("New2")};
    // U+65E5 does not exist in Windows-1252, so a file in that encoding cannot take this value as
    // it is encoded.
    const QStringList values = {QStringLiteral("1"), QStringLiteral(" padded "), QStringLiteral("\"q\""),
                                QStringLiteral("\u00E4\u65E5"), QString(), QStringLiteral("x=y")};
    std::mt19937 random(seed);
    QList<IniKeyEdit> edits;
    for (int i = 0; i < 30; ++i) {
        const QString key = keys[std::uniform_int_distribution<int>(0, int(keys.size()) - 1)(random)];
        // One draw in four is a deletion, which an edit expresses as a missing value.
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
            edits.append({key, std::nullopt});
        else
            edits.append({key, values[std::uniform_int_distribution<int>(0, int(values.size()) - 1)(random)]});
    }
    return edits;
}

} // namespace

// The edits of a section made together leave the file byte for byte as the
// same writes and deletes made one by one.
TEST(IniSectionEdits, EndAsTheEditsOneByOne)
{
    struct Case {
        const char *what;
        QByteArray start;
        const char *section;
    } const cases[] = {
        {"a section among others", "top=1\r\n[A]\r\nK=1\r\nK=dup\r\n; c\r\n\r\n[B]\r\nL=2\r\n[a]\r\nK=3\r\n", "A"},
        {"the last section without a final line break", "[B]\r\nL=2\r\n[A]\r\nK=1", "a"},
        {"LF line breaks", "[A]\nK=1\n; note\n[B]\nL=2\n", "A"},
        {"a new section", "[A]\r\nK=1\r\n", "Fresh"},
        {"a new section after a missing final line break", "[A]\r\nK=1", "Fresh"},
        {"an empty file", "", "Fresh"},
        {"a file with a byte order mark only", "\xEF\xBB\xBF", "Fresh"},
        {"a Windows-1252 file", "[A]\r\nK=\xE4\r\n[B]\r\nL=2\r\n", "A"},
        {"mixed line breaks", "[A]\nK=1\r\nL=2\n[B]\r\n", "A"},
        {"a section holding every key", "[A]\r\nNew2=5\r\nK=1\r\n; c\r\nL=\"2\"\r\nM=3\r\nNew1=4\r\n\r\n[B]\r\nL=2\r\n", "A"},
    };
    for (const Case &c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << c.what << ", edits " << seed);
            const QList<IniKeyEdit> edits = randomEdits(seed);
            // Files of their own: a file rewritten shorter in place is one
            // another program may still be writing, which a write waits for.
            const TestFolder folder;
            // c refers into the array, so &c - cases is the index of the case: index 3 with seed 7
            // gives 3-7-together.ini.
            const QString name = QStringLiteral("%1-%2").arg(&c - cases).arg(seed);
            const QString together = folder.write(name + QStringLiteral("-together.ini"), c.start);
            const QString oneByOne = folder.write(name + QStringLiteral("-onebyone.ini"), c.start);
            const QString section = QString::fromLatin1(c.section);

            EXPECT_TRUE(IniStore::editSection(together, section, edits));
            for (const IniKeyEdit &edit : edits) {
                // This asks whether there is a value, not whether it is empty: an empty string is
                // written as an empty value and does not delete the key.
                if (edit.value)
                    ASSERT_TRUE(writeIniString(oneByOne, section, edit.key, *edit.value));
                else
                    ASSERT_TRUE(deleteIniKey(oneByOne, section, edit.key));
            }
            ASSERT_EQ(folder.read(name + QStringLiteral("-together.ini")), folder.read(name + QStringLiteral("-onebyone.ini")));
        }
    }
}

TEST(IniSectionEdits, ARefusedEditIsReportedAndTheOthersAreMade)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("s.ini"), "[A]\r\nK=1\r\n");
    // An = in a key would end it early when read back, and a line break would split the value over
    // two lines, so the middle two edits are refused. K and M around them show that a refusal
    // undoes no earlier edit and stops no later one.
    const QList<IniKeyEdit> edits = {{QStringLiteral("K"), QStringLiteral("2")},
                                     {QStringLiteral("bad=key"), QStringLiteral("x")},
                                     {QStringLiteral("L"), QStringLiteral("line\nbreak")},
                                     {QStringLiteral("M"), QStringLiteral("3")}};
    EXPECT_FALSE(IniStore::editSection(file, QStringLiteral("A"), edits));
    EXPECT_EQ(folder.read(QStringLiteral("s.ini")), QByteArray("[A]\r\nK=2\r\nM=3\r\n"));
}

TEST(IniSectionEdits, AReadOnlyFileIsLeftAlone)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("s.ini"), "[A]\r\nK=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    EXPECT_FALSE(IniStore::editSection(file, QStringLiteral("A"), {{QStringLiteral("K"), QStringLiteral("2")}}));
    EXPECT_EQ(folder.read(QStringLiteral("s.ini")), QByteArray("[A]\r\nK=1\r\n"));
}
