/*
 * Builds the complete list of press and release events for a key with its modifiers, then hands
 * them one by one to the desktop's keyboard.
 */
#include "paste/KeyStroke.h"

#include "platform/Desktop.h"
#include "platform/Services.h"

namespace {

// The modifier keys, in the order they go down: bit of the shift state and
// virtual key.
struct Modifier {
    // A bit position, not a mask: 2 tests the value 4 in the shift state.
    quint8 bit;
    quint8 virtualKey;
};
constexpr Modifier Modifiers[] = {
    {2, 0x11}, // Ctrl, VK_CONTROL
    {0, 0x10}, // Shift, VK_SHIFT
    {1, 0x12}, // Alt, VK_MENU
};

bool holds(quint8 shift, const Modifier &modifier)
{
    return shift & (1u << modifier.bit);
}

} // namespace

QList<StrokeKey> keysOfStroke(quint16 key, quint8 shift, bool extended)
{
    // With shift 5 (bits 0 and 2) the list is 0x11 down, 0x10 down, key down, key up, 0x10 up,
    // 0x11 up.
    QList<StrokeKey> keys;
    for (const Modifier &modifier : Modifiers) {
        if (holds(shift, modifier))
            keys.append({modifier.virtualKey, false, false});
    }
    keys.append({key, extended, false});
    keys.append({key, extended, true});
    for (auto it = std::rbegin(Modifiers); it != std::rend(Modifiers); ++it) {
        if (holds(shift, *it))
            keys.append({it->virtualKey, false, true});
    }
    return keys;
}

void sendKeyStroke(quint16 key, quint8 shift, bool extended)
{
    Desktop &keyboard = desktop();
    for (const StrokeKey &stroke : keysOfStroke(key, shift, extended)) {
        // A plain press has flags 0; modifiers never carry the extended flag.
        const quint32 flags =
            (stroke.extended ? KeyEventFlag::ExtendedKey : 0) | (stroke.up ? KeyEventFlag::KeyUp : 0);
        keyboard.keyEvent(static_cast<quint8>(stroke.virtualKey & 0xFF), keyboard.mapVirtualKey(stroke.virtualKey), flags);
    }
}
