#include "platform/x11/X11Desktop.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

// Where no X11 display can be reached the desktop says why, and every
// operation answers "no window" instead of failing.

namespace {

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
    EXPECT_EQ(desktop.findWindow(QString(), true), 0u);
    EXPECT_EQ(desktop.findWindow(QStringLiteral("Editor"), false), 0u);
    EXPECT_EQ(desktop.nextWindow(1), 0u);
    EXPECT_EQ(desktop.windowText(1), QString());
    EXPECT_FALSE(desktop.isVisible(1));
    EXPECT_FALSE(desktop.isIconic(1));
    desktop.restore(1);
    EXPECT_EQ(desktop.childFromPoint(1, 50, 50), 0u);
    EXPECT_FALSE(desktop.isEnabled(1));
    EXPECT_FALSE(desktop.setForeground(1));
    desktop.keyEvent(0x56, 0x2F, 0);
    EXPECT_EQ(desktop.mapVirtualKey(0x56), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, X11DesktopUnavailable,
    ::testing::Values(UnavailableCase{"NoDisplay", nullptr, nullptr, "DISPLAY"},
                      UnavailableCase{"WaylandWithoutXWayland", nullptr, "wayland-0", "Wayland"},
                      // A display number that no server listens on.
                      UnavailableCase{"ServerNotThere", ":65000", nullptr, ":65000"}),
    [](const ::testing::TestParamInfo<UnavailableCase> &info) { return std::string(info.param.name); });

} // namespace
