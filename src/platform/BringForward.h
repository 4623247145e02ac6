#pragma once

#include <QByteArray>

class QWidget;

// Shows the window, restored when it is minimized, above the others and
// with the keyboard. activationToken: the token of the start that asked for
// the window (see InstanceMessage), handed to the compositor with the
// request for the focus; empty for none. A desktop may turn down a
// program's own request for the focus (the user pressed no key in this
// program, or the compositor only marks the window urgent); then the window
// is brought forward a moment later the way a paste brings its target.
void bringForward(QWidget *window, const QByteArray &activationToken = {});
