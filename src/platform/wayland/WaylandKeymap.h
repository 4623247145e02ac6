#pragma once

// The virtual keyboard's own keymap: one key for each keysym that a key of a
// chord stands for (letters, digits, modifiers, editing and
// function keys). The target reads the keys with this keymap, whatever
// layout the user's keyboard has, so a "V" or an Insert exists even under a
// Cyrillic-only layout.

#include <cstdint>
#include <string>

namespace wayland {

// The keymap in XKB's text format.
const std::string &keymapText();
// The key (an evdev code, as the virtual keyboard sends it) that produces the
// keysym; 0 when the keymap has none.
std::uint32_t keyForKeysym(std::uint32_t keysym);
// The modifier bits (XKB's Shift, Control, Mod1) that the key sets while it
// is down; 0 for other keys.
std::uint32_t modifierMaskOf(std::uint32_t key);

} // namespace wayland
