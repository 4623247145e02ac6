/*
 * Expands a chord into single key events by walking one modifier table forwards for the presses
 * and backwards for the releases.
 */
#include "platform/KeyChord.h"

#include <iterator>

namespace {

// The modifier keys, in the order they go down.
struct Modifier {
    Qt::KeyboardModifier flag;
    Qt::Key key;
};
constexpr Modifier Modifiers[] = {
    {Qt::ControlModifier, Qt::Key_Control},
    {Qt::ShiftModifier, Qt::Key_Shift},
    {Qt::AltModifier, Qt::Key_Alt},
};

} // namespace

QList<ChordKey> keysOfChord(const KeyChord &chord)
{
    // Ctrl+Shift+V gives Ctrl down, Shift down, V down, V up, Shift up, Ctrl up.
    QList<ChordKey> keys;
    for (const Modifier &modifier : Modifiers) {
        if (chord.modifiers & modifier.flag)
            keys.append({modifier.key, true});
    }
    keys.append({chord.key, true});
    keys.append({chord.key, false});
    for (auto it = std::rbegin(Modifiers); it != std::rend(Modifiers); ++it) {
        if (chord.modifiers & it->flag)
            keys.append({it->key, false});
    }
    return keys;
}
