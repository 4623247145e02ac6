#include "app/WindowStart.h"

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "app/UserFolder.h"
#include "catalogue/Options.h"
#include "platform/instance/InstanceMarker.h"
#include "platform/instance/InstanceSocket.h"

#include <QDir>

namespace {

// The settings file the window of this start would work on.
QString settingsFileOf(const CommandLine &asked)
{
    return QDir(asked.userFolder ? userFolderPath() : QDir::currentPath()).filePath(SettingsFileName);
}

} // namespace

int quorvelStartWindow(int argc, char **argv)
{
    const CommandLine asked = parseCommandLine(argumentsWithoutProgramName(argc, argv));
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
