// The menu-bar item as a desktop panel meets it: under Xvfb, with a StatusNotifierWatcher on a
// private session bus, the item registers and its menu, read over dbusmenu, shows each faked
// state's rows; clicks reach the state.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include <QApplication>
#include <QIcon>

#include "FakedStates.h"
#include "TrayHost.h"
#include "support/Xvfb.h"
#include "ui/tray/MenuBarItem.h"

namespace velotrine {
namespace {

using testing::TrayMenuEntry;

// The entries that show, in the form of the expected menus.
std::vector<std::string> shownRows(const std::vector<TrayMenuEntry>& entries) {
    std::vector<std::string> lines;
    for (const auto& entry : entries) {
        if (!entry.visible) continue;
        if (entry.type == "separator") {
            lines.push_back("---");
            continue;
        }
        std::string line = entry.toggleType == "checkmark" ? (entry.toggleState == 1 ? "[x] " : "[ ] ") : "";
        line += entry.label;
        if (!entry.enabled) line += " (off)";
        for (const auto& keys : entry.shortcut) {
            std::string sequence;
            for (const auto& key : keys) sequence += (sequence.empty() ? "" : "+") + (key == "Control" ? std::string("Ctrl") : key);
            line += " <" + sequence + ">";
        }
        lines.push_back(line);
    }
    return lines;
}

class TrayMenuTest : public ::testing::Test {
protected:
    // The panel must be on the bus before the application's first tray icon looks for it, so the
    // application is made here, on the X server, once per process.
    void SetUp() override {
        if (QApplication::instance()) GTEST_SKIP() << "needs a process of its own, as ctest runs each test";
        ASSERT_TRUE(host.ready()) << "dbus-daemon or python-dbusmock did not start";
        ASSERT_TRUE(testing::Xvfb::shared().running());
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", host.bus().address().c_str(), 1);
        static int argc = 1;
        static char program[] = "ui_tests";
        static char* argv[] = {program, nullptr};
        new QApplication(argc, argv); // kept for the life of the test program
    }

    // Runs `read` off the main thread while the main thread answers the bus.
    template <typename Read>
    auto whileServing(Read read) {
        auto result = std::async(std::launch::async, read);
        while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QCoreApplication::processEvents();
        return result.get();
    }

    // The newest item's menu once it has registered and the host can read it.
    std::vector<std::string> menuOf(std::size_t registeredBefore) {
        return whileServing([&] {
            for (int attempt = 0; attempt < 400; ++attempt) {
                auto items = host.items();
                if (items.size() > registeredBefore)
                    if (auto entries = host.menu(items.back())) return shownRows(*entries);
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            return std::vector<std::string>{};
        });
    }

    testing::TrayHost host;
    int windowsOpened = 0;
    int quits = 0;
    MenuContent::Actions actions() {
        return {[this] { ++windowsOpened; }, [this] { ++quits; }};
    }
};

TEST_F(TrayMenuTest, ThePanelShowsTheMenuOfEachState) {
    const auto expected = testing::expectedMenus();
    for (const auto& faked : testing::fakedStates()) {
        testing::FakeApp app;
        faked.make(app);
        const std::size_t before = whileServing([&] { return host.items().size(); });
        MenuBarItem item(app.state(), actions());
        item.show();
        EXPECT_EQ(menuOf(before), expected.at(faked.name)) << faked.name;
    }
}

// The panel tints a symbolic icon of the desktop's theme: the item names it once the theme holds
// the app's icons (as when they are installed), and always sends the drawn pictures along.
TEST_F(TrayMenuTest, ThePanelGetsTheThemesSymbolicIconWhereTheDesktopHasIt) {
    const QStringList desktopThemes = QIcon::themeSearchPaths();
    struct Case {
        bool installed;
        std::string name;
    } cases[] = {{false, ""}, {true, "velotrine-attention-symbolic"}};
    for (const auto& c : cases) {
        QIcon::setThemeSearchPaths(c.installed ? desktopThemes + QStringList{VELOTRINE_BUNDLE "/Contents/Resources/icons"} : desktopThemes);
        testing::FakeApp app;
        testing::phoneReady(app.state());
        app.state().phones = {}; // the cable unplugged: attention
        const std::size_t before = whileServing([&] { return host.items().size(); });
        MenuBarItem item(app.state(), actions());
        item.show();
        const auto icon = whileServing([&]() -> std::optional<testing::TrayIconEntry> {
            for (int attempt = 0; attempt < 400; ++attempt) {
                auto items = host.items();
                if (items.size() > before) return host.icon(items.back());
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            return std::nullopt;
        });
        ASSERT_TRUE(icon) << "installed " << c.installed;
        EXPECT_EQ(icon->name, c.name);
        EXPECT_FALSE(icon->pixmaps.empty()) << "installed " << c.installed;
    }
    QIcon::setThemeSearchPaths(desktopThemes);
}

TEST_F(TrayMenuTest, ClicksReachTheStateAndTheMenuFollowsIt) {
    testing::FakeApp app;
    testing::phoneReady(app.state());
    MenuBarItem item(app.state(), actions());
    item.show();
    const auto name = whileServing([&] { return host.waitForItem(); });
    ASSERT_TRUE(name);
    auto entries = whileServing([&] { return host.menu(*name); });
    ASSERT_TRUE(entries);
    auto idOf = [&](const std::string& label) {
        for (const auto& entry : *entries)
            if (entry.label == label) return entry.id;
        ADD_FAILURE() << "no entry " << label;
        return -1;
    };
    auto click = [&](const std::string& label) {
        const int id = idOf(label);
        whileServing([&] { host.click(*name, id); });
        for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(); // the click's call arrives
        entries = whileServing([&] { return host.menu(*name); });
    };

    click("Pause control");
    EXPECT_TRUE(app.state().paused());
    EXPECT_EQ(shownRows(*entries).front(), "Paused: your AI can look but not tap (off)");
    // Turning payment approval off asks; nobody answering leaves the switch on, check mark and all.
    click("Ask me before payments");
    EXPECT_EQ(app.prompt.asked.size(), 1u);
    EXPECT_TRUE(app.state().askBeforePayments());
    for (const auto& entry : *entries) {
        if (entry.label == "Ask me before payments") {
            EXPECT_EQ(entry.toggleState, 1);
        }
    }
    click("Open Velotrine\u2026");
    EXPECT_EQ(windowsOpened, 1);
    click("Quit Velotrine");
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace velotrine
