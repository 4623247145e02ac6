#include "platform/Services.h"

#include "platform/QtDialogs.h"
#include "platform/X11Desktop.h"

namespace {
Dialogs *installedDialogs = nullptr;
Desktop *installedDesktop = nullptr;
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

// The real desktop opens an X connection, so it is made only when needed.
Desktop &desktop()
{
    if (installedDesktop)
        return *installedDesktop;
    static X11Desktop real;
    return real;
}

void setDesktop(Desktop *replacement)
{
    installedDesktop = replacement;
}
