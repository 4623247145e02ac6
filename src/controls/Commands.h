#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;

// Runs a handler so that an exception leaving it (a file that cannot be read,
// a format error in a language-file message) shows the error box and ends
// only that handler; it never crosses Qt's signal code.
void runGuarded(const std::function<void()> &handler);

// The same, as a slot for a connection.
inline std::function<void()> guarded(std::function<void()> handler)
{
    return [handler = std::move(handler)] { runGuarded(handler); };
}

// Tells who listens (the tests) each time a command runs.
class CommandLog : public QObject {
    Q_OBJECT
signals:
    void ran(const QString &command);
};
CommandLog &commandLog();

// One command of the window: a QAction under its object name, connected once
// to its handler; without a handler it is an item that does nothing (a
// heading). Popup items show the action, buttons trigger it.
QAction *createCommand(QObject *owner, const QString &name, const QString &caption,
                       std::function<void()> handler = {});
void triggerOnClick(QAbstractButton *button, QAction *command);
