/*
 * Turns the arguments of main() into a CommandLine and supplies the help and version texts.
 * argumentsWithoutProgramName decodes the raw arguments; parseCommandLine then walks them once,
 * taking off options and their values and passing the rest on in order, while local flags note
 * what was asked. Only after the walk are the flags weighed into one request, by a fixed
 * precedence and not by the order of the options. Nothing is printed or run here: a fault comes
 * back as a request value with the option at fault.
 */
#include "app/CommandLine.h"

namespace {
const QString OptionPrefix = QStringLiteral("--");
}

QStringList argumentsWithoutProgramName(int argc, char **argv)
{
    QStringList arguments;
    // Starting at 1 skips the program's name and gives an empty list when argc is 0 or 1.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    bool helpAsked = false;
    bool versionAsked = false;
    bool optionsEnded = false;
    bool listAsked = false;
    bool printAsked = false;
    bool pickAsked = false;
    bool valueMissing = false;
    bool printRepeated = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // A single dash makes no option here: "-platform" and "/c" are passed on, as is everything
        // after a bare "--", a second "--" included.
        if (optionsEnded || !argument.startsWith(OptionPrefix)) {
            result.programArguments << argument;
        } else if (argument == OptionPrefix) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--user-folder")) {
            result.userFolder = true;
        } else if (argument == QLatin1String("--help")) {
            helpAsked = true;
        } else if (argument == QLatin1String("--version")) {
            versionAsked = true;
        } else if (argument == QLatin1String("--list")) {
            listAsked = true;
        } else if (argument == QLatin1String("--pick")) {
            pickAsked = true;
        } else if (argument == QLatin1String("--print")) {
            // The next argument is the value whatever it looks like: "--print --list" asks for an
            // entry named "--list" and for no list. The ++i keeps it from being read again as an
            // option.
            if (i + 1 < arguments.size()) {
                printRepeated = printRepeated || printAsked;
                printAsked = true;
                result.entryName = arguments[++i];
            } else if (result.optionAtFault.isEmpty()) {
                // Reached by a --print at the very end, and only if no earlier option was at
                // fault, since the first fault is the one reported.
                valueMissing = true;
                result.optionAtFault = argument;
            }
        } else if (argument.startsWith(QLatin1String("--print="))) {
            printRepeated = printRepeated || printAsked;
            printAsked = true;
            // Drops the eight characters of "--print=", so "--print=Letters.2" leaves "Letters.2".
            // With nothing after the sign the name is empty, which does not count as a missing
            // value.
            result.entryName = argument.mid(8);
        } else if (result.optionAtFault.isEmpty()) {
            result.optionAtFault = argument;
        }
    }
    // Faults outrank the other requests, so "--help --bogus" reports the unknown option.
    // valueMissing goes first because it sets optionAtFault too and would otherwise pass for an
    // unknown option. Without a fault, "--list --print A.1" prints; with no flag set the request
    // stays Run.
    if (valueMissing)
        result.request = CommandLine::Request::MissingValue;
    else if (!result.optionAtFault.isEmpty())
        result.request = CommandLine::Request::UnknownOption;
    else if (printRepeated) {
        result.request = CommandLine::Request::RepeatedOption;
        result.optionAtFault = QStringLiteral("--print");
    }
    else if (helpAsked)
        result.request = CommandLine::Request::Help;
    else if (versionAsked)
        result.request = CommandLine::Request::Version;
    else if (printAsked)
        result.request = CommandLine::Request::Print;
    else if (listAsked)
        result.request = CommandLine::Request::List;
    else if (pickAsked)
        result.request = CommandLine::Request::Pick;
    return result;
}

bool CommandLine::runsAlone() const
{
    // Qt's own options (-platform xcb) may still stand before "/c" here.
    return programArguments.contains(QLatin1String("/c"));
}

QString usageText()
{
    return QStringLiteral(
        "Usage: quorvel [--user-folder] [--pick] [/c]\n"
        "       quorvel [--user-folder] --print NAME.ROW\n"
        "       quorvel [--user-folder] --list\n"
        "Keeps a catalogue of text templates, fills in the author's data and hands\n"
        "the text on to the clipboard or to another program's window.\n"
        "\n"
        "Without --user-folder, Quorvel works in the current folder: quorvel.ini,\n"
        "the language file and the templates are looked for there. A second start\n"
        "on the same catalogue brings the running window forward and exits.\n"
        "\n"
        "  --user-folder  work in $XDG_DATA_HOME/quorvel (else ~/.local/share/quorvel),\n"
        "                 creating it from the sample catalogue on first use\n"
        "  --pick         open the quick picker of the Quorvel already running on this\n"
        "                 catalogue, or start Quorvel with its picker open; bind\n"
        "                 'quorvel --pick' to a key in the desktop's keyboard settings\n"
        "  /c             copy the template named by AutoCopy to the clipboard at start\n"
        "  --print NAME.ROW\n"
        "                 write the filled-in template of row ROW of the development\n"
        "                 type NAME to standard output (UTF-8, LF line breaks) and\n"
        "                 exit; NAME may hold dots (Vue.js.3), rows below 1 give\n"
        "                 the first entry, rows past the last give the last\n"
        "  --list         write every template entry, one a line: development type,\n"
        "                 row, type and file, separated by tabs (a tab, a line break\n"
        "                 and a backslash in them written as \\t, \\n, \\r and \\\\),\n"
        "                 and exit\n"
        "  --help         show this help and exit\n"
        "  --version      show the version and exit\n"
        "\n"
        "--print and --list need no display. They exit with status 1 when the\n"
        "development type or row is unknown, the row is no whole number, the\n"
        "template file cannot be read or the output cannot be written, and 2 when\n"
        "the settings file is missing or cannot be read.\n");
}

QString versionText()
{
    // QUORVEL_VERSION has to be a string literal, as it is joined with its neighbours at compile
    // time.
    return QStringLiteral("Quorvel " QUORVEL_VERSION "\n");
}
