// Window listing and the AirPlay likelihood score.
#include <gtest/gtest.h>

#include <cstdlib>

#include "capture/WindowDiscovery.h"
#include "platform/sim/SimWindowList.h"

namespace velotrine {
namespace {

WinInfo window(std::string owner, std::string bundle, std::string title, double w, double h, std::int64_t layer = 0,
               bool onScreen = true) {
    WinInfo info;
    info.owner = std::move(owner);
    info.bundle = std::move(bundle);
    info.title = std::move(title);
    info.frame = {0, 0, w, h};
    info.layer = layer;
    info.onScreen = onScreen;
    return info;
}

class HintVariables : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        unsetenv("VELOTRINE_AIRPLAY_OWNER");
        unsetenv("VELOTRINE_AIRPLAY_TITLE");
    }
};

struct ScoreCase {
    const char* name;
    WinInfo window;
    int score;
};

using AirplayScoreTest = HintVariables;

TEST_F(AirplayScoreTest, ScoresWindowsByOwnerTitleSizeAndPlace) {
    const ScoreCase cases[] = {
        {"receiver agent titled iPhone", window("AirPlay", "com.apple.AirPlayUIAgent", "iPhone", 400, 800), 160},
        {"agent too narrow", window("AirPlayUIAgent", "com.apple.AirPlayUIAgent", "iPhone", 119, 500), 0},
        {"airplay in the owner", window("My AirPlay Receiver", "", "", 400, 800, 0, false), 95},
        {"control center, layer 0", window("Control Center", "com.apple.controlcenter", "", 400, 800), 120},
        {"control center below 0", window("Control Center", "com.apple.controlcenter", "", 400, 800, -1), 55},
        {"control center above 0", window("Control Center", "com.apple.controlcenter", "", 400, 800, 25), 0},
        {"control center too small", window("Control Center", "com.apple.controlcenter", "", 299, 800), 0},
        {"title word only, off screen, layer 3", window("Viewer", "", "My iPhone", 120, 120, 3, false), 20},
        {"title word, on screen, layer 0", window("Viewer", "", "Screen MIRRORING", 120, 120), 40},
        {"nothing", window("Editor", "org.editor", "notes", 800, 800), 0},
    };
    for (const ScoreCase& c : cases) EXPECT_EQ(airplayScore(c.window), c.score) << c.name;
}

TEST_F(AirplayScoreTest, HintsFromTheEnvironmentAreReadOnEveryCall) {
    WinInfo player = window("Media Player", "", "Living room", 300, 300);
    EXPECT_EQ(airplayScore(player), 0);
    setenv("VELOTRINE_AIRPLAY_OWNER", "", 1);
    EXPECT_EQ(airplayScore(player), 0);
    setenv("VELOTRINE_AIRPLAY_OWNER", "PLAYER", 1);
    EXPECT_EQ(airplayScore(player), 220);
    setenv("VELOTRINE_AIRPLAY_TITLE", "living", 1);
    EXPECT_EQ(airplayScore(player), 420);
    player.frame.width = 119;
    EXPECT_EQ(airplayScore(player), 0);
}

TEST(AllWindowsTest, TakesDefaultsForMissingFieldsAndSkipsEntriesWithoutNumberOrBounds) {
    SimWindowList list;
    list.add(WindowEntry{7, WindowBounds{10, 20, std::nullopt, std::nullopt}, std::nullopt, std::nullopt,
                         std::nullopt, std::nullopt, std::nullopt});
    list.add(WindowEntry{8, std::nullopt, 1, "No bounds", "", 0, true});
    list.add(WindowEntry{std::nullopt, WindowBounds{0, 0, 100, 100}, 1, "No number", "", 0, true});
    list.add(WindowEntry{9, WindowBounds{1, 2, 300, 400}, 55, "Player", "Title", 3, true});
    list.setBundle(55, "org.player");

    std::vector<WinInfo> windows = allWindows(list);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].json(), (Json{{"id", 9}, {"owner", "Player"}, {"bundle", "org.player"}, {"pid", 55},
                                       {"title", "Title"}, {"layer", 3}, {"onScreen", true}, {"x", 1.0}, {"y", 2.0},
                                       {"w", 300.0}, {"h", 400.0}, {"score", 0}}));
    EXPECT_EQ(windows[1].json(), (Json{{"id", 7}, {"owner", ""}, {"bundle", ""}, {"pid", 0}, {"title", ""},
                                       {"layer", 0}, {"onScreen", false}, {"x", 10.0}, {"y", 20.0}, {"w", 0.0},
                                       {"h", 0.0}, {"score", 0}}));
    EXPECT_EQ(airplayScore(windows[1]), 0);

    list.setListMissing(true);
    EXPECT_TRUE(allWindows(list).empty());
    EXPECT_FALSE(windowInfo(9, list));
}

TEST_F(HintVariables, CandidatesAreBestFirstThenLargerThenInListOrder) {
    SimWindowList list;
    // add() puts a window at the front, so these end up listed in the reverse order.
    list.addWindow(4, "Viewer", "iphone small", 200, 200);
    list.addWindow(3, "Viewer", "iphone b", 300, 300);
    list.addWindow(2, "Viewer", "iphone a", 300, 300);
    list.addWindow(1, "AirPlay", "", 300, 300);
    list.addWindow(5, "Editor", "", 900, 900);

    std::vector<std::uint32_t> order;
    for (const WinInfo& candidate : airplayCandidates(list)) order.push_back(candidate.id);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(airplayCandidates(list).front().score, 110);
    EXPECT_EQ(windowInfo(3, list)->score, 0);
}

TEST(NowMsTest, KeepsTheFractionOfAMillisecond) {
    ManualClock clock;
    double before = nowMs(clock);
    clock.advance(Seconds(0.00025));
    EXPECT_DOUBLE_EQ(nowMs(clock) - before, 0.25);
}

} // namespace
} // namespace velotrine
