// The menu-bar menu for faked states: which rows show, their texts, keys, enabled and checked
// states; and what choosing a row does.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakedStates.h"
#include "ui/tray/MenuContent.h"

namespace velotrine {
namespace {

using Row = MenuContent::Row;

// The rows that show, in the form of the expected menus.
std::vector<std::string> shownRows(const AppState& state) {
    std::vector<std::string> lines;
    for (const auto& item : MenuContent::items(state)) {
        if (!item.shown) continue;
        if (item.kind == MenuContent::Kind::separator) {
            lines.push_back("---");
            continue;
        }
        std::string line = item.kind == MenuContent::Kind::toggle ? (item.checked ? "[x] " : "[ ] ") : "";
        line += item.text;
        if (!item.enabled) line += " (off)";
        if (!item.key.empty()) line += " <" + item.key + ">";
        lines.push_back(line);
    }
    return lines;
}

TEST(MenuContentTest, RowsTextsAndStatesFollowTheState) {
    const auto expected = testing::expectedMenus();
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

TEST(MenuContentTest, ASwitchThatCouldNotBeStoredShowsItsOldValue) {
    testing::FakeApp app;
    testing::phoneReady(app.state());
    const auto before = shownRows(app.state());
    app.defaults.failure = "can't replace /home/owner/.config/velotrine/com.quintfold.velotrine.json: Read-only file system";
    app.prompt.answer = 1; // "Stop Asking"
    Chosen chosen;
    MenuContent::choose(Row::pause, app.state(), chosen.actions());
    MenuContent::choose(Row::askBeforePayments, app.state(), chosen.actions());
    EXPECT_EQ(shownRows(app.state()), before);
    EXPECT_EQ(app.prompt.asked.size(), 3u) << "the payment question, then one alert for each switch";
}

} // namespace
} // namespace velotrine
