#pragma once

class QWidget;

// Shows the window, restored when it is minimized, above the others and
// with the keyboard. A window manager may turn down a program's own request
// for the focus (the user pressed no key in this program); then the window
// is brought forward a moment later the way a paste brings its target.
void bringForward(QWidget *window);
