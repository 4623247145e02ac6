/*
 * Creates actions that carry their handler and run it through runGuarded, and ties buttons to
 * them.
 */
#include "controls/Commands.h"

#include <QAbstractButton>
#include <QAction>

QAction *createCommand(QObject *owner, const QString &name, const QString &caption, std::function<void()> handler)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(name);
    if (handler)
        QObject::connect(action, &QAction::triggered, owner, [handler = std::move(handler)] { runGuarded(handler); });
    return action;
}

void triggerOnClick(QAbstractButton *button, QAction *command)
{
    // With the command as context the connection ends when it is destroyed; a disabled command
    // ignores trigger().
    QObject::connect(button, &QAbstractButton::clicked, command, [command] { command->trigger(); });
}
