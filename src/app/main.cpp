#include "app/CommandLine.h"
#include "app/TemplateCommands.h"
#include "app/UserFolder.h"
#include "catalogue/Options.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int UsageExitStatus = 2;
// A broken installation, without the window's module.
constexpr int WindowModuleProblemExitStatus = 1;

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The folder of the running program, read from the system as
// QCoreApplication would, but without an application object.
QString programFolder()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

// --print and --list: the catalogue to standard output, without a window.
int runTemplateCommand(const CommandLine &asked)
{
    // The date and time placeholders follow the user's regional formats.
    std::setlocale(LC_ALL, "");
    // Told before any file is opened: the first one would take the closed
    // stream's place and get the output.
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        print(stderr, QStringLiteral("quorvel: cannot write the output: standard output is closed.\n"));
        return OutputProblemExitStatus;
    }
    CommandOutput output;
    if (!asked.userFolder || enterUserFolderQuietly(programFolder(), output))
        output = asked.request == CommandLine::Request::Print ? printEntry(asked.entryName) : listEntries(stdout);
    if (!asked.userFolder && output.exitStatus == SettingsProblemExitStatus && !QFileInfo::exists(SettingsFileName)) {
        QString hint = userFolderHint();
        hint[0] = hint[0].toLower();
        output.standardError += QStringLiteral("quorvel: %1\n").arg(hint).toUtf8();
    }
    return writeCommandOutput(output, stdout, stderr);
}

// The window's module: everything a window start needs (Qt's widget, GUI,
// print and network libraries, X11, Wayland), loaded only for such a start,
// so that the commands answered without a window start quickly. It lies at
// the same place relative to the program in an installed copy and in a build.
int startWindow(int argc, char **argv)
{
    const QString module = QDir::cleanPath(programFolder() + QStringLiteral("/" QUORVEL_WINDOW_MODULE_FROM_PROGRAM));
    QLibrary library(module);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto start = reinterpret_cast<int (*)(int, char **)>(library.resolve("quorvelStartWindow"));
    if (!start) {
        // For a missing file, QLibrary's reason names the last other name it tried.
        const QString reason = QFileInfo::exists(module) ? library.errorString() : QStringLiteral("no such file");
        print(stderr, QStringLiteral("quorvel: cannot load the window's module \"%1\": %2\n").arg(module, reason));
        return WindowModuleProblemExitStatus;
    }
    return start(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version, --print, --list and a mistyped option are answered
    // before any window system is needed.
    const CommandLine asked = parseCommandLine(argumentsWithoutProgramName(argc, argv));
    switch (asked.request) {
    case CommandLine::Request::Help:
        print(stdout, usageText());
        return 0;
    case CommandLine::Request::Version:
        print(stdout, versionText());
        return 0;
    case CommandLine::Request::UnknownOption:
        print(stderr, QStringLiteral("quorvel: unknown option '%1'\n\n").arg(asked.optionAtFault) + usageText());
        return UsageExitStatus;
    case CommandLine::Request::MissingValue:
        print(stderr, QStringLiteral("quorvel: option '%1' needs a value\n\n").arg(asked.optionAtFault) + usageText());
        return UsageExitStatus;
    case CommandLine::Request::RepeatedOption:
        print(stderr, QStringLiteral("quorvel: option '%1' may be given only once\n\n").arg(asked.optionAtFault)
                          + usageText());
        return UsageExitStatus;
    case CommandLine::Request::Print:
    case CommandLine::Request::List:
        return runTemplateCommand(asked);
    case CommandLine::Request::Run:
    case CommandLine::Request::Pick:
        break;
    }

    return startWindow(argc, argv);
}
