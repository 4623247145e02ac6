/*
 * Checks printing one filled-in template and listing a catalogue's entries, first through
 * printEntry() and listEntries() in this process, then through the built program started by
 * runProgram(). The fixture writes a settings file and its templates into a temporary folder, and
 * the parameterised tables ask for entries by a "type.row" name and compare output, message and
 * exit status. The two functions are given no path, so a test must have its TestFolder alive and
 * its quorvel.ini in place before it calls them. The program tests set the child's working
 * directory instead, and look at what a caller sees: display, pipes, a closed or full output, and
 * the libraries loaded.
 */
#include "app/TemplateCommands.h"
#include "catalogue/CatalogueEntries.h"
#include "support/TestFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <ostream>
#include <sys/stat.h>

// --print and --list on a catalogue in a temporary folder: the functions
// behind them, and the program itself run without any display.

namespace {

// The tables below count on the flaws in this catalogue: Letters.3 names a file that SetUp() never
// writes, C++.2 names none, C++.3 a folder and C++.4 a pipe, and rows 1 and 2 of Shared climb out
// of Template. The types stand in an order that is not the sorted one, so the list test can tell
// the two apart. [Options] has no WebSite, so the address expected for C++.1 can't come from here.
// A new type or row also changes the expected list.
const QByteArray Settings = "[Options]\r\n"
                            "Name=Ada Lovelace\r\n"
                            "EMail=ada@example.net\r\n"
                            "TemplateDir=Template\\\r\n"
                            "\r\n"
                            "[DevTypes]\r\n"
                            "Number=6\r\n"
                            "DevType1=Letters\r\n"
                            "DevType2=C++\r\n"
                            "DevType3=Empty\r\n"
                            "DevType4=Shared\r\n"
                            "DevType5=Vue.js\r\n"
                            "DevType6=Odd%3%%s\r\n"
                            "\r\n"
                            "[Letters]\r\n"
                            "Number=3\r\n"
                            "Template1=Greeting#greeting.txt\r\n"
                            "Template2=Thanks#thanks.txt\r\n"
                            "Template3=Gone#missing.txt\r\n"
                            "\r\n"
                            "[C++]\r\n"
                            "Number=4\r\n"
                            "Template1=Header#cpp\\header.txt\r\n"
                            "Template2=Nameless#\r\n"
                            "Template3=Folder#cpp\r\n"
                            "Template4=Pipe#pipe\r\n"
                            "\r\n"
                            "[Empty]\r\n"
                            "Number=0\r\n"
                            "\r\n"
                            "[Shared]\r\n"
                            "Number=3\r\n"
                            "Template1=Out#..\\secret.txt\r\n"
                            "Template2=Up#cpp/../../secret.txt\r\n"
                            "Template3=Inside#cpp/../greeting.txt\r\n"
                            "\r\n"
                            "[Vue.js]\r\n"
                            "Number=1\r\n"
                            "Template1=Single\tfile#vue\\component.txt\r\n"
                            "\r\n"
                            "[Odd%3%%s]\r\n"
                            "Number=1\r\n"
                            "Template1=%1#%2e%2e/%s%1.txt\r\n";

// Its tests start from the same folder, made anew for each of them, so a test may overwrite a
// template or the settings file without touching the next one.
class TemplateCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("quorvel.ini"), Settings);
        // CRLF here, while the printed text is expected with LF alone: the line breaks are
        // converted, not copied.
        folder.write(QStringLiteral("Template/greeting.txt"), "Dear reader,\r\nkind regards, %Name\r\n");
        // Windows-1252: "Grüße" and the euro sign.
        folder.write(QStringLiteral("Template/thanks.txt"), "Gr\xFC\xDF\x65 \x80 %EMail\r\n");
        // Writing this file also makes the folder Template/cpp, which C++.3 names as its template
        // and Shared.2 and Shared.3 pass through on their way up.
        folder.write(QStringLiteral("Template/cpp/header.txt"), "// %Name\n// %WebSite\n");
        // It lies beside the settings file, one level above Template, just where Shared.1 and
        // Shared.2 lead. It has to exist: otherwise those two could fail as "not found" and would
        // prove nothing about the check of the folder.
        folder.write(QStringLiteral("secret.txt"), "secret of %Name\n");
        folder.write(QStringLiteral("Template/vue/component.txt"), "<template>%Name</template>\n");
        ::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("Template/pipe"))).constData(), 0600);
    }

    TestFolder folder;
};

struct PrintCase {
    const char *entry;
    QByteArray output;
};

// googletest finds this by its name and the argument's type, and shows the entry in a failure
// instead of the bytes of the struct.
void PrintTo(const PrintCase &c, std::ostream *out)
{
    *out << c.entry;
}

// The fixture is a ::testing::Test already, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PrintedEntries : public TemplateCommands, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintedEntries, WriteTheFilledInTemplateWithLfLineBreaksInUtf8)
{
    const CommandOutput output = printEntry(QString::fromUtf8(GetParam().entry));
    EXPECT_EQ(output.standardOutput, GetParam().output);
    EXPECT_EQ(output.standardError, QByteArray());
    EXPECT_EQ(output.exitStatus, 0);
}

// "Shared.3" is cpp/../greeting.txt, which goes up one level but ends inside Template, so it
// prints like Letters.1. The row with twenty nines doesn't fit in 64 bits and still counts as
// below 1. In Letters.2 the single bytes FC, DF and 80 come out as C3 BC, C3 9F and E2 82 AC. The
// "e" is written \x65, as a plain e after \x9F would be read as one more hex digit. Tests are
// named by index, case0 to case9, because dots and signs are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(
    AsAutoCopySelects, PrintedEntries,
    ::testing::Values(PrintCase{"Letters.1", "Dear reader,\nkind regards, Ada Lovelace\n"},
                      PrintCase{"Letters.2", "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC ada@example.net\n"},
                      PrintCase{"C++.1", "// Ada Lovelace\n// www.example.org\n"},
                      PrintCase{"Shared.3", "Dear reader,\nkind regards, Ada Lovelace\n"},
                      // A name with dots ends at the last one.
                      PrintCase{"Vue.js.1", "<template>Ada Lovelace</template>\n"},
                      PrintCase{"Letters.+2", "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC ada@example.net\n"},
                      PrintCase{"Letters.002", "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC ada@example.net\n"},
                      // Rows below 1 select the first row.
                      PrintCase{"Letters.0", "Dear reader,\nkind regards, Ada Lovelace\n"},
                      PrintCase{"Letters.-4", "Dear reader,\nkind regards, Ada Lovelace\n"},
                      PrintCase{"Letters.-99999999999999999999", "Dear reader,\nkind regards, Ada Lovelace\n"}),
    [](const ::testing::TestParamInfo<PrintCase> &info) { return "case" + std::to_string(info.index); });

struct ProblemCase {
    const char *entry;
    // A part of the message, not the whole: what precedes a file name includes the temporary
    // folder's path, which differs from run to run.
    const char *message;
    int status;
};

void PrintTo(const ProblemCase &c, std::ostream *out)
{
    *out << c.entry;
}

class EntryProblems : public TemplateCommands, public ::testing::WithParamInterface<ProblemCase> {};

// A refused entry leaves standard output empty, so a caller that redirects it gets no half-made
// text.
TEST_P(EntryProblems, AreWrittenToStandardErrorWithExitStatusOne)
{
    const CommandOutput output = printEntry(QString::fromUtf8(GetParam().entry));
    EXPECT_EQ(output.standardOutput, QByteArray());
    EXPECT_TRUE(output.standardError.contains(GetParam().message)) << output.standardError.toStdString();
    EXPECT_TRUE(output.standardError.endsWith('\n'));
    EXPECT_EQ(output.exitStatus, GetParam().status);
}

// The name is cut at its last dot, so "Letters.1.5" asks for row 5 of a type "Letters.1". The row
// is judged before the type: "Vue.js" is cut into "Vue" and "js", and the message is about "js"
// although there is no type "Vue" either. A row too big for 64 bits counts as beyond the end and
// gives row 3 of Letters, just as 9 does. Empty has no last row to fall back on, hence a message
// of its own. The backslash of Shared.1 shows up as a slash in the path, while %2e and %1 in the
// Odd entry stay unread.
INSTANTIATE_TEST_SUITE_P(
    Named, EntryProblems,
    ::testing::Values(ProblemCase{"Lyrics.1", "there is no development type \"Lyrics\"", 1},
                      // Letter case counts, as AutoCopy compares names.
                      ProblemCase{"letters.1", "there is no development type \"letters\"", 1},
                      ProblemCase{"Letters", "\"Letters\" names no entry", 1},
                      ProblemCase{".1", "\".1\" names no entry", 1},
                      // The row is a whole number, written in decimal digits.
                      ProblemCase{"Letters.two", "\"Letters.two\" names no entry, as the row \"two\" is no whole number", 1},
                      ProblemCase{"Letters.", "\"Letters.\" names no entry, as the row \"\" is no whole number", 1},
                      ProblemCase{"Letters.2x", "the row \"2x\" is no whole number", 1},
                      ProblemCase{"Letters. 2", "the row \" 2\" is no whole number", 1},
                      ProblemCase{"Letters.$2", "the row \"$2\" is no whole number", 1},
                      ProblemCase{"Vue.js", "\"Vue.js\" names no entry, as the row \"js\" is no whole number", 1},
                      ProblemCase{"Letters.1.5", "there is no development type \"Letters.1\"", 1},
                      ProblemCase{"Letters.99999999999999999999", "missing.txt\" of Letters.3 was not found", 1},
                      ProblemCase{"Empty.1", "\"Empty\" has no template entries", 1},
                      // Beyond the last row is the last row, whose file is missing.
                      ProblemCase{"Letters.9", "missing.txt\" of Letters.3 was not found", 1},
                      ProblemCase{"C++.2", "row 2 of \"C++\" names no template file", 1},
                      // A template that is no regular file is never read: a pipe would block.
                      ProblemCase{"C++.3", "Template/cpp\" of C++.3 is no regular file", 1},
                      ProblemCase{"C++.4", "Template/pipe\" of C++.4 is no regular file", 1},
                      ProblemCase{"Shared.1", "Template/../secret.txt\" of Shared.1 lies outside the template folder", 1},
                      ProblemCase{"Shared.2", "Template/cpp/../../secret.txt\" of Shared.2 lies outside the template folder",
                                  1},
                      // Names are shown as they are, whatever markers they hold.
                      ProblemCase{"Odd%3%%s.1", "Template/%2e%2e/%s%1.txt\" of Odd%3%%s.1 was not found", 1},
                      ProblemCase{"%1%s.1", "there is no development type \"%1%s\"", 1},
                      ProblemCase{"%2.x%1", "\"%2.x%1\" names no entry, as the row \"x%1\" is no whole number", 1}),
    [](const ::testing::TestParamInfo<ProblemCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(TemplateCommands, ATemplateTheViewWouldRefuseIsRefusedNamingTheFile)
{
    // Replaces the template from SetUp() with one of 2097152 bytes. The message must say 2.0 MB,
    // so a MB is 1024 * 1024 bytes there; counted in millions it would be 2.1.
    folder.write(QStringLiteral("Template/greeting.txt"), QByteArray(2 * 1024 * 1024, 'x'));

    const CommandOutput output = printEntry(QStringLiteral("Letters.1"));

    EXPECT_EQ(output.standardOutput, QByteArray());
    EXPECT_TRUE(output.standardError.contains("greeting.txt\": the template is 2.0 MB"))
        << output.standardError.toStdString();
    EXPECT_EQ(output.exitStatus, 1);
}

TEST_F(TemplateCommands, ListWritesEveryEntryTabSeparatedInTheListsOrder)
{
    const CommandOutput output = listEntries();
    // The types come sorted, not in the order of [DevTypes], where Letters is first. Empty gives
    // no line, and the other five give 4 + 3 + 1 + 3 + 1 = 12. Rows that --print refuses are
    // listed all the same, with an empty last field where no file is named. One backslash of the
    // settings file is two in the output, thus four in this literal, and the real tab in "Single
    // file" becomes a backslash and a t, which keeps the line at four fields.
    EXPECT_EQ(output.standardOutput, "C++\t1\tHeader\tcpp\\\\header.txt\n"
                                     "C++\t2\tNameless\t\n"
                                     "C++\t3\tFolder\tcpp\n"
                                     "C++\t4\tPipe\tpipe\n"
                                     "Letters\t1\tGreeting\tgreeting.txt\n"
                                     "Letters\t2\tThanks\tthanks.txt\n"
                                     "Letters\t3\tGone\tmissing.txt\n"
                                     "Odd%3%%s\t1\t%1\t%2e%2e/%s%1.txt\n"
                                     "Shared\t1\tOut\t..\\\\secret.txt\n"
                                     "Shared\t2\tUp\tcpp/../../secret.txt\n"
                                     "Shared\t3\tInside\tcpp/../greeting.txt\n"
                                     "Vue.js\t1\tSingle\\tfile\tvue\\\\component.txt\n");
    EXPECT_EQ(output.exitStatus, 0);
}

// --list writes each entry as the catalogue reader reads it, also where its
// value must be decoded, cut or escaped rather than copied.
TEST(ListOfAnyFile, HoldsWhatTheCatalogueReaderReads)
{
    // The first file has values of 300 and 2100 bytes, a byte order mark in mid-file, quotes, a
    // backslash and a tab. The second has bytes such as FC and DF that are not valid UTF-8, also
    // in a section's name.
    const QByteArray files[] = {
        "[DevTypes]\nNumber=1\nDevType1=X\n[X]\nNumber=6\nTemplate1=Long#" + QByteArray(300, 'f')
            + "\nTemplate2=Longer#" + QByteArray(2100, 'g') + "\nTemplate3=\xEF\xBB\xBFType#b.txt\n"
            + "Template4=\"quoted#q.txt\"\nTemplate5=a\\b#c\td\nTemplate6=\xC3\xBC#\xC3\xB6.txt\n",
        "[DevTypes]\nNumber=1\nDevType1=Gr\xFC\xDF\x65\n[Gr\xFC\xDF\x65]\nNumber=2\nTemplate1=Stra\xDF\x65#\xE4.txt\n"
        "Template2=plain#p.txt\n",
    };
    for (const QByteArray &file : files) {
        TestFolder folder;
        const QString ini = folder.write(QStringLiteral("quorvel.ini"), file);
        QByteArray expected;
        // The expected text is built from allEntries() and not written out, so this test holds the
        // two to agreement and says nothing on whether a value itself is right. Type and file go
        // into one arg() call, so a marker in the type can't be filled with the file. The
        // development type is filled in earlier, so the names in these files must hold no %1-like
        // marker.
        for (const CatalogueEntry &entry : allEntries(CatalogueStore(ini)))
            expected += QStringLiteral("%1\t%2\t%3\t%4\n")
                            .arg(listField(entry.devType))
                            .arg(entry.row)
                            .arg(listField(entry.type), listField(entry.file))
                            .toUtf8();
        // The first file is over 2400 bytes long, so a failure shows just its beginning.
        EXPECT_EQ(listEntries().standardOutput, expected) << file.left(80).toStdString();
    }
}

TEST(ListField, WritesTabsLineBreaksAndBackslashesAsEscapes)
{
    // A real tab becomes two characters, a backslash and a t; a backslash followed by a t becomes
    // three, as the backslash is doubled. The two stay distinct, so a reader can undo the escapes,
    // and can split a line at its tabs.
    const struct {
        const char *text;
        const char *field;
    } cases[] = {
        {"plain", "plain"},
        {"a\tb", "a\\tb"},
        {"a\nb", "a\\nb"},
        {"a\r\nb", "a\\r\\nb"},
        {"dir\\file", "dir\\\\file"},
        {"\\t", "\\\\t"},
        {"Gr\xC3\xBC\xC3\x9F\x65", "Gr\xC3\xBC\xC3\x9F\x65"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listField(QString::fromUtf8(c.text)), QString::fromUtf8(c.field)) << c.text;
}

// The settings file is named with what stands in its place, for both
// requests, with exit status 2.
TEST(TemplateCommandsWithoutSettings, NameWhatStandsInTheSettingsFilesPlace)
{
    const struct {
        const char *what;
        // Puts the thing in question into the empty folder. An ASSERT in one of these lambdas
        // leaves only the lambda, so the checks further down still run after it fails.
        std::function<void(const TestFolder &)> make;
        const char *problem;
    } cases[] = {
        {"missing", [](const TestFolder &) {}, "\"quorvel.ini\" was not found"},
        {"a folder", [](const TestFolder &f) { ASSERT_TRUE(QDir().mkdir(f.filePath(QStringLiteral("quorvel.ini")))); },
         "\"quorvel.ini\" is a folder, not a file"},
        {"a FIFO",
         [](const TestFolder &f) {
             // A plain open of a FIFO for reading waits for a writer, and none comes here. If this
             // case hangs, the file was opened before its kind was looked at.
             ASSERT_EQ(::mkfifo(QFile::encodeName(f.filePath(QStringLiteral("quorvel.ini"))).constData(), 0600), 0);
         },
         "\"quorvel.ini\" is not a regular file (it is a FIFO, a device or a socket)"},
        {"a link loop",
         [](const TestFolder &f) {
             // quorvel.ini points to loop and loop points back to quorvel.ini. Both targets are
             // relative, so they are resolved within the test's folder.
             ASSERT_TRUE(QFile::link(QStringLiteral("loop"), f.filePath(QStringLiteral("quorvel.ini"))));
             ASSERT_TRUE(QFile::link(QStringLiteral("quorvel.ini"), f.filePath(QStringLiteral("loop"))));
         },
         "\"quorvel.ini\" is a symbolic link that never reaches a file"},
        {"a file with a NUL byte",
         [](const TestFolder &f) {
             // The length 30 must be given, as QByteArray would otherwise stop at the NUL.
             // "[Letters]" with its line break takes 11 bytes, "T1=Dear" 7 more, so the NUL is at
             // offset 18, the number in the message. Both numbers change with the text.
             f.write(QStringLiteral("quorvel.ini"), QByteArray("[Letters]\r\nT1=Dear\0#dear.txt\r\n", 30));
         },
         "\"quorvel.ini\" holds a NUL byte at offset 18, so it is no text file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        c.make(folder);
        for (const CommandOutput &output : {listEntries(), printEntry(QStringLiteral("Letters.1"))}) {
            EXPECT_TRUE(output.standardError.contains(c.problem)) << output.standardError.toStdString();
            // The message must say in which folder it looked, not just the file's name.
            EXPECT_TRUE(output.standardError.contains(folder.path().toUtf8())) << output.standardError.toStdString();
            EXPECT_EQ(output.standardOutput, QByteArray());
            // 2 is for a catalogue that can't be used at all; a problem with one entry ends with
            // 1.
            EXPECT_EQ(output.exitStatus, 2);
        }
    }
}

// The real program, with no display to be had: QT_QPA_PLATFORM names the X11
// platform, which would end the program if it were asked for a window.
QProcess *runProgram(const QStringList &arguments, const QString &folder, const QString &dataHome = {})
{
    // The caller owns the process returned; the tests here put it in a unique_ptr at once.
    auto *process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Without a data folder given, the child keeps the XDG_DATA_HOME of the test run, if there is
    // one.
    if (!dataHome.isEmpty())
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process->setProcessEnvironment(environment);
    // Without --user-folder the program looks for quorvel.ini in its working directory, so this
    // chooses the catalogue.
    process->setWorkingDirectory(folder);
    process->start(binaryPath(QStringLiteral("src/app/quorvel")), arguments);
    // While it waits, QProcess reads both outputs into its own buffers. A child that writes more
    // than a pipe holds can therefore go on to its end, and the output can be read afterwards.
    process->waitForFinished(20000);
    return process;
}

TEST_F(TemplateCommands, TheProgramPrintsAndListsWithoutADisplay)
{
    std::unique_ptr<QProcess> print(runProgram({"--print", "Letters.1"}, folder.path()));
    EXPECT_EQ(print->exitCode(), 0) << print->readAllStandardError().toStdString();
    EXPECT_EQ(print->readAllStandardOutput(), "Dear reader,\nkind regards, Ada Lovelace\n");

    std::unique_ptr<QProcess> list(runProgram({"--list"}, folder.path()));
    EXPECT_EQ(list->exitCode(), 0);
    EXPECT_TRUE(list->readAllStandardOutput().startsWith("C++\t1\tHeader\t"));

    std::unique_ptr<QProcess> unknown(runProgram({"--print", "Lyrics.1"}, folder.path()));
    EXPECT_EQ(unknown->exitCode(), 1);
    EXPECT_EQ(unknown->readAllStandardOutput(), QByteArray());
    // The whole of standard error is compared here, so it also shows that no warning about a
    // display or platform gets in.
    EXPECT_EQ(unknown->readAllStandardError(), "quorvel: there is no development type \"Lyrics\" (letter case counts).\n");

    // A wrong command line ends with 2, and nothing is printed, not even for the first of the two
    // entries.
    std::unique_ptr<QProcess> twice(runProgram({"--print", "Letters.1", "--print", "Letters.2"}, folder.path()));
    EXPECT_EQ(twice->exitCode(), 2);
    EXPECT_EQ(twice->readAllStandardOutput(), QByteArray());
    EXPECT_TRUE(twice->readAllStandardError().startsWith("quorvel: option '--print' may be given only once\n"));

    // A folder without a settings file: the message says how to start on
    // the user's own catalogue.
    QTemporaryDir empty;
    // Runs in a folder without settings, with a data home that doesn't exist yet. The message has
    // to name the catalogue's place below that data home.
    std::unique_ptr<QProcess> lost(runProgram({"--list"}, empty.path(), folder.filePath(QStringLiteral("data"))));
    EXPECT_EQ(lost->exitCode(), 2);
    // Kept in a variable because reading empties the buffer, and the text is needed for two checks
    // and their failure messages.
    const QString told = QString::fromUtf8(lost->readAllStandardError());
    EXPECT_TRUE(told.contains(QStringLiteral("\"quorvel.ini\" was not found"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("--user-folder, Quorvel works on your own catalogue in \"")
                              + folder.filePath(QStringLiteral("data/quorvel")) + QStringLiteral("\"")))
        << told.toStdString();
}

// Output that cannot be written is no success: a full disk (/dev/full) and a
// closed standard output end with a message and exit status 1.
TEST_F(TemplateCommands, TheProgramTellsWhenItsOutputCannotBeWritten)
{
    const struct {
        const char *what;
        QStringList arguments;
        bool closed; // standard output closed, else /dev/full
        const char *problem;
    } cases[] = {
        {"--print to a full disk", {"--print", "Letters.1"}, false, "cannot write the output: No space left on device"},
        {"--list to a full disk", {"--list"}, false, "cannot write the output: No space left on device"},
        {"--print to a closed output", {"--print", "Letters.1"}, true, "cannot write the output: standard output is closed"},
        {"--list to a closed output", {"--list"}, true, "cannot write the output: standard output is closed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QProcess process;
        process.setWorkingDirectory(folder.path());
        if (c.closed) {
            // The shell gets the program as $0 and its arguments as "$@", so none of them needs
            // quoting, and >&- closes standard output. With exec the program takes the shell's
            // place, so the exit code and the messages read below are its own.
            process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >&-"),
                                                                binaryPath(QStringLiteral("src/app/quorvel"))}
                                                         + c.arguments);
        } else {
            // A write to /dev/full fails with "No space left on device", although opening it
            // succeeds. The failure thus shows up only when the output is written.
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
            process.start(binaryPath(QStringLiteral("src/app/quorvel")), c.arguments);
        }
        ASSERT_TRUE(process.waitForFinished(20000));
        // The exit code means something only after a normal exit; a program ended by a signal must
        // not pass.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(process.readAllStandardError(), QByteArray("quorvel: ") + c.problem + ".\n");
    }
    // With standard output closed, descriptor 1 is free and the next file opened can get it.
    // Output meant for standard output would then go into that file if it is open for writing, so
    // the settings must still be what SetUp() wrote.
    EXPECT_EQ(folder.read(QStringLiteral("quorvel.ini")), Settings);
}

TEST_F(TemplateCommands, TheProgramReadsTheUsersFolderWithTheMenuEntrysOption)
{
    // Nothing is put into this folder, neither a quorvel.ini nor the data folder. The settings
    // file found after the run was made by the program, and the entries it lists can't come from
    // the fixture's catalogue.
    TestFolder elsewhere;
    const QString dataHome = elsewhere.filePath(QStringLiteral("data"));
    std::unique_ptr<QProcess> list(runProgram({"--user-folder", "--list"}, elsewhere.path(), dataHome));
    EXPECT_EQ(list->exitCode(), 0) << list->readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(dataHome + QStringLiteral("/quorvel/quorvel.ini")));
    EXPECT_FALSE(list->readAllStandardOutput().isEmpty());
}

} // namespace

// A list longer than the blocks it is written in reaches a pipe whole and in
// order, as the same list made in memory.
TEST_F(TemplateCommands, TheProgramsListInAPipeIsTheWholeList)
{
    // 60 types with 50 rows each make 3000 lines. The shortest kind, with one digit for both type
    // and row, has 58 bytes, so the list comes to at least 174000 bytes.
    QByteArray settings = "[DevTypes]\r\nNumber=60\r\n";
    for (int k = 1; k <= 60; ++k)
        settings += "DevType" + QByteArray::number(k) + "=Type " + QByteArray::number(k) + "\r\n";
    for (int k = 1; k <= 60; ++k) {
        settings += "[Type " + QByteArray::number(k) + "]\r\nNumber=50\r\n";
        for (int r = 1; r <= 50; ++r)
            settings += "Template" + QByteArray::number(r) + "=Entry " + QByteArray::number(r) + "#folder"
                + QByteArray::number(k) + "/a file name of some length " + QByteArray::number(r) + ".txt\r\n";
    }
    folder.write(QStringLiteral("quorvel.ini"), settings);

    std::unique_ptr<QProcess> list(runProgram({"--list"}, folder.path()));
    EXPECT_EQ(list->exitCode(), 0) << list->readAllStandardError().toStdString();
    const QByteArray listed = list->readAllStandardOutput();
    // Made in this process from the same settings file, which must not change between the two
    // calls.
    const QByteArray inMemory = listEntries().standardOutput;
    // Guards the test itself: a list that no longer passes 131072 bytes, twice the usual 64 KiB of
    // a Linux pipe, would not show whether a long one arrives whole.
    EXPECT_GT(inMemory.size(), 2 * 64 * 1024);
    EXPECT_EQ(listed.count('\n'), 60 * 50);
    // Compared inside EXPECT_TRUE, so that a difference doesn't print both lists in full.
    EXPECT_TRUE(listed == inMemory);
}

// --help, --version, --print and --list start without the libraries of the
// window (widgets, GUI, X11, Wayland), which the program loads only for a
// window; an installation that lacks the window's module says so.
TEST_F(TemplateCommands, OnlyAWindowStartLoadsTheWindowsModule)
{
    QProcess loader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With this variable set, the dynamic loader prints the libraries the program is linked to,
    // directly or through others, and ends before main() runs. No window opens, although no
    // argument is given. Libraries the program would load later by itself don't appear.
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    loader.setProcessEnvironment(environment);
    loader.start(binaryPath(QStringLiteral("src/app/quorvel")), {});
    ASSERT_TRUE(loader.waitForFinished(20000));
    const QString loaded = QString::fromLocal8Bit(loader.readAllStandardOutput());
    // Shows that the trace worked: on empty output the checks for missing libraries below would
    // pass as well.
    EXPECT_TRUE(loaded.contains(QStringLiteral("libQt6Core")));
    for (const char *library : {"libQt6Widgets", "libQt6Gui", "libX11", "libwayland-client"})
        EXPECT_FALSE(loaded.contains(QLatin1String(library))) << library;

    // The program looks for the module at a path relative to itself. Copied alone into a new bin
    // folder it finds none, whatever the build folder holds. QFile::copy() takes the permissions
    // along, so the copy can be run.
    const QString alone = folder.filePath(QStringLiteral("bin/quorvel"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QFile::copy(binaryPath(QStringLiteral("src/app/quorvel")), alone));
    QProcess window;
    window.setWorkingDirectory(folder.path());
    window.start(alone, {});
    ASSERT_TRUE(window.waitForFinished(20000));
    EXPECT_EQ(window.exitCode(), 1);
    const QString told = QString::fromLocal8Bit(window.readAllStandardError());
    // The macro is a string literal, joined to "bin/" by the compiler. cleanPath() folds any ".."
    // in it, as the path in the message is expected in folded form.
    const QString module =
        QDir::cleanPath(folder.filePath(QStringLiteral("bin/" QUORVEL_WINDOW_MODULE_FROM_PROGRAM)));
    // Only the beginning is compared, since the reason after the colon is left open.
    EXPECT_TRUE(told.startsWith(QStringLiteral("quorvel: cannot load the window's module \"%1\": ").arg(module)))
        << told.toStdString();
}
