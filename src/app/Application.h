#pragma once

#include <QApplication>

struct CommandLine;
class InstanceServer;

// The application object: an exception that escapes an event handler ends
// that handler and is shown in an error box; the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Moves to the user's folder when the command line asks for it, creates
    // the windows, runs the event loop and returns the exit status: 2 when
    // the user's folder cannot be set up or the settings or language file is
    // missing. With --pick the quick picker opens once the window is up.
    // server: where later starts on the same catalogue ask for the window
    // or the picker; nullptr when this start runs alone.
    int run(const CommandLine &commandLine, InstanceServer *server);
};
