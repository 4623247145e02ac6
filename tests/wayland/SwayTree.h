#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the tests ask of the sway of the test run, through swaymsg.

// A window as sway's tree shows it.
struct SwayWindow {
    QString title;
    QString appId;
    qint64 pid = 0;
    bool focused = false;
};

// Runs swaymsg with the command; a failure of the test when it fails.
void swaymsg(const QStringList &command);
// Every window in sway's tree, floating ones included.
QList<SwayWindow> swayWindows();
// The title of the window that sway shows as focused; null when none is.
QString focusedTitle();
