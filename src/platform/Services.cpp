#include "platform/Services.h"

#include "platform/QtDialogs.h"
#include "platform/QtSelections.h"
#include "platform/wayland/WaylandDesktop.h"
#include "platform/x11/X11Desktop.h"

#include <QGuiApplication>

namespace {
Dialogs *installedDialogs = nullptr;
Desktop *installedDesktop = nullptr;

// A native Wayland client reaches other programs' windows through the
// compositor; under X11 (XWayland included) through the X server.
bool runsOnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
}

Dialogs &dialogs()
{
    static QtDialogs real;
    return installedDialogs ? *installedDialogs : real;
}

void setDialogs(Dialogs *replacement)
{
    installedDialogs = replacement;
}

// The real desktop opens a connection of its own, so it is made only when
// needed.
Desktop &desktop()
{
    if (installedDesktop)
        return *installedDesktop;
    if (runsOnWayland()) {
        static WaylandDesktop wayland;
        return wayland;
    }
    static X11Desktop real;
    return real;
}

void setDesktop(Desktop *replacement)
{
    installedDesktop = replacement;
}

Selections &pasteSelections()
{
    static QtSelections toolkit;
    Selections *own = desktop().selections();
    return own ? *own : toolkit;
}
