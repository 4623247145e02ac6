#include "platform/wayland/WaylandDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolder.h"
#include "support/WindowControls.h"
#include "main_window/MainWindow.h"
#include "platform/Services.h"

#include "data-control-client.h"
#include "foreign-toplevel-client.h"
#include "virtual-keyboard-client.h"

#include <wayland-server-core.h>
#include <wayland-server-protocol.h>

#include <sys/socket.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

// A compositor that lacks one of the protocols the Wayland desktop needs:
// the desktop says which, over a real connection to a compositor of the
// test's own that offers only the globals given, and the window list and the
// send button pass that on to the user, while the desktop portal's keyboard
// stands ready for the quick picker.

namespace {

int ignoreRequest(const void *, void *, std::uint32_t, const wl_message *, wl_argument *)
{
    return 0;
}

void bindGlobal(wl_client *client, void *data, std::uint32_t version, std::uint32_t id)
{
    wl_resource *resource = wl_resource_create(client, static_cast<const wl_interface *>(data), int(version), id);
    wl_resource_set_dispatcher(resource, ignoreRequest, nullptr, nullptr, nullptr);
}

// A Wayland display in a thread of its own with the globals given, and one
// client connection handed to the program through WAYLAND_SOCKET.
class StubCompositor {
public:
    explicit StubCompositor(const std::vector<std::pair<const wl_interface *, int>> &globals)
        : m_display(wl_display_create())
    {
        for (const auto &[interface, version] : globals)
            wl_global_create(m_display, interface, version, const_cast<wl_interface *>(interface), bindGlobal);
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        wl_client_create(m_display, ends[0]);
        // Read and cleared by the client library when it connects.
        setenv("WAYLAND_SOCKET", std::to_string(ends[1]).c_str(), 1);
        m_thread = std::thread([display = m_display] { wl_display_run(display); });
    }
    ~StubCompositor()
    {
        wl_display_terminate(m_display);
        m_thread.join();
        wl_display_destroy_clients(m_display);
        wl_display_destroy(m_display);
        unsetenv("WAYLAND_SOCKET");
    }
    StubCompositor(const StubCompositor &) = delete;
    StubCompositor &operator=(const StubCompositor &) = delete;

private:
    wl_display *m_display;
    std::thread m_thread;
};

struct MissingCase {
    const char *name;
    std::vector<std::pair<const wl_interface *, int>> globals;
    std::vector<const char *> named;
    std::vector<const char *> notNamed;
};

const auto Seat = std::make_pair(&wl_seat_interface, 7);
const auto Toplevels = std::make_pair(&zwlr_foreign_toplevel_manager_v1_interface, 3);
const auto DataControl = std::make_pair(&zwlr_data_control_manager_v1_interface, 2);
const auto OldDataControl = std::make_pair(&zwlr_data_control_manager_v1_interface, 1);
const auto Keyboard = std::make_pair(&zwp_virtual_keyboard_manager_v1_interface, 1);

class WaylandDesktopUnavailable : public ::testing::TestWithParam<MissingCase> {};

TEST_P(WaylandDesktopUnavailable, NamesWhatIsMissingAndWhatStillWorks)
{
    const MissingCase &c = GetParam();
    StubCompositor compositor(c.globals);

    WaylandDesktop desktop;

    EXPECT_FALSE(desktop.isAvailable());
    const QString reason = desktop.unavailableReason();
    for (const char *named : c.named)
        EXPECT_TRUE(reason.contains(QLatin1String(named))) << named << " not in: " << reason.toStdString();
    for (const char *notNamed : c.notNamed)
        EXPECT_FALSE(reason.contains(QLatin1String(notNamed))) << notNamed << " in: " << reason.toStdString();
    EXPECT_TRUE(reason.contains(QLatin1String("clipboard"))) << reason.toStdString();
    EXPECT_TRUE(desktop.listWindows().isEmpty());
    EXPECT_FALSE(desktop.activate(1));
    EXPECT_EQ(desktop.selections(), nullptr);
    // The desktop portal's keyboard may still paste from the quick picker.
    EXPECT_NE(desktop.remoteKeyboard(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Compositors, WaylandDesktopUnavailable,
    ::testing::Values(
        MissingCase{"OnlyASeat", {Seat}, {"foreign-toplevel", "data-control", "virtual-keyboard"}, {}},
        MissingCase{"NoKeyboard", {Seat, Toplevels, DataControl}, {"virtual-keyboard"},
                    {"foreign-toplevel", "data-control"}},
        // The first version has no primary selection, which terminals paste.
        MissingCase{"DataControlWithoutPrimary", {Seat, Toplevels, OldDataControl, Keyboard}, {"data-control"},
                    {"foreign-toplevel", "virtual-keyboard"}},
        MissingCase{"NoSeat", {Toplevels, DataControl, Keyboard}, {"seat"}, {}}),
    [](const ::testing::TestParamInfo<MissingCase> &info) { return std::string(info.param.name); });

TEST(WaylandDesktopUnavailableWindow, TheListAndTheSendButtonTellTheUser)
{
    StubCompositor compositor({Seat, Toplevels});
    WaylandDesktop desktop;
    setDesktop(&desktop);
    ScriptedDialogs boxes;
    TestFolder folder;
    {
        MainWindow form;
        form.useSettings({{}, folder.write(QStringLiteral("quorvel.lng"), "[Messages]\r\n"), QStringLiteral("Template/")});

        ui(form).templatesPage()->fillWindowList();
        ui(form).pasteButton()->click();

        EXPECT_EQ(ui(&form).windowList()->toolTip(), desktop.unavailableReason());
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes.front().text, desktop.unavailableReason());
    }
    setDesktop(nullptr);
}

} // namespace
