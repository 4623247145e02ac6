#include "Services.h"

#include "QtDialogs.h"
#include "X11Desktop.h"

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

Desktop &desktop()
{
    static X11Desktop real;
    return installedDesktop ? *installedDesktop : real;
}

void setDesktop(Desktop *replacement)
{
    installedDesktop = replacement;
}
