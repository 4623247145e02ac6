#pragma once

#include <QApplication>

// The application object: an exception that escapes an event handler ends
// that handler and is shown in an error box; the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Creates the windows, runs the event loop and returns the exit status:
    // 2 when the settings or language file is missing.
    int run();
};
