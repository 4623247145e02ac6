#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "app/TemplateCommands.h"
#include "app/UserFolder.h"
#include "catalogue/Options.h"
#include "platform/InstanceMarker.h"

#include <QDir>
#include <QFileInfo>

#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int UsageExitStatus = 2;

QStringList argumentsWithoutProgramName(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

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
        output = asked.request == CommandLine::Request::Print ? printEntry(asked.entryName) : listEntries();
    if (!asked.userFolder && output.exitStatus == SettingsProblemExitStatus && !QFileInfo::exists(SettingsFileName)) {
        QString hint = userFolderHint();
        hint[0] = hint[0].toLower();
        output.standardError += QStringLiteral("quorvel: %1\n").arg(hint).toUtf8();
    }
    return writeCommandOutput(output, stdout, stderr);
}

// The settings file the window of this start would work on.
QString settingsFileOf(const CommandLine &asked)
{
    return QDir(asked.userFolder ? userFolderPath() : QDir::currentPath()).filePath(SettingsFileName);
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
        print(stderr, QStringLiteral("quorvel: unknown option '%1'\n\n").arg(asked.unknownOption) + usageText());
        return UsageExitStatus;
    case CommandLine::Request::MissingValue:
        print(stderr, QStringLiteral("quorvel: option '%1' needs a value\n\n").arg(asked.unknownOption) + usageText());
        return UsageExitStatus;
    case CommandLine::Request::Print:
    case CommandLine::Request::List:
        return runTemplateCommand(asked);
    case CommandLine::Request::Run:
    case CommandLine::Request::Pick:
        break;
    }

    // Held until the program ends, also by a start that runs alone.
    const InstanceMarker instanceMarker;
    // A start on a catalogue that a Quorvel of this user has open already
    // goes to that one's window, and needs no display of its own for it. A
    // start that runs on its own still becomes the one that later starts
    // reach, when it is the first.
    SingleInstance instance(settingsFileOf(asked));
    if (asked.runsAlone())
        instance.claim();
    else if (instance.handOver(asked.request == CommandLine::Request::Pick ? InstanceRequest::Pick
                                                                           : InstanceRequest::Show,
                               launchActivationToken()))
        return 0;
    Application app(argc, argv);
    // The application object has taken its own options (such as -platform)
    // off the command line.
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return app.run(parseCommandLine(arguments), instance.listen(&app));
}
