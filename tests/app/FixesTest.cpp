// What each fix does, on fake services.
#include <gtest/gtest.h>

#include "AppFakes.h"
#include "app/AirPlayReceiver.h"

namespace velotrine {
namespace {

using testing::FakeApp;
using Status = Permissions::Status;

const std::string privacy = "x-apple.systempreferences:com.apple.preference.security?";

TEST(FixesTest, SettingsFixesOpenTheirPanes) {
    const std::pair<Fix, std::string> cases[] = {
        {Fix::bluetoothPrivacy, privacy + "Privacy_Bluetooth"},
        {Fix::bluetoothSettings, "x-apple.systempreferences:com.apple.BluetoothSettings"},
        {Fix::cameraPrivacy, privacy + "Privacy_Camera"},
        {Fix::airplaySettings, AirPlayReceiver::settingsURL},
    };
    for (const auto& [fix, link] : cases) {
        FakeApp app;
        app.state().perform(fix);
        EXPECT_EQ(app.opened, std::vector<std::string>{link});
    }
}

TEST(FixesTest, PermissionFixesAskAndStartWhatTheyAllow) {
    FakeApp app;
    AppState& state = app.state();
    state.perform(Fix::allowBluetooth);
    EXPECT_TRUE(state.bluetoothRequested());
    EXPECT_EQ(app.engine.bluetoothStarts, 1);

    app.permissions.cameraStatus = Status::denied;
    state.perform(Fix::allowCamera);
    EXPECT_EQ(app.permissions.cameraRequests, 1);
    EXPECT_EQ(app.engine.screenStarts, 0) << "started on the main thread, after perform returned";
    app.drain();
    EXPECT_EQ(app.engine.screenStarts, 1) << "whatever the answer";

    app.permissions.screenStatus = Status::granted;
    state.perform(Fix::allowScreenRecording);
    EXPECT_TRUE(app.opened.empty());
    app.permissions.screenStatus = Status::denied;
    state.perform(Fix::allowScreenRecording);
    EXPECT_EQ(app.opened, std::vector<std::string>{privacy + "Privacy_ScreenCapture"});
}

TEST(FixesTest, PageFixesSetTheStepBeforeTheyShowIt) {
    FakeApp app;
    AppState& state = app.state();
    std::vector<std::string> shown;
    auto show = [&](int page) {
        shown.push_back(std::to_string(page) + " at step " + std::to_string(state.step()) +
                        (state.test.running() ? " running" : ""));
    };
    state.perform(Fix::step(3), show);
    state.perform(Fix::checkPointer, show);
    state.perform(Fix::test, show);
    EXPECT_EQ(shown, (std::vector<std::string>{"3 at step 3", "4 at step 4", "6 at step 6"}));
    EXPECT_EQ(app.defaults.integer("step"), 6);
    state.perform(Fix::step(2)); // without a callback nothing else happens
    EXPECT_EQ(state.step(), 2);
}

TEST(FixesTest, ReconnectPostsAMatchToAnotherProgramsEngineAndNeverTouchesOurs) {
    FakeApp own;
    own.state().perform(Fix::reconnect);
    EXPECT_EQ(own.engine.reconnects, 1);
    EXPECT_TRUE(own.phone.requestsTo("POST").empty());

    FakeApp other;
    other.state().engineUp = true;
    other.state().engineOwner = "Pocket Run";
    other.phone.refusal = testing::FakePhone::Refusal{500, R"({"error":"matching failed"})"};
    other.phone.refusedPath = "/match";
    other.state().perform(Fix::reconnect);
    other.drain();
    EXPECT_EQ(other.engine.reconnects, 0);
    EXPECT_EQ(other.phone.requestsTo("POST"), std::vector<std::string>{R"(POST /match {"force":true})"});
}

TEST(FixesTest, ResumeMoveAndHelperFixes) {
    FakeApp app;
    AppState& state = app.state();
    state.paused = true;
    state.perform(Fix::resume);
    EXPECT_FALSE(state.paused());
    EXPECT_EQ(app.defaults.boolean("paused"), false);

    app.moveError = "Couldn't copy to Applications (disk full). Drag Velotrine into Applications in Finder instead.";
    state.perform(Fix::moveToApplications);
    EXPECT_EQ(state.moveError(), app.moveError);

    state.helper = HelperCheck::State::Kind::blocked;
    state.perform(Fix::approveHelper);
    EXPECT_TRUE(state.helperChecking());
    EXPECT_EQ(state.step(), 0) << "the step stays";
    app.drain();
    EXPECT_FALSE(state.helperChecking());
    EXPECT_EQ(state.helper(), HelperCheck::State::Kind::missing) << "the trial run's answer replaces a blocked helper";
}

TEST(FixesTest, ThePointerCheckRecordsWhatItSaw) {
    const struct {
        const char* what;
        bool pointerShows;
        bool paused;
        bool screen;
        AppState::PointerCheckState result;
        bool assistiveTouch;
    } cases[] = {
        {"seen", true, false, true, AppState::PointerCheckState::seen, true},
        {"not seen", false, false, true, AppState::PointerCheckState::notSeen, false},
        {"paused", true, true, true, AppState::PointerCheckState::couldNotRun, false},
        {"no screen", true, false, false, AppState::PointerCheckState::couldNotRun, false},
    };
    for (const auto& test : cases) {
        FakeApp app;
        AppState& state = app.state();
        app.phone.pointerShows = test.pointerShows;
        state.paused = test.paused;
        if (test.screen) state.phones = {AppState::Phone{"usb-1", "iPhone", true, {}, {}, {}}};
        state.checkAssistiveTouch();
        EXPECT_EQ(state.pointerCheck(), test.screen && !test.paused ? AppState::PointerCheckState::running : test.result) << test.what;
        app.drain();
        EXPECT_EQ(state.pointerCheck(), test.result) << test.what;
        EXPECT_EQ(state.assistiveTouchOn(), test.assistiveTouch) << test.what;
        EXPECT_EQ(app.defaults.boolean("assistiveTouch").value_or(false), test.assistiveTouch) << test.what;
        if (test.paused || !test.screen) {
            EXPECT_TRUE(app.phone.requests().empty()) << test.what;
        }
    }
}

TEST(FixesTest, APointerCheckThatCannotMoveThePointerCouldNotRun) {
    FakeApp app;
    AppState& state = app.state();
    state.phones = {AppState::Phone{"usb-1", "iPhone", true, {}, {}, {}}};
    app.phone.refusal = testing::FakePhone::Refusal{400, R"({"error":"No iPhone connected over Bluetooth"})"};
    app.phone.refusedPath = "/move";
    state.perform(Fix::checkPointer);
    app.drain();
    EXPECT_EQ(state.pointerCheck(), AppState::PointerCheckState::couldNotRun);
    EXPECT_EQ(app.phone.requestsTo("POST /move").size(), 1u);
}

} // namespace
} // namespace velotrine
