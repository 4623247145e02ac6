#include "Application.h"
#include "CommandLine.h"
#include "InstanceMarker.h"

#include <cstdio>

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

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version and a mistyped option are answered before any window
    // system is needed.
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
    case CommandLine::Request::Run:
        break;
    }

    // Held until the program ends; a second instance runs alongside the first.
    const InstanceMarker instanceMarker;
    Application app(argc, argv);
    // The application object has taken its own options (such as -platform)
    // off the command line.
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return app.run(parseCommandLine(arguments));
}
