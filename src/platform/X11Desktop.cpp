/*
 * Answers each question about other programs' windows with nothing: no handle, no text, false.
 * Restoring a window or sending a key event does nothing. isAvailable() returns false and
 * unavailableReason() supplies the sentence to show, so a caller that asks those two first learns
 * why the rest stays empty.
 */
#include "X11Desktop.h"

// Placeholder until the X11 window list lands: no desktop is reachable.
struct X11Desktop::Connection {};

X11Desktop::X11Desktop() = default;
X11Desktop::~X11Desktop() = default;

bool X11Desktop::isAvailable() const { return false; }
QString X11Desktop::unavailableReason() const { return QStringLiteral("The window list is not available yet."); }
WindowHandle X11Desktop::findWindow(const QString &, bool) { return 0; }
WindowHandle X11Desktop::nextWindow(WindowHandle) { return 0; }
QString X11Desktop::windowText(WindowHandle) { return {}; }
bool X11Desktop::isVisible(WindowHandle) { return false; }
bool X11Desktop::isIconic(WindowHandle) { return false; }
void X11Desktop::restore(WindowHandle) {}
WindowHandle X11Desktop::childFromPoint(WindowHandle, int, int) { return 0; }
bool X11Desktop::isEnabled(WindowHandle) { return false; }
bool X11Desktop::setForeground(WindowHandle) { return false; }
void X11Desktop::keyEvent(quint8, quint8, quint32) {}
quint8 X11Desktop::mapVirtualKey(quint8) { return 0; }
