#pragma once

#include "platform/GuardedSlot.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QObject;

// One command of the window: a QAction under its object name, connected once
// to its handler; without a handler it is an item that does nothing (a
// heading). Popup items show the action, buttons trigger it.
QAction *createCommand(QObject *owner, const QString &name, const QString &caption,
                       std::function<void()> handler = {});
void triggerOnClick(QAbstractButton *button, QAction *command);
