#include "UMisc/UMisc.h"

#include "platform/Desktop.h"
#include "platform/Services.h"

namespace {

// The modifier keys, in the order they go down: bit of the shift state and
// virtual key.
struct Modifier {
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

void SendKeyStroke(quint16 key, quint8 shift, bool extended)
{
    Desktop &keyboard = desktop();
    for (const Modifier &modifier : Modifiers) {
        if (holds(shift, modifier))
            keyboard.keyEvent(modifier.virtualKey, keyboard.mapVirtualKey(modifier.virtualKey), 0);
    }
    const quint8 virtualKey = static_cast<quint8>(key & 0xFF);
    const quint32 flags = extended ? KeyEventFlag::ExtendedKey : 0;
    keyboard.keyEvent(virtualKey, keyboard.mapVirtualKey(key), flags);
    keyboard.keyEvent(virtualKey, keyboard.mapVirtualKey(key), flags | KeyEventFlag::KeyUp);
    for (auto it = std::rbegin(Modifiers); it != std::rend(Modifiers); ++it) {
        if (holds(shift, *it))
            keyboard.keyEvent(it->virtualKey, keyboard.mapVirtualKey(it->virtualKey), KeyEventFlag::KeyUp);
    }
}
