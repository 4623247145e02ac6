#include "controls/Commands.h"

#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QAction>

#include <exception>

void runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        dialogs().showMessage(MessageKind::Error, QString::fromUtf8(error.what()));
    }
}

CommandLog &commandLog()
{
    static CommandLog log;
    return log;
}

QAction *createCommand(QObject *owner, const QString &name, const QString &caption, std::function<void()> handler)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(name);
    if (handler) {
        QObject::connect(action, &QAction::triggered, owner, [name, handler = std::move(handler)] {
            emit commandLog().ran(name);
            runGuarded(handler);
        });
    }
    return action;
}

void triggerOnClick(QAbstractButton *button, QAction *command)
{
    QObject::connect(button, &QAbstractButton::clicked, command, [command] { command->trigger(); });
}
