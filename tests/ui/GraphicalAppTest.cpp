// The built program without arguments, as the graphical app under Xvfb: its engine answers, the
// setup window opens on the first launch, the tray menu is on the panel and quits it, and with no
// panel the app runs on and a second launch brings its window back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <xcb/xcb.h>

#include "TrayHost.h"
#include "platform/windows/X11Connection.h"
#include "platform/windows/X11WindowList.h"
#include "support/ChildProcess.h"
#include "support/LoopbackClient.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "support/Xvfb.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

using namespace std::chrono_literals;

template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds patience = 20s) {
    for (auto waited = 0ms; waited < patience; waited += 25ms) {
        if (condition()) return true;
        std::this_thread::sleep_for(25ms);
    }
    return condition();
}

// The app's runs in one home, on ports of their own, on the private X server and session bus; the
// system bus is the private one too, so that no test reaches this machine's bluetoothd.
class GraphicalAppTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testing::Xvfb::shared().running()); }

    std::unique_ptr<testing::ChildProcess> launch(const testing::TrayHost& host) {
        auto environment = testing::privateHome(home.path());
        environment.insert(environment.end(),
                           {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + testing::Xvfb::shared().display(),
                            "DBUS_SESSION_BUS_ADDRESS=" + host.bus().address(), "DBUS_SYSTEM_BUS_ADDRESS=" + host.bus().address(),
                            "VELOTRINE_ENGINE_PORT=" + std::to_string(enginePort), "VELOTRINE_AIRPLAY_PORT=" + std::to_string(airplayPort)});
        return std::make_unique<testing::ChildProcess>(std::vector<std::string>{testing::programPath()}, environment);
    }

    // The program's setup window: its number and whether it shows.
    std::optional<WindowEntry> setupWindow(pid_t pid) {
        X11WindowList windows;
        for (const auto& window : windows.windows().value_or(std::vector<WindowEntry>{}))
            if (window.pid == pid && window.name == "Velotrine" && window.bounds && window.bounds->width == 880.0) return window;
        return std::nullopt;
    }
    bool setupWindowShows(pid_t pid) {
        auto window = setupWindow(pid);
        return window && window->onScreen == true;
    }

    Json status() {
        auto answer = testing::exchange(enginePort, "GET /status HTTP/1.1\r\n\r\n");
        if (!answer) return Json();
        return Json::parse(testing::bodyOf(*answer), nullptr, false);
    }

    testing::TemporaryFolder home;
    std::uint16_t enginePort = testing::freePort();
    std::uint16_t airplayPort = testing::freePort();
};

// Closes a window as the window manager's close button does.
void closeWindow(std::uint32_t window) {
    X11Connection x;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x.atom("WM_PROTOCOLS");
    message.data.data32[0] = x.atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x.get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(x.get());
}

TEST_F(GraphicalAppTest, TheFirstLaunchServesTheEngineOpensTheSetupWindowAndPutsItsMenuOnThePanel) {
    testing::TrayHost host;
    ASSERT_TRUE(host.ready());
    auto app = launch(host);
    ASSERT_TRUE(eventually([&] { return status().is_object(); })) << "the engine never answered";
    EXPECT_EQ(status()["app"], "Velotrine");
    ASSERT_TRUE(eventually([&] { return setupWindowShows(app->pid()); })) << "no setup window";
    const auto window = setupWindow(app->pid());
    EXPECT_EQ(window->bounds->height, 680.0);

    const auto item = host.waitForItem();
    ASSERT_TRUE(item) << "no tray item registered";
    std::optional<std::vector<testing::TrayMenuEntry>> menu;
    ASSERT_TRUE(eventually([&] { return (menu = host.menu(*item)).has_value(); }));
    ASSERT_FALSE(menu->empty());
    EXPECT_EQ(menu->front().label, "Setup isn't finished");
    EXPECT_FALSE(menu->front().enabled);
    const auto quit = std::find_if(menu->begin(), menu->end(), [](const auto& entry) { return entry.label == "Quit Velotrine"; });
    ASSERT_NE(quit, menu->end());
    host.click(*item, quit->id);
    EXPECT_EQ(app->waitForExit(10s), 0);
}

TEST_F(GraphicalAppTest, WithoutAPanelTheAppRunsOnAndASecondLaunchShowsItsWindow) {
    testing::TrayHost noPanel(false);
    auto app = launch(noPanel);
    ASSERT_TRUE(eventually([&] { return setupWindowShows(app->pid()); })) << "no setup window";
    // A close that reaches Qt while it is still showing the window can be lost in Qt: asked
    // again, as an owner would click again, until the window goes.
    const std::uint32_t number = *setupWindow(app->pid())->number;
    ASSERT_TRUE(eventually([&] {
        closeWindow(number);
        return eventually([&] { return !setupWindowShows(app->pid()); }, 1s);
    })) << "the window did not close";
    // Closed, the window only hides: the app runs on, and so does its engine.
    EXPECT_TRUE(status().is_object());

    auto second = launch(noPanel);
    EXPECT_EQ(second->waitForExit(20s), 0);
    EXPECT_TRUE(eventually([&] { return setupWindowShows(app->pid()); })) << "the first copy's window did not come back";
    EXPECT_EQ(status()["app"], "Velotrine"); // still the first copy's engine
    app->terminate();
    EXPECT_EQ(app->waitForExit(), 0);
}

} // namespace
} // namespace velotrine
