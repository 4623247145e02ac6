#pragma once

#include "TargetLaunch.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

class TestFolder;

// A real program (a terminal or an editor) run on a file of the test
// folder on the X server of the test run, with a home folder of its own in
// the test folder so that it reads no configuration of the user's and
// shows no first-start dialog.
class TargetProgram {
public:
    // Starts the program on an empty file of that name and waits until its
    // window is up, takes keys and holds the focus.
    TargetProgram(const TestFolder &folder, TargetKind kind, const QString &fileName);
    ~TargetProgram();
    TargetProgram(const TargetProgram &) = delete;
    TargetProgram &operator=(const TargetProgram &) = delete;

    bool isUp() const { return !m_id.isEmpty(); }
    // Its window, as xdotool names it.
    QString id() const { return m_id; }
    // Makes the program save the file and end, and gives the file's bytes.
    QByteArray saveAndClose();

private:
    QString waitUntilUp(const QString &readyMarker);
    QString failureReport(const char *what);

    QString m_path;
    QStringList m_saveAndQuitKeys;
    QProcess m_process;
    QString m_id;
};
