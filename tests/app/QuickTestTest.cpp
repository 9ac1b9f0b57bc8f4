// The quick phone test on a fake phone in virtual time: its lines, its summary, and what reaches the engine.
#include <gtest/gtest.h>

#include "AppFakes.h"

namespace velotrine {
namespace {

using testing::FakeApp;
using Mark = PhoneTest::Mark;
using Line = PhoneTest::Line;

const std::string everythingWorks =
    "Everything works. Ask your AI something like \u201COpen Settings on my iPhone and tell me which iOS version it has.\u201D";
const std::string assistiveTouchOff =
    "The pointer didn't show up, so taps won't work. On the iPhone, turn on Settings \u203A Accessibility \u203A Touch \u203A AssistiveTouch.";
const std::string settingsClosed =
    "Settings didn't open. If the iPhone shows a search screen with the wrong letters, set Settings \u203A General \u203A "
    "Keyboard \u203A Hardware Keyboard to U.S. and test again.";

// A phone plugged in and connected, as the state knows it before the test.
FakeApp& connected(FakeApp& app) {
    app.state().phones = {AppState::Phone{"usb-1", "iPhone", true, 1179, 2556, 0.1}};
    return app;
}

// Runs the test to its end and gives the log line it wrote.
std::string runTest(FakeApp& app) {
    ::testing::internal::CaptureStderr();
    app.state().test.run(app.state());
    app.drain();
    return ::testing::internal::GetCapturedStderr();
}

TEST(QuickTestTest, AWorkingPhonePassesEveryStep) {
    FakeApp app;
    const std::string log = runTest(connected(app));
    const PhoneTest& test = app.state().test;
    EXPECT_EQ(test.lines(), (std::vector<Line>{
                                {0, "See the iPhone's screen", Mark::ok, "USB cable. It can read: Photos, Camera, Settings, Maps"},
                                {1, "Press Home", Mark::ok, std::nullopt},
                                {2, "Move the pointer", Mark::ok, "AssistiveTouch is on"},
                                {3, "Open Settings by typing", Mark::ok, std::nullopt},
                                {4, "Back to the Home screen", Mark::ok, std::nullopt},
                            }));
    EXPECT_EQ(test.passed(), true);
    EXPECT_EQ(test.summary(), everythingWorks);
    EXPECT_FALSE(test.running());
    EXPECT_TRUE(test.image());
    EXPECT_TRUE(app.state().testPassed());
    EXPECT_TRUE(app.state().assistiveTouchOn());
    EXPECT_EQ(app.state().screenState(), PhoneScreen::awake);
    EXPECT_NE(log.find("] test: passed: See the iPhone's screen=ok, Press Home=ok, Move the pointer=ok, Open Settings by "
                       "typing=ok, Back to the Home screen=ok\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(app.phone.requestsTo("POST"), (std::vector<std::string>{
                                                 R"(POST /home {})",
                                                 R"(POST /key {"key":"h","modifiers":["cmd"]})",
                                                 R"(POST /move {"fraction":true,"x":0.3,"y":0.35})",
                                                 R"(POST /move {"fraction":true,"x":0.7,"y":0.65})",
                                                 R"(POST /key {"key":"space","modifiers":["cmd"]})",
                                                 R"(POST /type {"text":"Settings"})",
                                                 R"(POST /key {"key":"enter"})",
                                                 R"(POST /home {})",
                                                 R"(POST /key {"key":"h","modifiers":["cmd"]})",
                                             }));
    EXPECT_EQ(app.clock.sleeps(), (std::vector<Seconds>{Seconds(0.4), Seconds(1.2), Seconds(0.8), Seconds(0.8), Seconds(0.9),
                                                        Seconds(1.0), Seconds(2.0), Seconds(0.4)}));
}

TEST(QuickTestTest, WhilePausedNothingReachesTheEngine) {
    FakeApp app;
    connected(app).state().paused = true;
    const std::string log = runTest(app);
    const PhoneTest& test = app.state().test;
    EXPECT_EQ(test.lines(), (std::vector<Line>{{0, "Control is on", Mark::failed,
                                                "Control is paused. Turn it back on in the Velotrine menu, then test again."}}));
    EXPECT_EQ(test.summary(), "Nothing was done on the iPhone.");
    EXPECT_EQ(test.passed(), false);
    EXPECT_TRUE(app.phone.requests().empty());
    EXPECT_NE(log.find("] test: failed: Control is on=failed\n"), std::string::npos) << log;
}

struct EarlyEnd {
    const char* what;
    std::function<void(FakeApp&)> arrange;
    std::vector<Line> lines;
    std::string summary;
};

TEST(QuickTestTest, AFailedStepEndsTheTestWithItsSummary) {
    const std::string locked = "The iPhone is locked. Unlock it, then test again. Your AI can't unlock it for you.";
    const EarlyEnd cases[] = {
        {"no picture", [](FakeApp& app) { app.phone.usbScreen = false; },
         {{0, "See the iPhone's screen", Mark::failed,
           "No picture from the iPhone. Check that it's plugged in, awake and unlocked, and that you tapped Trust."}},
         "Velotrine can't see the iPhone yet, so nothing was done on it."},
        {"locked", [](FakeApp& app) { app.phone.homeTexts = {"9:41", "Monday, June 10"}; },
         {{0, "See the iPhone's screen", Mark::failed, locked}}, "Nothing was done on the iPhone."},
        {"dark", [](FakeApp& app) {
             app.phone.homeTexts = {};
             app.phone.brightness = 0;
         },
         {{0, "See the iPhone's screen", Mark::failed,
           "The screen is off. Press the iPhone's side button and unlock it, then test again."}},
         "Nothing was done on the iPhone."},
        {"home refused", [](FakeApp& app) {
             app.phone.refusal = testing::FakePhone::Refusal{400, R"({"error":"No iPhone connected over Bluetooth"})"};
             app.phone.refusedPath = "/home";
         },
         {{0, "See the iPhone's screen", Mark::ok, "USB cable. It can read: Photos, Camera, Settings, Maps"},
          {1, "Press Home", Mark::failed,
           "The iPhone isn't connected over Bluetooth. Unlock it and check that Settings \u203A Bluetooth on the iPhone "
           "shows Velotrine as Connected."}},
         "The iPhone didn't get the key press, so the test stopped here."},
        {"typing refused", [](FakeApp& app) {
             app.phone.refusal = testing::FakePhone::Refusal{409, R"({"error":"Still waiting for your answer"})"};
             app.phone.refusedPath = "/type";
         },
         {{0, "See the iPhone's screen", Mark::ok, "USB cable. It can read: Photos, Camera, Settings, Maps"},
          {1, "Press Home", Mark::ok, std::nullopt},
          {2, "Move the pointer", Mark::ok, "AssistiveTouch is on"},
          {3, "Open Settings by typing", Mark::failed, "Still waiting for your answer"}},
         "Typing didn't reach the iPhone."},
    };
    for (const auto& test : cases) {
        FakeApp app;
        test.arrange(connected(app));
        runTest(app);
        EXPECT_EQ(app.state().test.lines(), test.lines) << test.what;
        EXPECT_EQ(app.state().test.summary(), test.summary) << test.what;
        EXPECT_EQ(app.state().test.passed(), false) << test.what;
        EXPECT_FALSE(app.state().testPassed()) << test.what;
    }
    FakeApp passcode;
    passcode.phone.homeTexts = {"Enter Passcode"};
    runTest(connected(passcode));
    EXPECT_EQ(passcode.state().screenState(), PhoneScreen::locked);
    EXPECT_TRUE(passcode.phone.requestsTo("POST").empty());
}

TEST(QuickTestTest, WithoutThePointerTypingStillRunsAndWarns) {
    FakeApp app;
    app.phone.pointerShows = false;
    runTest(connected(app));
    const auto& lines = app.state().test.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], (Line{2, "Move the pointer", Mark::warning, assistiveTouchOff}));
    EXPECT_EQ(lines[3].mark, Mark::ok);
    EXPECT_EQ(app.state().test.summary(), "Typing works, but taps won't until AssistiveTouch is on.");
    EXPECT_EQ(app.state().test.passed(), false);
    EXPECT_FALSE(app.state().assistiveTouchOn());
    EXPECT_EQ(app.phone.requestsTo("POST /move").size(), 4u) << "two attempts";
}

TEST(QuickTestTest, SettingsThatDoNotOpenFailTheirLineButTheTestGoesOn) {
    FakeApp app;
    app.phone.settingsOpens = false;
    app.phone.refusal = testing::FakePhone::Refusal{503, R"({"error":"no frame yet"})"};
    app.phone.refusedPath = "/home";
    app.phone.refuseAfter = 1; // the first Home works, going back does not
    runTest(connected(app));
    const auto& lines = app.state().test.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], (Line{3, "Open Settings by typing", Mark::failed, settingsClosed}));
    EXPECT_EQ(lines[4], (Line{4, "Back to the Home screen", Mark::warning, "No picture from the iPhone. Wake it and unlock it."}));
    EXPECT_EQ(app.state().test.summary(), "Some of it didn't work yet. Fix the part marked above and test again.");
}

TEST(QuickTestTest, TheAirPlaySourceIsPreferredWhenItShowsTheScreenOrIsTheOwnersChoice) {
    FakeApp app;
    app.phone.airplayScreen = true;
    app.phone.usbScreen = false;
    app.state().linkChoice = AppState::Link::airplay;
    app.state().hosts = {"H1"};
    runTest(app);
    EXPECT_EQ(app.state().test.lines().front().detail, "AirPlay. It can read: Photos, Camera, Settings, Maps");
    EXPECT_EQ(app.phone.requestsTo("airplay GET /frame.jpg").size(), 4u) << "the first look, two pointer frames, Settings";
    EXPECT_TRUE(app.phone.requestsTo("GET /screenshot").empty());
}

TEST(QuickTestTest, ASecondStartWhileOneRunsDoesNothing) {
    FakeApp app;
    AppState& state = connected(app).state();
    state.test.run(state);
    const auto requests = app.phone.requests().size();
    EXPECT_TRUE(state.test.running());
    state.test.run(state);
    EXPECT_EQ(app.phone.requests().size(), requests);
    EXPECT_EQ(app.backgroundJobs, 1);
    app.drain();
    EXPECT_FALSE(state.test.running());
    EXPECT_EQ(state.test.lines().size(), 5u);
}

} // namespace
} // namespace velotrine
