/*
 * Runs one parameterised test over several session environments. Each case changes DISPLAY and
 * WAYLAND_DISPLAY first and builds the X11Desktop afterwards, then checks its reason text and the
 * answers of its operations. The two guards put the variables back at the end of each case, so
 * later tests in the process see the environment they started with.
 */
#include "platform/x11/X11Desktop.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

// Where no X11 display can be reached the desktop says why, and every
// operation answers "no window" instead of failing.

namespace {

// Holds one environment variable at a value for its own lifetime; a null value unsets it. The name
// pointer is kept, not copied, so it must outlive the object, as the string literals here do.
class Environment {
public:
    Environment(const char *name, const char *value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~Environment()
    {
        // m_had keeps a variable that was set but empty apart from one that was not set.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

struct UnavailableCase {
    const char *name;
    const char *display;
    const char *wayland;
    // Text that the reason must contain, such as ":65000" for the display that was tried.
    const char *reasonNames;
};

class X11DesktopUnavailable : public ::testing::TestWithParam<UnavailableCase> {};

TEST_P(X11DesktopUnavailable, SaysWhyAndFindsNoWindow)
{
    const UnavailableCase &c = GetParam();
    Environment display("DISPLAY", c.display);
    Environment wayland("WAYLAND_DISPLAY", c.wayland);

    X11Desktop desktop;

    EXPECT_FALSE(desktop.isAvailable());
    EXPECT_TRUE(desktop.unavailableReason().contains(QString::fromUtf8(c.reasonNames)))
        << desktop.unavailableReason().toStdString();
    EXPECT_TRUE(desktop.listWindows().isEmpty());
    const DesktopWindow window = desktop.describeWindow(1);
    EXPECT_EQ(window.title, QString());
    EXPECT_EQ(window.state, WindowState::Gone);
    desktop.restore(1);
    EXPECT_FALSE(desktop.activate(1));
    EXPECT_EQ(desktop.focusedWindow(), 0u);
    EXPECT_FALSE(desktop.holdFocusOn(1));
    EXPECT_FALSE(desktop.prepareKeyChord({Qt::Key_V, Qt::ControlModifier}));
    desktop.sendKeyChord({Qt::Key_V, Qt::ControlModifier});
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, X11DesktopUnavailable,
    ::testing::Values(UnavailableCase{"NoDisplay", nullptr, nullptr, "DISPLAY"},
                      UnavailableCase{"WaylandWithoutXWayland", nullptr, "wayland-0", "Wayland"},
                      // A display number that no server listens on.
                      UnavailableCase{"ServerNotThere", ":65000", nullptr, ":65000"}),
    [](const ::testing::TestParamInfo<UnavailableCase> &info) { return std::string(info.param.name); });

} // namespace
