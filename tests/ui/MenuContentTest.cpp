// The menu-bar menu for faked states: which rows show, their texts, keys, enabled and checked
// states; and what choosing a row does.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakedStates.h"
#include "engine/AppInfo.h"
#include "ui/MenuContent.h"

namespace velotrine {
namespace {

using Row = MenuContent::Row;

// The rows that show, one line each: "text …", "button …", "toggle …", "separator", with
// "(off)" for a row that can't be chosen, "[x]" for a switch that is on and the key last.
std::vector<std::string> shownRows(const AppState& state) {
    std::vector<std::string> lines;
    for (const auto& item : MenuContent::items(state)) {
        if (!item.shown) continue;
        static const std::map<MenuContent::Kind, std::string> kinds{{MenuContent::Kind::text, "text"},
                                                                    {MenuContent::Kind::button, "button"},
                                                                    {MenuContent::Kind::toggle, "toggle"},
                                                                    {MenuContent::Kind::separator, "separator"}};
        std::string line = kinds.at(item.kind);
        if (item.kind == MenuContent::Kind::separator) {
            lines.push_back(line);
            continue;
        }
        if (item.kind == MenuContent::Kind::toggle) line += item.checked ? " [x]" : " [ ]";
        line += " " + item.text;
        if (item.kind != MenuContent::Kind::text && !item.enabled) line += " (off)";
        if (!item.key.empty()) line += " <" + item.key + ">";
        lines.push_back(line);
    }
    return lines;
}

const std::string version = "text Velotrine " + AppInfo::version();

// The rows from the separator down, for the switches' states and the setup item's text.
std::vector<std::string> lowerRows(const std::string& setup, bool test, bool local, bool paused, bool ask, bool login) {
    auto off = [](bool enabled) { return enabled ? std::string() : std::string(" (off)"); };
    auto mark = [](bool on) { return std::string(on ? " [x] " : " [ ] "); };
    return {"separator",
            "button " + setup + " <Ctrl+,>",
            "button Test the iPhone\u2026" + off(test),
            "button Reconnect" + off(local),
            "toggle" + mark(paused) + "Pause control" + off(local),
            "toggle" + mark(ask) + "Ask me before payments" + off(local),
            "toggle" + mark(login) + "Open at login",
            "separator",
            version,
            "button Quit Velotrine <Ctrl+Q>"};
}

std::vector<std::string> join(std::vector<std::string> top, const std::vector<std::string>& bottom) {
    top.insert(top.end(), bottom.begin(), bottom.end());
    return top;
}

const std::string openSetup = "Open Velotrine\u2026";
const std::string continueSetup = "Continue Setup\u2026";

std::map<std::string, std::vector<std::string>> expectedMenus() {
    return {
        {"never set up", join({"text Setup isn't finished"}, lowerRows(continueSetup, false, true, false, true, false))},
        {"ready", join({"text iPhone ready", "text Screen: USB cable"}, lowerRows(openSetup, true, true, false, true, false))},
        {"cable unplugged",
         join({"text The iPhone's cable is unplugged", "text Plug the iPhone into this Mac to let your AI see it.",
               "button Show me\u2026"},
              lowerRows(openSetup, false, true, false, true, false))},
        {"screen off",
         join({"text The iPhone's screen is off",
               "text Wake it and unlock it. Auto-Lock \u203A Never keeps it awake while your AI works."},
              lowerRows(openSetup, true, true, false, true, false))},
        {"paused",
         join({"text Paused: your AI can look but not tap", "text Screen: USB cable"}, lowerRows(openSetup, false, true, true, true, false))},
        {"another engine",
         join({"text Setup isn't finished", "text \u201CVelotrine Mirror & Co\u201D runs the iPhone connection"},
              lowerRows(continueSetup, false, false, false, true, false))},
        {"engine failed",
         join({"text Velotrine couldn't start its phone connection",
               "text can't listen on 127.0.0.1:7390: address in use. Quit Velotrine and open it again."},
              lowerRows(continueSetup, false, true, false, true, false))},
        {"switches on", join({"text iPhone ready", "text Screen: USB cable"}, lowerRows(openSetup, true, true, false, true, true))},
    };
}

TEST(MenuContentTest, RowsTextsAndStatesFollowTheState) {
    const auto expected = expectedMenus();
    for (const auto& faked : testing::fakedStates()) {
        testing::FakeApp app;
        faked.make(app);
        EXPECT_EQ(shownRows(app.state()), expected.at(faked.name)) << faked.name;
    }
}

TEST(MenuContentTest, EveryRowIsThereInOrderWhateverShows) {
    testing::FakeApp app;
    testing::engineRunning(app.state());
    const auto items = MenuContent::items(app.state());
    ASSERT_EQ(items.size(), 15u);
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(items[i].row), i);
}

struct Chosen {
    int windowsOpened = 0;
    int quits = 0;
    MenuContent::Actions actions() {
        return {[this] { ++windowsOpened; }, [this] { ++quits; }};
    }
};

TEST(MenuContentTest, TheSetupItemOpensTheFirstUnfinishedStepUntilThePhoneWasSetUp) {
    testing::FakeApp app;
    testing::engineRunning(app.state());
    app.state().step = 5;
    Chosen chosen;
    MenuContent::choose(Row::openSetup, app.state(), chosen.actions());
    EXPECT_EQ(app.state().step(), 2); // Bluetooth is ready; the screen is not
    EXPECT_EQ(chosen.windowsOpened, 1);

    testing::phoneReady(app.state());
    app.state().step = 5;
    MenuContent::choose(Row::openSetup, app.state(), chosen.actions());
    EXPECT_EQ(app.state().step(), 0);
    EXPECT_EQ(chosen.windowsOpened, 2);
}

TEST(MenuContentTest, ANoticesFixOpensTheWindowOnlyWhenItLeadsToAPage) {
    testing::FakeApp app;
    testing::phoneReady(app.state());
    app.state().phones = {}; // "The iPhone's cable is unplugged": Show me → step 2
    Chosen chosen;
    MenuContent::choose(Row::noticeFix, app.state(), chosen.actions());
    EXPECT_EQ(app.state().step(), 2);
    EXPECT_EQ(chosen.windowsOpened, 1);

    // "Matching the iPhone to its screen": Match again → reconnect, no window.
    app.state().hosts = {"host"};
    app.state().phones = {AppState::Phone{"SIM-IPHONE-1", "iPhone", false, 1179, 2556, 0.1}};
    ASSERT_EQ(app.state().notice()->fixLabel, "Match again");
    MenuContent::choose(Row::noticeFix, app.state(), chosen.actions());
    EXPECT_EQ(app.engine.reconnects, 1);
    EXPECT_EQ(chosen.windowsOpened, 1);
}

TEST(MenuContentTest, SwitchesGoThroughTheState) {
    testing::FakeApp app;
    testing::phoneReady(app.state());
    Chosen chosen;
    MenuContent::choose(Row::pause, app.state(), chosen.actions());
    EXPECT_TRUE(app.state().paused());
    MenuContent::choose(Row::pause, app.state(), chosen.actions());
    EXPECT_FALSE(app.state().paused());

    // Turning payment approval off asks first; an alert nobody answered changes nothing.
    MenuContent::choose(Row::askBeforePayments, app.state(), chosen.actions());
    ASSERT_EQ(app.prompt.asked.size(), 1u);
    EXPECT_EQ(app.prompt.asked[0].message, "Stop asking before payments?");
    EXPECT_TRUE(app.state().askBeforePayments());
    app.prompt.answer = 1; // "Stop Asking"
    MenuContent::choose(Row::askBeforePayments, app.state(), chosen.actions());
    EXPECT_FALSE(app.state().askBeforePayments());

    MenuContent::choose(Row::openAtLogin, app.state(), chosen.actions());
    EXPECT_TRUE(app.loginItem.on);
    EXPECT_TRUE(app.state().launchAtLogin());

    MenuContent::choose(Row::reconnect, app.state(), chosen.actions());
    EXPECT_EQ(app.engine.reconnects, 1);
    MenuContent::choose(Row::quit, app.state(), chosen.actions());
    EXPECT_EQ(chosen.quits, 1);
    EXPECT_EQ(chosen.windowsOpened, 0);
}

} // namespace
} // namespace velotrine
