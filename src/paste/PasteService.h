#pragma once

#include "platform/Desktop.h"
#include "paste/PasteOutcome.h"

#include <QString>

#include <functional>
#include <utility>

class RemoteKeyboard;

// Where one paste goes.
struct PasteTarget {
    PasteTargetKind kind = PasteTargetKind::ListedWindow;
    // The window, for the two kinds of window target; 0 for none.
    WindowHandle window = 0;
    // A listed window's whole title as it was listed: when that window is
    // gone, the uppermost window of that title (a program started again)
    // stands in for it.
    QString listedTitle;
    // The lent keyboard, and what closes the program's window that holds
    // the focus, so that the keys reach the window before it.
    RemoteKeyboard *keyboard = nullptr;
    std::function<void()> leave;
};

struct PasteResult {
    PasteOutcome outcome = PasteOutcome::WindowGone;
    // The paste key as the user reads it: "Shift+Insert".
    QString keyName;
    // The target window's title at the paste; empty for the lent keyboard.
    QString windowTitle;
};

// Pastes texts the way the settings file asks: the paste key by the target
// window's class (section "PasteKeys"), and what the clipboard keeps
// afterwards (KeepPasteOnClipboard).
class PasteService {
public:
    explicit PasteService(QString settingsFile) : m_settingsFile(std::move(settingsFile)) {}

    // Refused (Busy) while another paste runs: a paste lets the program's
    // events go on while it waits, and a click meanwhile asks for another.
    PasteResult paste(const QString &text, const PasteTarget &target) const;

private:
    PasteResult pasteNow(const QString &text, const PasteTarget &target) const;

    QString m_settingsFile;
};
