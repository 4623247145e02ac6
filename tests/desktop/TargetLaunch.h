#pragma once

#include <QString>
#include <QStringList>

// The real programs that the desktop tests paste into, and how each is
// started on a file and made to save it.

enum class TargetKind {
    XTerm,
    VteTerminal,
    GVimInsertMode,
    GVimNormalMode,
    Emacs,
    GtkEditor,
};

struct TargetLaunch {
    QString program;
    QStringList arguments;
    // The file that the program writes once it takes keys as the test
    // expects (the file's name followed by ".ready"); empty when its
    // focused window is enough.
    QString readyMarker;
    // Keys for xdotool's key command that save the file and end the program.
    QStringList saveAndQuitKeys;
};

// How to run the kind of program on file, a name relative to the folder it
// runs in. A terminal runs a reader that writes the bytes it receives there.
TargetLaunch targetLaunch(TargetKind kind, const QString &file);
