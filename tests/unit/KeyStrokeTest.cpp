/*
 * Checks that a chord becomes a list of key events, each a key with true for down and false for
 * up. Every row runs as a test of its own and compares the whole list, so a missing, extra or
 * misplaced event fails it.
 */
#include "platform/KeyChord.h"

#include <gtest/gtest.h>

#include <vector>

// The order in which the keys of a chord go down and up.

namespace {

constexpr Qt::Key Ctrl = Qt::Key_Control, Shift = Qt::Key_Shift, Alt = Qt::Key_Alt, V = Qt::Key_V;

struct ChordCase {
    const char *name;
    KeyChord chord;
    std::vector<ChordKey> keys;
};

class KeysOfChord : public ::testing::TestWithParam<ChordCase> {};

TEST_P(KeysOfChord, PressesModifiersInTableOrderAndReleasesThemInReverse)
{
    const ChordCase &c = GetParam();
    const QList<ChordKey> keys = keysOfChord(c.chord);
    EXPECT_EQ(std::vector<ChordKey>(keys.begin(), keys.end()), c.keys);
}

// The order is Ctrl, Shift, Alt whatever order the flags are written in, as the third row shows.
// Modifiers are released in reverse around the key: Ctrl+Alt+V ends with V, Alt, Ctrl. The row's
// name becomes part of the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Chords, KeysOfChord,
    ::testing::Values(
        ChordCase{"CtrlV", {V, Qt::ControlModifier}, {{Ctrl, true}, {V, true}, {V, false}, {Ctrl, false}}},
        ChordCase{"CtrlAltV",
                  {V, Qt::ControlModifier | Qt::AltModifier},
                  {{Ctrl, true}, {Alt, true}, {V, true}, {V, false}, {Alt, false}, {Ctrl, false}}},
        ChordCase{"AllModifiers",
                  {V, Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier},
                  {{Ctrl, true}, {Shift, true}, {Alt, true}, {V, true}, {V, false}, {Alt, false}, {Shift, false},
                   {Ctrl, false}}},
        ChordCase{"NoModifier", {V, {}}, {{V, true}, {V, false}}},
        ChordCase{"OtherModifiersIgnored",
                  {V, Qt::ControlModifier | Qt::MetaModifier | Qt::KeypadModifier},
                  {{Ctrl, true}, {V, true}, {V, false}, {Ctrl, false}}}),
    [](const ::testing::TestParamInfo<ChordCase> &info) { return std::string(info.param.name); });

} // namespace
