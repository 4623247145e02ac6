#pragma once

#include "platform/KeyChord.h"

#include <QString>

#include <optional>

// The key chord that makes a program paste. X11 programs paste with
// Shift+Insert, terminals, Vim and Emacs included, where Ctrl+V means
// something else; a program that needs another key gets it from the
// "PasteKeys" section of the settings file, by its window class.

struct PasteKeyStroke {
    KeyChord chord;
    // As the user reads and writes it: "Shift+Insert", "Ctrl+V".
    QString name;
};

// The section of the settings file whose keys are window classes (the class
// name of WM_CLASS) and whose values are key sequences such as "Ctrl+V".
inline constexpr auto PasteKeysSection = "PasteKeys";

// Shift+Insert.
PasteKeyStroke defaultPasteKey();
// The stroke a key sequence names ("Ctrl+V", "Ctrl+Shift+V", "Shift+Ins");
// nothing when it names no single key with Ctrl, Shift or Alt that can be
// sent.
std::optional<PasteKeyStroke> pasteKeyFromText(const QString &text);
// The stroke for windows of the class: its entry in the settings file when
// that names one, else the default.
PasteKeyStroke pasteKeyFor(const QString &iniFileName, const QString &windowClass);
