/*
 * Compares two readings of the same bytes: an IniDocument built from the whole array, and the one
 * readSectionsOfFile returns after taking the file from disk in pieces. expectReadAsWhole does
 * this for every size in PieceSizes and passes the wanted sections to expectSameSection; a table
 * of hand-made files and a run of seeded random files feed it. Where the document is partial, a
 * planned write must be refused and a section left out must throw. The last test carries these
 * rules to the settings functions, whose reads are limited for as long as an IniSectionsOnly
 * object lives.
 */
#include "core/ini/IniFile.h"
#include "core/ini/IniSectionsRead.h"
#include "support/TestFolder.h"
#include "core/ini/IniAccess.h"

#include <QRandomGenerator>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <stdexcept>

// A file read in pieces keeping some sections reads those sections as the
// whole file's document does, whatever the pieces' size.

namespace {

const QString Ini = QStringLiteral("settings.ini");
// The small sizes cut through byte order marks, CR LF pairs and multi-byte letters: with size 1
// the CR and its LF come in different pieces. The largest exceeds every file here, so it reads
// each in one piece.
const qsizetype PieceSizes[] = {1, 2, 3, 7, 64, 64 * 1024};

// Failure messages stay ASCII: a byte such as C4 is printed as %C4, while blanks, brackets, breaks
// and the other listed signs stay legible.
std::string shown(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toPercentEncoding(" []=;\r\n")).toStdString();
}

// What a reader sees of a section: its bytes, its key lines and every value.
void expectSameSection(const IniDocument &part, const IniDocument &whole, const QString &section,
                       const std::string &where)
{
    const std::optional<QByteArrayView> partBytes = part.sectionBytes(section);
    const std::optional<QByteArrayView> wholeBytes = whole.sectionBytes(section);
    // A fatal check leaves just this helper, not its caller, so the remaining sections and sizes
    // are still compared.
    ASSERT_EQ(partBytes.has_value(), wholeBytes.has_value()) << where;
    if (!wholeBytes)
        return;
    EXPECT_EQ(partBytes->toByteArray(), wholeBytes->toByteArray()) << where;
    const auto partLines = part.keyLines(section);
    const auto wholeLines = whole.keyLines(section);
    ASSERT_EQ(partLines.size(), wholeLines.size()) << where;
    for (std::size_t i = 0; i < wholeLines.size(); ++i) {
        // The keys come from the whole document, folded, and are looked up by name in both. A key
        // that stands twice is thus asked twice and gives the value the lookup prefers.
        const QString key = foldIniName(whole.text(wholeLines[i].name));
        EXPECT_EQ(part.value(section, key), whole.value(section, key)) << where << " key " << key.toStdString();
    }
}

// Reads the sections in pieces of every size and holds them against the
// whole file's document; the other sections of the file are not to be read.
void expectReadAsWhole(const QByteArray &bytes, const QStringList &wanted)
{
    TestFolder folder;
    const QByteArray path = QFile::encodeName(folder.write(Ini, bytes));
    const IniDocument whole(bytes);
    // Folding merges names that differ in letter case, so "A" and "a" in the wanted list make one
    // entry.
    QSet<QString> folded;
    for (const QString &section : wanted)
        folded.insert(foldIniName(section));
    for (const qsizetype pieceSize : PieceSizes) {
        const std::string where = shown(bytes) + " in pieces of " + std::to_string(pieceSize);
        const std::optional<SectionsOfFile> read = readSectionsOfFile(path, folded, pieceSize);
        // An empty file, or one without the wanted section, must still give a document; no result
        // at all is a failure.
        ASSERT_TRUE(read) << where;
        const IniDocument &part = read->doc;
        // These belong to the file as a whole, so they must agree even when the byte that settles
        // them lies in a section that was not kept.
        EXPECT_EQ(part.isText(), whole.isText()) << where;
        EXPECT_EQ(part.encoding(), whole.encoding()) << where;
        for (const QString &section : std::as_const(folded))
            expectSameSection(part, whole, section, where + " section " + section.toStdString());
        // A partial document lacks some of the file's content, so no edit may be planned from it.
        // A document that is not partial must plan the same kind of edit as the whole one.
        EXPECT_EQ(part.planWrite(wanted.first(), QStringLiteral("k"), QStringLiteral("v")).kind,
                  part.isPartial() ? IniEdit::Kind::Refused
                                   : whole.planWrite(wanted.first(), QStringLiteral("k"), QStringLiteral("v")).kind)
            << where;
        if (!part.isPartial())
            continue;
        // Sections the file has but the caller did not name must throw instead of looking absent.
        // With "a" wanted from a partial reading of [A] and [B], asking for "b" throws, whether or
        // not it has a key k.
        const QMap<QString, QMap<QString, QString>> sections = whole.contents();
        for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
            if (!folded.contains(section.key())) {
                EXPECT_THROW(part.value(section.key(), QStringLiteral("k")), std::logic_error) << where;
            }
        }
    }
}

QByteArray windows1252(const QString &text)
{
    QByteArray bytes;
    // Right for characters up to U+00FF whose Windows-1252 byte equals their code, such as ü,
    // which becomes FC. The euro sign is mapped by hand; other characters beyond U+00FF would lose
    // their high byte.
    for (const QChar c : text)
        bytes.append(char(c.unicode() == 0x20AC ? 0x80 : c.unicode()));
    return bytes;
}

} // namespace

TEST(IniSectionsRead, ReadTheSectionsAsTheWholeFileDoes)
{
    const QByteArray cp1252Name = windows1252(QStringLiteral("Grüße"));
    const QByteArray utf16 = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                                 .encode(QStringLiteral("[A]\r\nk=Ω\r\n[B]\r\nk=2\r\n"));
    struct Case {
        QByteArray bytes;
        QStringList wanted;
    };
    // Literals such as "Stra\xDF" "e" are split because a hex escape would otherwise take the
    // following e as another digit. The files with a NUL use QByteArrayLiteral, since a plain C
    // string would end at it. The value of 200 bytes runs across several pieces even at size 64.
    const Case cases[] = {
        {"[Options]\r\nName=A\r\n[DevTypes]\r\nNumber=1\r\nDevType1=X\r\n[X]\r\nTemplate1=T#f\r\n[Y]\r\nk=1\r\n",
         {"Options", "devtypes", "x"}},
        {"keys before=any\n [ Spaced ] \nk = 1\nk=2\n\n; [Comment]\nv=[not a header]\n[Next]x\n[B]\nk=3",
         {"spaced", "b"}},
        {"[A]\rk=old mac\r[B]\rk=2\r", {"A"}},
        {"[A]\nk=1\r\n[B]\rk=2\n\r[C]\r\nk=3", {"B", "C"}},
        {"\xEF\xBB\xBF[A]\r\nk=1\r\n[B]\r\nk=2\r\n", {"A"}},
        {"[A]\nk=first\n[B]\nk=b\n[a]\nk=later duplicate\nj=1\n[C]\nk=c\n", {"a", "C"}},
        {"[" + cp1252Name + "]\r\nk=Stra\xDF" "e\r\n[B]\r\nk=\x80\r\n", {QStringLiteral("GRÜSSE"), "B"}},
        {"[Grüße]\nk=é\n[ä]\nk=1\n[Ä]\nk=2\n", {QStringLiteral("grüße"), QStringLiteral("Ä")}},
        {"[Grüße]\nk=é\n[B]\nk=\xE9\n", {QStringLiteral("Grüße"), QStringLiteral("GrÃ¼ÃŸe"), "b"}},
        {"[A]\nk=" + QByteArray(200, 'x') + "\n[B]\nk=" + QByteArray(100, 'y'), {"A", "B"}},
        {QByteArrayLiteral("[A]\nk=1\n[B]\nk=\0\xE9\n"), {"A"}},
        {QByteArrayLiteral("[A]\nk=1\n[B]\nk=\0\n"), {"A"}},
        {utf16, {"A"}},
        {"", {"A"}},
        {"no header at all\n", {"A"}},
    };
    for (const Case &c : cases)
        expectReadAsWhole(c.bytes, c.wanted);
}

// Files made of lines that matter to the reading, in random order and
// breaks, read in pieces of every size.
TEST(IniSectionsRead, ReadRandomFilesAsTheWholeFileDoes)
{
    // "[\xC4]" and "v=\xE9" are not valid UTF-8 before a break, so one of them can change how the
    // whole file is decoded. The line with the byte order mark may also land in the middle of a
    // file.
    const QByteArray lines[] = {"[A]", "[a]", " [ B ] ", "[C", "[Ä]", "[ä]", "[\xC4]", "k=1", "K = 2", "x[A]",
                                "; [B]", "v=\xE9", "v=é", "", "[D]junk", "key", "\xEF\xBB\xBF[A]"};
    const QByteArray breaks[] = {"\n", "\r\n", "\r"};
    const QStringList names = {"a", "b", "d", QStringLiteral("ä"), QStringLiteral("Ã¤"), "c"};
    // The fixed seed gives the same files on each run, so a failure can be repeated. Adding or
    // moving a draw changes all files after it.
    QRandomGenerator random(2026);
    for (int round = 0; round < 150; ++round) {
        QByteArray bytes;
        const int count = random.bounded(1, 12);
        for (int i = 0; i < count; ++i)
            bytes += lines[random.bounded(int(std::size(lines)))] + breaks[random.bounded(int(std::size(breaks)))];
        // Half of the files lose their last byte, which leaves the last line without a break or
        // turns its CR LF into a lone CR.
        if (random.bounded(2) == 0)
            bytes.chop(1);
        QStringList wanted;
        for (const QString &name : names) {
            if (random.bounded(2) == 0)
                wanted.append(name);
        }
        // expectReadAsWhole takes wanted.first(), so the list must not be empty.
        if (wanted.isEmpty())
            wanted.append(QStringLiteral("a"));
        expectReadAsWhole(bytes, wanted);
        // Fatal checks in the helpers do not end this loop, so it stops here at the first file
        // that fails.
        if (::testing::Test::HasFailure())
            return;
    }
}

// While the reads are limited to some sections, the settings functions read
// them as ever, refuse every write, and a section not named is a fault.
// Afterwards the whole file reads and writes as before.
TEST(IniSectionsRead, OnlyTheNamedSectionsAreReadAndNothingIsWritten)
{
    TestFolder folder;
    const QByteArray bytes = "[Options]\r\nName=Zoë\r\n[Other]\r\nk=1\r\n[Wanted]\r\nk=2\r\n";
    folder.write(Ini, bytes);
    {
        const IniSectionsOnly only({QStringLiteral("options"), QStringLiteral("WANTED")});
        EXPECT_EQ(readIniString(Ini, QStringLiteral("Options"), QStringLiteral("Name"), {}), QStringLiteral("Zoë"));
        EXPECT_EQ(readIniString(Ini, QStringLiteral("Wanted"), QStringLiteral("k"), {}), QStringLiteral("2"));
        // A section that the file does not have gives the default even though it was not named;
        // [Other] below is in the file, and so it throws.
        EXPECT_EQ(readIniString(Ini, QStringLiteral("Missing"), QStringLiteral("k"), QStringLiteral("d")),
                  QStringLiteral("d"));
        EXPECT_THROW(readIniString(Ini, QStringLiteral("Other"), QStringLiteral("k"), {}), std::logic_error);
        EXPECT_FALSE(writeIniString(Ini, QStringLiteral("Wanted"), QStringLiteral("k"), QStringLiteral("3")));
        EXPECT_FALSE(deleteIniKey(Ini, QStringLiteral("Options"), QStringLiteral("Name")));
        EXPECT_EQ(folder.read(Ini), bytes);
    }
    EXPECT_EQ(readIniString(Ini, QStringLiteral("Other"), QStringLiteral("k"), {}), QStringLiteral("1"));
    ASSERT_TRUE(writeIniString(Ini, QStringLiteral("Wanted"), QStringLiteral("k"), QStringLiteral("3")));
    EXPECT_EQ(folder.read(Ini), QByteArray("[Options]\r\nName=Zoë\r\n[Other]\r\nk=1\r\n[Wanted]\r\nk=3\r\n"));
}
