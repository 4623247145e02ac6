#include "support/FakeDesktop.h"
#include "paste/KeyStroke.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Key = FakeDesktop::KeyEvent;

constexpr quint8 Ctrl = 0x11, Shift = 0x10, Alt = 0x12, V = 0x56;
constexpr quint8 CtrlScan = 0x1D, ShiftScan = 0x2A, AltScan = 0x38, VScan = 0x2F;
constexpr quint32 Extended = 1, Up = 2;

struct StrokeCase {
    const char *name;
    quint16 key;
    quint8 shift;
    bool extended;
    std::vector<Key> events;
};

class SendKeyStrokeOrder : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(SendKeyStrokeOrder, PressesModifiersInTableOrderAndReleasesThemInReverse)
{
    const StrokeCase &c = GetParam();
    FakeDesktop fake;
    sendKeyStroke(c.key, c.shift, c.extended);
    EXPECT_EQ(std::vector<Key>(fake.keys.begin(), fake.keys.end()), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, SendKeyStrokeOrder,
    ::testing::Values(
        StrokeCase{"CtrlV", V, 4, false,
                   {{Ctrl, CtrlScan, 0}, {V, VScan, 0}, {V, VScan, Up}, {Ctrl, CtrlScan, Up}}},
        StrokeCase{"CtrlAltV", V, 6, false,
                   {{Ctrl, CtrlScan, 0}, {Alt, AltScan, 0}, {V, VScan, 0}, {V, VScan, Up}, {Alt, AltScan, Up},
                    {Ctrl, CtrlScan, Up}}},
        StrokeCase{"AllModifiers", V, 7, false,
                   {{Ctrl, CtrlScan, 0}, {Shift, ShiftScan, 0}, {Alt, AltScan, 0}, {V, VScan, 0}, {V, VScan, Up},
                    {Alt, AltScan, Up}, {Shift, ShiftScan, Up}, {Ctrl, CtrlScan, Up}}},
        StrokeCase{"NoModifier", V, 0, false, {{V, VScan, 0}, {V, VScan, Up}}},
        StrokeCase{"ExtendedOnlyOnTheMainKey", V, 6, true,
                   {{Ctrl, CtrlScan, 0}, {Alt, AltScan, 0}, {V, VScan, Extended}, {V, VScan, Extended | Up},
                    {Alt, AltScan, Up}, {Ctrl, CtrlScan, Up}}},
        StrokeCase{"OtherShiftBitsIgnored", V, 0xF8 | 4, false,
                   {{Ctrl, CtrlScan, 0}, {V, VScan, 0}, {V, VScan, Up}, {Ctrl, CtrlScan, Up}}},
        // The low byte names the key; the scan code is looked up for the
        // whole value, which names no key.
        StrokeCase{"KeyAboveOneByte", 0x0100 | V, 4, false,
                   {{Ctrl, CtrlScan, 0}, {V, 0, 0}, {V, 0, Up}, {Ctrl, CtrlScan, Up}}}),
    [](const ::testing::TestParamInfo<StrokeCase> &info) { return std::string(info.param.name); });

TEST(sendKeyStroke, LooksUpEveryScanCodeRightBeforeItsEvent)
{
    FakeDesktop fake;
    sendKeyStroke(V, 4, false);
    const QStringList expected = {
        "mapVirtualKey 0x11", "key 0x11 0x1d 0", "mapVirtualKey 0x56", "key 0x56 0x2f 0",
        "mapVirtualKey 0x56", "key 0x56 0x2f 2", "mapVirtualKey 0x11", "key 0x11 0x1d 2",
    };
    EXPECT_EQ(fake.calls, expected);
}

} // namespace
