/*
 * Checks how a list of arguments becomes a CommandLine: a request, the user-folder flag, the
 * arguments left for the program, and the entry name or option at fault. A parameter table
 * compares the first three for each list, while separate tests cover the other two, runsAlone()
 * and the usage and version texts. Each case parses its own list with parseCommandLine, and the
 * tests share no state of their own.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>

// Options are taken off wherever they stand; what is left reaches the main
// window in its order, so "/c" counts only as the first of the rest.

namespace {

using Request = CommandLine::Request;

struct CommandLineCase {
    QStringList arguments;
    Request request;
    bool userFolder;
    QStringList programArguments;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandLineCase. Without it a failure would show the case as raw bytes.
void PrintTo(const CommandLineCase &c, std::ostream *out)
{
    *out << '"' << c.arguments.join(QLatin1Char(' ')).toStdString() << '"';
}

class CommandLineCases : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineCases, SplitIntoRequestAndProgramArguments)
{
    const CommandLineCase &c = GetParam();
    const CommandLine parsed = parseCommandLine(c.arguments);
    EXPECT_EQ(parsed.request, c.request);
    EXPECT_EQ(parsed.userFolder, c.userFolder);
    EXPECT_EQ(parsed.programArguments, c.programArguments);
}

// The first "--" ends the options and is dropped, so {"--", "--"} leaves one "--" for the program.
// --user is not accepted as short for --user-folder, and --user-folder with a value counts as
// unknown. --print takes the next argument whatever it looks like: {"--print", "--list"} is a
// print request, while {"--list", "--print"} has no value left to take. Repeating --print is
// refused even when both name the same entry.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, CommandLineCases,
    ::testing::Values(CommandLineCase{{}, Request::Run, false, {}},
                      CommandLineCase{{"/c"}, Request::Run, false, {"/c"}},
                      CommandLineCase{{"--user-folder", "/c"}, Request::Run, true, {"/c"}},
                      CommandLineCase{{"/c", "--user-folder"}, Request::Run, true, {"/c"}},
                      CommandLineCase{{"x", "--user-folder", "/c"}, Request::Run, true, {"x", "/c"}},
                      CommandLineCase{{"-c", "/C"}, Request::Run, false, {"-c", "/C"}},
                      CommandLineCase{{"--", "--user-folder", "/c"}, Request::Run, false, {"--user-folder", "/c"}},
                      CommandLineCase{{"--version"}, Request::Version, false, {}},
                      CommandLineCase{{"--help"}, Request::Help, false, {}},
                      CommandLineCase{{"--version", "--help"}, Request::Help, false, {}},
                      CommandLineCase{{"--help", "--user"}, Request::UnknownOption, false, {}},
                      CommandLineCase{{"--user-folder=/tmp"}, Request::UnknownOption, false, {}},
                      CommandLineCase{{"/c", "--"}, Request::Run, false, {"/c"}},
                      CommandLineCase{{"--", "--"}, Request::Run, false, {"--"}},
                      CommandLineCase{{"--list"}, Request::List, false, {}},
                      CommandLineCase{{"--pick"}, Request::Pick, false, {}},
                      CommandLineCase{{"--pick", "--user-folder"}, Request::Pick, true, {}},
                      CommandLineCase{{"--pick", "/c"}, Request::Pick, false, {"/c"}},
                      CommandLineCase{{"--pick", "--list"}, Request::List, false, {}},
                      CommandLineCase{{"--pick", "--help"}, Request::Help, false, {}},
                      CommandLineCase{{"--", "--pick"}, Request::Run, false, {"--pick"}},
                      CommandLineCase{{"--user-folder", "--list"}, Request::List, true, {}},
                      CommandLineCase{{"--print", "Letters.2"}, Request::Print, false, {}},
                      CommandLineCase{{"--print", "--list"}, Request::Print, false, {}},
                      CommandLineCase{{"--print=Letters.2", "--user-folder"}, Request::Print, true, {}},
                      CommandLineCase{{"--list", "--help"}, Request::Help, false, {}},
                      CommandLineCase{{"--list", "--print"}, Request::MissingValue, false, {}},
                      // --print names one entry: a second one is a mistake, never silently taken.
                      CommandLineCase{{"--print", "A.1", "--print", "B.1"}, Request::RepeatedOption, false, {}},
                      CommandLineCase{{"--print=A.1", "--print", "B.1"}, Request::RepeatedOption, false, {}},
                      CommandLineCase{{"--print", "A.1", "--print=A.1"}, Request::RepeatedOption, false, {}}));

// In the joined form everything after the = is the name, spaces and plus signs included. With
// nothing left to take, optionAtFault names --print itself.
TEST(CommandLine, PrintTakesTheArgumentAfterItAsTheEntryEvenWhenItLooksLikeAnOption)
{
    EXPECT_EQ(parseCommandLine({"--print", "Letters.2"}).entryName, QStringLiteral("Letters.2"));
    EXPECT_EQ(parseCommandLine({"--print", "--list"}).entryName, QStringLiteral("--list"));
    EXPECT_EQ(parseCommandLine({"--print=C++ files.3"}).entryName, QStringLiteral("C++ files.3"));
    EXPECT_EQ(parseCommandLine({"--print"}).optionAtFault, QStringLiteral("--print"));
}

// A start that copies at start opens a window of its own; every other
// window start goes to the Quorvel running on the same catalogue.
TEST(CommandLine, OnlyAStartThatCopiesRunsAlone)
{
    // -platform xcb is a pair that Qt handles itself, and a /c behind it still counts. --pick
    // alone doesn't make a start run alone, nor does it stop /c from doing so.
    const struct {
        QStringList arguments;
        bool alone;
    } cases[] = {
        {{}, false},
        {{"--pick"}, false},
        {{"--user-folder"}, false},
        {{"x"}, false},
        {{"/c"}, true},
        {{"-platform", "xcb", "/c"}, true},
        {{"--pick", "/c"}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseCommandLine(c.arguments).runsAlone(), c.alone) << c.arguments.join(' ').toStdString();
}

TEST(CommandLine, UnknownOptionIsNamedAsTyped)
{
    // The first unknown option is the one reported, not the later --other; /c is a program
    // argument and no fault.
    EXPECT_EQ(parseCommandLine({"/c", "--verison", "--other"}).optionAtFault, QStringLiteral("--verison"));
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionTheProgram)
{
    // The search includes the placeholder in --print NAME.ROW, so rewording it in the usage text
    // means changing this list too.
    for (const char *option : {"--user-folder", "--pick", "--help", "--version", "/c", "--print NAME.ROW", "--list"})
        EXPECT_TRUE(usageText().contains(QLatin1String(option))) << option;
    // QUORVEL_VERSION has to expand to a string literal for QStringLiteral to accept it.
    EXPECT_EQ(versionText(), QStringLiteral("Quorvel %1\n").arg(QStringLiteral(QUORVEL_VERSION)));
}

} // namespace
