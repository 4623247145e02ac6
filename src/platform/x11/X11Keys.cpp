/*
 * Translates Qt key codes into X11 keysyms. keysymForKey computes letters, digits and function
 * keys from their offset in a run and looks the rest up in NamedKeys, while keysymsOfKeys walks
 * the same ranges and table to list the results. The ranges are written out in both functions, so
 * a range added to one has to be added to the other.
 */
#include "platform/x11/X11Session.h"

#include <Qt>

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

namespace x11 {

namespace {

struct NamedKey {
    int key;
    std::uint32_t keysym;
};
constexpr NamedKey NamedKeys[] = {
    {Qt::Key_Backspace, XK_BackSpace}, {Qt::Key_Tab, XK_Tab},         {Qt::Key_Return, XK_Return},
    {Qt::Key_Enter, XK_Return},        {Qt::Key_Escape, XK_Escape},   {Qt::Key_Space, XK_space},
    {Qt::Key_Insert, XK_Insert},       {Qt::Key_Delete, XK_Delete},   {Qt::Key_Home, XK_Home},
    {Qt::Key_End, XK_End},             {Qt::Key_PageUp, XK_Prior},    {Qt::Key_PageDown, XK_Next},
    {Qt::Key_Left, XK_Left},           {Qt::Key_Up, XK_Up},           {Qt::Key_Right, XK_Right},
    {Qt::Key_Down, XK_Down},           {Qt::Key_Shift, XK_Shift_L},   {Qt::Key_Control, XK_Control_L},
    {Qt::Key_Alt, XK_Alt_L},           {Qt::Key_Meta, XK_Super_L},
};

} // namespace

std::uint32_t keysymForKey(int key)
{
    // Letters and digits: the keysym of the unshifted key, so that
    // XKeysymToKeycode finds the key wherever the layout puts it.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + std::uint32_t(key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + std::uint32_t(key - Qt::Key_0);
    // Both enumerations number F1 to F24 without gaps, so the offset carries over: Qt::Key_F5
    // gives XK_F1 + 4, which is XK_F5.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return XK_F1 + std::uint32_t(key - Qt::Key_F1);
    const auto named = std::find_if(std::begin(NamedKeys), std::end(NamedKeys),
                                    [key](const NamedKey &candidate) { return candidate.key == key; });
    return named == std::end(NamedKeys) ? 0 : named->keysym;
}

std::vector<std::uint32_t> keysymsOfKeys()
{
    std::vector<std::uint32_t> keysyms;
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keysyms.push_back(keysymForKey(key));
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keysyms.push_back(keysymForKey(key));
    for (int key = Qt::Key_F1; key <= Qt::Key_F24; ++key)
        keysyms.push_back(keysymForKey(key));
    for (const NamedKey &named : NamedKeys) {
        // XK_Return stands in the table twice, for Key_Return and Key_Enter, and is kept once: 26
        // letters, 10 digits, 24 function keys and 19 of the 20 rows make 79 entries.
        if (std::find(keysyms.begin(), keysyms.end(), named.keysym) == keysyms.end())
            keysyms.push_back(named.keysym);
    }
    return keysyms;
}

} // namespace x11
