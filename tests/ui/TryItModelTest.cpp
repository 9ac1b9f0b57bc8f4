// What the try-it page shows before, during and after a quick test, with and without a phone.
#include <gtest/gtest.h>

#include "FakedStates.h"
#include "ui/pages/TryItModel.h"

namespace velotrine {
namespace {

using Mark = PhoneTest::Mark;
const std::string notReady = "Connect the iPhone first: steps 1 to 3 need to be green.";
const std::string ready = "Keep the iPhone unlocked. The test takes about 15 seconds.";

TEST(TryItModelTest, ButtonHintAndResultFollowTheTest) {
    struct Case {
        const char* name;
        bool phone;
        bool running;
        std::vector<PhoneTest::Line> lines;
        std::optional<bool> passed;
        std::optional<std::string> summary;
        std::string label;
        bool enabled;
        std::optional<std::string> hint;
        bool passedShown;
    } cases[] = {
        {"no phone yet", false, false, {}, std::nullopt, std::nullopt, "Test it", false, notReady, false},
        {"phone ready", true, false, {}, std::nullopt, std::nullopt, "Test it", true, ready, false},
        {"running", true, true, {{0, "Pressing Home", Mark::running, std::nullopt}}, std::nullopt, std::nullopt,
         "Testing\u2026", false, std::nullopt, false},
        // Once a line exists no hint shows, whatever the steps.
        {"lines without a phone", false, false, {{0, "Pressing Home", Mark::failed, "No."}}, false, "It stopped.", "Test again",
         false, std::nullopt, false},
        {"failed", true, false, {{0, "Pressing Home", Mark::failed, "No."}}, false, "It stopped.", "Test again", true,
         std::nullopt, false},
        {"passed", true, false, {{0, "Pressing Home", Mark::ok, std::nullopt}}, true, "All good.", "Test again", true,
         std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakeApp app;
        if (c.phone) testing::phoneReady(app.state());
        PhoneTest& test = app.state().test;
        test.running = c.running;
        test.lines = c.lines;
        test.passed = c.passed;
        test.summary = c.summary;
        const TryItModel page = TryItModel::of(app.state(), test);
        EXPECT_EQ(page.buttonLabel, c.label);
        EXPECT_EQ(page.buttonEnabled, c.enabled);
        EXPECT_EQ(page.hint, c.hint);
        EXPECT_EQ(page.lines, c.lines);
        EXPECT_EQ(page.summary, c.summary);
        EXPECT_EQ(page.passed, c.passedShown);
        EXPECT_FALSE(page.resumeShown);
    }
}

TEST(TryItModelTest, PausedControlOffersTheResumeButton) {
    testing::FakeApp app;
    testing::phoneReady(app.state());
    app.state().paused = true;
    EXPECT_TRUE(TryItModel::of(app.state(), app.state().test).resumeShown);
    app.state().paused = false;
    EXPECT_FALSE(TryItModel::of(app.state(), app.state().test).resumeShown);
}

TEST(TryItModelTest, ADemoStateShowsItsFakedResultAndCanAlwaysTest) {
    auto demo = AppState::makeDemo();
    EXPECT_EQ(TryItModel::of(*demo, demo->test).hint, ready);
    EXPECT_TRUE(TryItModel::of(*demo, demo->test).buttonEnabled);
    demo->demoTest = std::make_unique<PhoneTest>();
    demo->demoTest->lines = {{0, "Opening Settings", Mark::warning, "Settings didn't show."}};
    demo->demoTest->summary = "Almost.";
    demo->demoTest->passed = false;
    const TryItModel page = TryItModel::of(*demo, demo->test);
    EXPECT_EQ(page.lines, demo->demoTest->lines());
    EXPECT_EQ(page.summary, "Almost.");
    EXPECT_EQ(page.buttonLabel, "Test again");
    EXPECT_EQ(&TryItModel::shown(*demo, demo->test), demo->demoTest.get());
}

} // namespace
} // namespace velotrine
