#include "platform/wayland/WaylandKeymap.h"

#include "platform/x11/X11Session.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace wayland {

namespace {

// XKB's real modifiers as the "complete" types and compatibility name them.
struct ModifierKey {
    std::uint32_t keysym;
    const char *name;
    std::uint32_t mask;
};
constexpr ModifierKey ModifierKeys[] = {
    {0xffe1, "Shift", 1 << 0},   {0xffe2, "Shift", 1 << 0},   // Shift_L, Shift_R
    {0xffe3, "Control", 1 << 2}, {0xffe4, "Control", 1 << 2}, // Control_L, Control_R
    {0xffe9, "Mod1", 1 << 3},    {0xffea, "Mod1", 1 << 3},    // Alt_L, Alt_R
    {0xffeb, "Mod4", 1 << 6},    {0xffec, "Mod4", 1 << 6},    // Super_L, Super_R
};

const ModifierKey *modifierKey(std::uint32_t keysym)
{
    const auto it = std::find_if(std::begin(ModifierKeys), std::end(ModifierKeys),
                                 [keysym](const ModifierKey &key) { return key.keysym == keysym; });
    return it == std::end(ModifierKeys) ? nullptr : it;
}

// The keysyms of the keymap; the key of the one at index i is i + 1.
const std::vector<std::uint32_t> &keysyms()
{
    static const std::vector<std::uint32_t> all = x11::keysymsOfKeys();
    return all;
}

std::string keyName(std::size_t index)
{
    return "<Q" + std::to_string(index + 1) + ">";
}

// XKB reads a number of two or more digits in a symbol list as a keysym
// value; a letter gets its capital as the shifted level.
std::string symbolsOf(std::uint32_t keysym)
{
    char text[40];
    if (keysym >= 'a' && keysym <= 'z')
        std::snprintf(text, sizeof text, "0x%x, 0x%x", keysym, keysym - 'a' + 'A');
    else
        std::snprintf(text, sizeof text, "0x%x", keysym);
    return text;
}

// XKB keycodes are evdev codes moved up by 8.
constexpr std::uint32_t KeycodeOffset = 8;

} // namespace

const std::string &keymapText()
{
    static const std::string text = [] {
        const std::vector<std::uint32_t> &all = keysyms();
        std::string codes, symbols, modifiers;
        for (std::size_t i = 0; i < all.size(); ++i) {
            codes += "    " + keyName(i) + " = " + std::to_string(i + 1 + KeycodeOffset) + ";\n";
            symbols += "    key " + keyName(i) + " { [ " + symbolsOf(all[i]) + " ] };\n";
            if (const ModifierKey *modifier = modifierKey(all[i]))
                modifiers += "    modifier_map " + std::string(modifier->name) + " { " + keyName(i) + " };\n";
        }
        return "xkb_keymap {\n"
               "  xkb_keycodes \"quorvel\" {\n    minimum = 8;\n    maximum = 255;\n" + codes + "  };\n"
               "  xkb_types \"quorvel\" { include \"complete\" };\n"
               "  xkb_compatibility \"quorvel\" { include \"complete\" };\n"
               "  xkb_symbols \"quorvel\" {\n" + symbols + modifiers + "  };\n"
               "};\n";
    }();
    return text;
}

std::uint32_t keyForKeysym(std::uint32_t keysym)
{
    const std::vector<std::uint32_t> &all = keysyms();
    const auto it = std::find(all.begin(), all.end(), keysym);
    return it == all.end() || !keysym ? 0 : static_cast<std::uint32_t>(it - all.begin() + 1);
}

std::uint32_t modifierMaskOf(std::uint32_t key)
{
    const std::vector<std::uint32_t> &all = keysyms();
    if (key == 0 || key > all.size())
        return 0;
    const ModifierKey *modifier = modifierKey(all[key - 1]);
    return modifier ? modifier->mask : 0;
}

} // namespace wayland
