// The app state's persisted settings, its readiness values and the two switches that involve the owner or the system.
#include <gtest/gtest.h>

#include <functional>

#include "AppFakes.h"
#include "payments/PaymentGate.h"

namespace velotrine {
namespace {

using testing::FakeApp;
using Perm = AppState::Perm;
using Phone = AppState::Phone;

TEST(AppStateTest, AFirstLaunchStartsFromNeutralValues) {
    FakeApp app;
    AppState& state = app.state();
    EXPECT_EQ(state.linkChoice(), AppState::Link::cable);
    EXPECT_EQ(state.step(), 0);
    EXPECT_FALSE(state.assistiveTouchOn() || state.setupDone() || state.testPassed() || state.lastHealthyKnown());
    EXPECT_FALSE(state.paused());
    EXPECT_TRUE(state.askBeforePayments());
    EXPECT_EQ(state.helper(), HelperCheck::State::Kind::ready);
    EXPECT_EQ(state.claudeCodeLink(), AIConnect::Link::missing());
    EXPECT_EQ(state.codexLink(), AIConnect::Link::missing());
    EXPECT_EQ(state.engineOwner(), "Velotrine");
    EXPECT_EQ(state.bluetoothState(), "starting");
    EXPECT_TRUE(state.openAtLoginChoice());
}

TEST(AppStateTest, ReadsTheStoredSettingsAndTakesWrongTypesForMissing) {
    const struct {
        const char* link;
        Json step;
        Json flag;
        AppState::Link expectedLink;
        int expectedStep;
        bool expectedFlag;
    } cases[] = {
        {"airplay", 3, true, AppState::Link::airplay, 3, true},
        {"AirPlay", "3", "yes", AppState::Link::cable, 0, false},
        {"cable", 2.5, 1, AppState::Link::cable, 0, false},
        {"", Json(std::int64_t(1) << 40), false, AppState::Link::cable, 0, false},
    };
    for (const auto& test : cases) {
        FakeApp app;
        app.defaults.set("link", test.link);
        app.defaults.set("step", test.step);
        for (const char* key : {"assistiveTouch", "setupDone", "testPassed", "phoneWorked", "paused"}) app.defaults.set(key, test.flag);
        app.loginItem.on = true;
        app.defaults.set(PaymentGate::defaultsKey, false);
        AppState& state = app.state();
        EXPECT_EQ(state.linkChoice(), test.expectedLink) << test.link;
        EXPECT_EQ(state.step(), test.expectedStep) << test.step;
        for (bool flag : {state.assistiveTouchOn(), state.setupDone(), state.testPassed(), state.lastHealthyKnown(), state.paused()})
            EXPECT_EQ(flag, test.expectedFlag) << test.flag;
        EXPECT_TRUE(state.launchAtLogin());
        EXPECT_FALSE(state.askBeforePayments());
    }
}

TEST(AppStateTest, EveryAssignmentWritesThroughAndNotifiesEvenWithTheSameValue) {
    FakeApp app;
    AppState& state = app.state();
    int notified = 0;
    std::optional<Json> storedWhenNotified;
    state.changed.connect([&] {
        ++notified;
        storedWhenNotified = app.defaults.value("step");
    });
    state.step = 0;
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(storedWhenNotified, Json(0)) << "written before the views hear of it";
    state.linkChoice = AppState::Link::airplay;
    EXPECT_EQ(app.defaults.string("link"), "airplay");
    state.setPaused(true);
    EXPECT_EQ(app.defaults.boolean("paused"), true);
    state.lastHealthyKnown = true;
    EXPECT_EQ(app.defaults.boolean("phoneWorked"), true);
    state.bluetoothRequested = true; // not persisted, still observed
    EXPECT_EQ(notified, 5);
    EXPECT_EQ(app.defaults.value("bluetoothRequested"), std::nullopt);
    state.test.running = true; // the test notifies its own observers
    EXPECT_EQ(notified, 5);
}

TEST(AppStateTest, ADemoStateKeepsItsSettingsAndThePaymentSwitchToItself) {
    Defaults& owner = Defaults::standard();
    owner.set("paused", true);
    owner.set("step", 4);
    owner.remove(PaymentGate::defaultsKey);
    {
        auto demo = AppState::makeDemo();
        EXPECT_TRUE(demo->demo());
        EXPECT_FALSE(demo->paused()) << "a demo does not read the owner's settings either";
        demo->paused = false;
        demo->step = 6;
        demo->setupDone = true;
        demo->setAskBeforePayments(false);
        EXPECT_FALSE(demo->askBeforePayments()) << "no alert on a demo";
    }
    EXPECT_EQ(owner.boolean("paused"), true);
    EXPECT_EQ(owner.integer("step"), 4);
    EXPECT_EQ(owner.value("setupDone"), std::nullopt);
    EXPECT_TRUE(PaymentGate::isOn(owner));
    owner.removePersistentDomain();
}

TEST(AppStateTest, PhoneConnectedAndAnyHostFollowThePhonesAndHosts) {
    const Phone matched{"usb-1", "iPhone", true, 1179, 2556, 0.1};
    const Phone unmatched{"usb-1", "iPhone", false, std::nullopt, std::nullopt, std::nullopt};
    const struct {
        std::vector<Phone> phones;
        std::vector<std::string> hosts;
        bool connected;
        bool anyHost;
    } cases[] = {
        {{}, {"H1"}, true, true},
        {{}, {"H1", "H2"}, false, true},
        {{}, {}, false, false},
        {{unmatched}, {"H1"}, false, true},
        {{unmatched, matched}, {}, true, true},
        {{unmatched}, {}, false, false},
    };
    for (const auto& test : cases) {
        FakeApp app;
        AppState& state = app.state();
        state.phones = test.phones;
        state.hosts = test.hosts;
        EXPECT_EQ(state.phoneConnected(), test.connected) << test.phones.size() << " phones, " << test.hosts.size() << " hosts";
        EXPECT_EQ(state.anyBluetoothHost(), test.anyHost) << test.phones.size() << " phones, " << test.hosts.size() << " hosts";
    }
}

TEST(AppStateTest, AdvertisedNameAndBluetoothSummaryReadTheStateText) {
    const struct {
        std::string state;
        Perm perm;
        std::string name;
        std::string summary;
    } cases[] = {
        {"powered on, advertising as Desk Mac ", Perm::granted, "Desk Mac", "On"},
        {"powered on, Advertising as Desk Mac", Perm::granted, "Velotrine", "On"},
        {"powered on, advertising as ", Perm::granted, "Velotrine", "On"},
        {"advertising as \tDesk\nMac\t", Perm::granted, "Desk\nMac", "On"},
        {"powered off", Perm::denied, "Velotrine", "Not allowed"},
        {"powered off", Perm::granted, "Velotrine", "Bluetooth is off"},
        {"starting", Perm::notAsked, "Velotrine", "Waiting for permission"},
        {"starting", Perm::granted, "Velotrine", "Starting\u2026"},
        {"Connected to 1 phone", Perm::unknown, "Velotrine", "Waiting for permission"},
    };
    for (const auto& test : cases) {
        FakeApp app;
        AppState& state = app.state();
        state.bluetoothState = test.state;
        state.bluetoothPerm = test.perm;
        EXPECT_EQ(state.advertisedName(), test.name) << test.state;
        EXPECT_EQ(state.bluetoothSummary(), test.summary) << test.state;
    }
}

TEST(AppStateTest, AnotherEngineIsKnownByItsNameOrByTheHostsMode) {
    FakeApp app;
    AppState& state = app.state();
    state.engineOwner = "Pocket Run";
    EXPECT_FALSE(state.usingOtherEngine()) << "not while the engine is down";
    state.engineUp = true;
    EXPECT_TRUE(state.usingOtherEngine());
    EXPECT_EQ(state.otherEngineName(), "\u201CPocket Run\u201D");
    state.engineOwner = "Velotrine";
    EXPECT_FALSE(state.usingOtherEngine());
    state.engineVersion = "1.4.2";
    EXPECT_EQ(state.otherEngineName(), "Another copy of Velotrine (1.4.2)");
    app.engine.elsewhere = "Velotrine";
    EXPECT_TRUE(state.usingOtherEngine());
    auto demo = AppState::makeDemo();
    demo->engineUp = true;
    EXPECT_FALSE(demo->usingOtherEngine()) << "a demo ignores the live engine host";
}

TEST(AppStateTest, TheScreenSourceAndTheChosenLinksReadiness) {
    FakeApp app;
    AppState& state = app.state();
    state.linkChoice = AppState::Link::airplay;
    state.phones = {Phone{"usb-1", "iPhone", false, {}, {}, {}}};
    EXPECT_EQ(state.screenSource(), AppState::Source::usb);
    EXPECT_FALSE(state.screenReady()) << "the AirPlay link wants the AirPlay window";
    state.phones = {};
    state.airplayWindow = "UxPlay";
    EXPECT_EQ(state.screenSource(), AppState::Source::none) << "no screen recording yet";
    state.screenPerm = Perm::granted;
    EXPECT_EQ(state.screenSource(), AppState::Source::airplay);
    EXPECT_TRUE(state.screenReady());
    state.linkChoice = AppState::Link::cable;
    EXPECT_FALSE(state.screenReady());
}

TEST(AppStateTest, TurningThePaymentSwitchOffAsksTheOwnerFirst) {
    FakeApp app;
    AppState& state = app.state();
    app.prompt.answer = 0; // "Keep Asking"
    state.setAskBeforePayments(false);
    ASSERT_EQ(app.prompt.asked.size(), 1u);
    EXPECT_EQ(app.prompt.asked[0].message, "Stop asking before payments?");
    EXPECT_EQ(app.prompt.asked[0].buttons, (std::vector<std::string>{"Keep Asking", "Stop Asking"}));
    EXPECT_TRUE(state.askBeforePayments());
    EXPECT_TRUE(app.recorded.empty());
    app.prompt.answer = std::nullopt; // nobody could be asked
    state.setAskBeforePayments(false);
    EXPECT_TRUE(PaymentGate::isOn(app.defaults));

    app.prompt.answer = 1; // "Stop Asking"
    state.setAskBeforePayments(false);
    EXPECT_FALSE(state.askBeforePayments());
    EXPECT_FALSE(PaymentGate::isOn(app.defaults));
    state.setAskBeforePayments(true);
    state.setAskBeforePayments(true);
    EXPECT_EQ(app.prompt.asked.size(), 3u) << "turning it on never asks";
    EXPECT_TRUE(PaymentGate::isOn(app.defaults));
    EXPECT_EQ(app.recorded, (std::vector<bool>{false, true, true}));
}

TEST(AppStateTest, ASwitchThatCannotBeStoredKeepsItsOldValueRecordsNothingAndTellsTheOwnerWhy) {
    const std::string failure = "can't create a temporary file in /home/owner/.config/velotrine: Permission denied";
    struct Case {
        const char* key;
        bool from;
        std::function<void(AppState&)> change;
        std::function<bool(const AppState&)> shown;
        std::string title, stillHolds;
    };
    const auto pausedOf = [](const AppState& state) { return state.paused(); };
    const auto askingOf = [](const AppState& state) { return state.askBeforePayments(); };
    const Case cases[] = {
        {"paused", false, [](AppState& state) { state.setPaused(true); }, pausedOf, "Control isn't paused",
         "your AI can still tap and type on your iPhone"},
        {"paused", true, [](AppState& state) { state.perform(Fix::resume); }, pausedOf, "Control is still paused",
         "your AI still can't tap or type on your iPhone"},
        {PaymentGate::defaultsKey, true, [](AppState& state) { state.setAskBeforePayments(false); }, askingOf,
         "Velotrine still asks before payments", "it keeps asking you before your AI pays, buys, subscribes or sends money"},
        {PaymentGate::defaultsKey, false, [](AppState& state) { state.setAskBeforePayments(true); }, askingOf,
         "Velotrine still doesn't ask before payments",
         "your AI can still pay, buy, subscribe or send money on your iPhone without asking you first"},
    };
    for (const auto& c : cases) {
        FakeApp app;
        app.defaults.set(c.key, c.from);
        AppState& state = app.state();
        const AppState::Health health = state.health();
        app.prompt.answer = 1; // "Stop Asking", where the owner is asked first
        app.defaults.failure = failure;
        ::testing::internal::CaptureStderr();
        c.change(state);
        const std::string logged = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(c.shown(state), c.from) << c.title;
        EXPECT_EQ(state.health(), health) << c.title;
        EXPECT_EQ(app.defaults.boolean(c.key), c.from) << c.title;
        EXPECT_TRUE(app.recorded.empty()) << c.title << ": no approvals-log entry for a change that did not happen";
        ASSERT_FALSE(app.prompt.asked.empty()) << c.title;
        const OwnerPrompt::Question& told = app.prompt.asked.back();
        EXPECT_EQ(told.message, c.title);
        EXPECT_EQ(told.informative, "Velotrine couldn't save the change in its settings file (" + failure + "), so " + c.stillHolds +
                                        ". Make sure the file and its folder can be written to, then try again.");
        EXPECT_EQ(told.buttons, std::vector<std::string>{"OK"});
        EXPECT_NE(logged.find(std::string("settings: can't store \"") + c.key + "\": " + failure), std::string::npos) << logged;

        app.defaults.failure.reset(); // once the file can be written, the same change goes through
        c.change(state);
        EXPECT_EQ(c.shown(state), !c.from) << c.title;
    }
}

TEST(AppStateTest, TheLoginItemShowsWhatTheSystemReportsAfterAChange) {
    FakeApp app;
    AppState& state = app.state();
    state.setLaunchAtLogin(true);
    EXPECT_TRUE(state.launchAtLogin());
    app.loginItem.error = "can't write the entry";
    ::testing::internal::CaptureStderr();
    state.setLaunchAtLogin(false);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(state.launchAtLogin());
    EXPECT_NE(log.find("] launch at login: can't write the entry\n"), std::string::npos) << log;
}

} // namespace
} // namespace velotrine
