#pragma once

#include <QList>
#include <Qt>

// A key pressed while modifier keys are held, such as Ctrl+V or
// Shift+Insert. Only Ctrl, Shift and Alt count among the modifiers.
struct KeyChord {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    bool operator==(const KeyChord &other) const = default;
};

// One key going down or up.
struct ChordKey {
    Qt::Key key;
    bool pressed;
    bool operator==(const ChordKey &other) const = default;
};

// The key events of the chord, in order: the modifier keys down (Ctrl,
// Shift, Alt), the key down and up, the modifier keys up in the reverse
// order.
QList<ChordKey> keysOfChord(const KeyChord &chord);
