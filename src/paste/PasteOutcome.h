#pragma once

// How a paste into another program ended.
enum class PasteOutcome {
    Pasted,
    // The text was empty: the window came forward, and no key was sent.
    NothingToPaste,
    // There is no such window any more, or it is neither shown nor minimized.
    WindowGone,
    // The window cannot take keys, never took the focus or lost it before
    // the keys, or the keyboard has no key for the paste key.
    NotReached,
    // The keys were sent, but no program fetched the text.
    NotFetched,
    // The desktop did not lend its keyboard: the user said no.
    KeyboardRefused,
    // The desktop gave no answer about its keyboard, or took a key back.
    KeyboardNoAnswer,
    // This program's window kept the focus, so no key was sent.
    FocusNotBack,
    // Another paste was still running (or had yet to give the selections
    // back), so this one was not made.
    Busy,
};

// Where a paste goes.
enum class PasteTargetKind {
    // A window chosen from the Templates page's list.
    ListedWindow,
    // The window that was active when the quick picker opened.
    WindowBeforePicker,
    // Whichever window gets the focus back, through the keyboard the desktop
    // lends (the remote-desktop portal).
    LentKeyboard,
};
