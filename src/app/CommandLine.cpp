#include "CommandLine.h"

namespace {
const QString OptionPrefix = QStringLiteral("--");
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    bool helpAsked = false;
    bool versionAsked = false;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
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
        } else if (result.unknownOption.isEmpty()) {
            result.unknownOption = argument;
        }
    }
    if (!result.unknownOption.isEmpty())
        result.request = CommandLine::Request::UnknownOption;
    else if (helpAsked)
        result.request = CommandLine::Request::Help;
    else if (versionAsked)
        result.request = CommandLine::Request::Version;
    return result;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: quorvel [--user-folder] [/c]\n"
        "Keeps a catalogue of text templates, fills in the author's data and hands\n"
        "the text on to the clipboard or to another program's window.\n"
        "\n"
        "Without --user-folder, Quorvel works in the current folder: quorvel.ini,\n"
        "the language file and the templates are looked for there.\n"
        "\n"
        "  --user-folder  work in $XDG_DATA_HOME/quorvel (else ~/.local/share/quorvel),\n"
        "                 creating it from the sample catalogue on first use\n"
        "  /c             copy the template named by AutoCopy to the clipboard at start\n"
        "  --help         show this help and exit\n"
        "  --version      show the version and exit\n");
}

QString versionText()
{
    return QStringLiteral("Quorvel " QUORVEL_VERSION "\n");
}
