#pragma once

#include <functional>

class QWidget;

// Runs work that can wait a moment (pauseMs) after the window has painted
// for the first time, so that it does not compete with the window's start
// and the events that follow its first paint; after the same pause when the
// window is up already. A window that does not paint (started minimized, on
// another desktop) runs it after at most latestMs.
void runAfterFirstPaint(QWidget *window, std::function<void()> work, int pauseMs, int latestMs);
