// The refresh loop in virtual time: what each tick asks, what the answers set, and what they may not undo.
#include <gtest/gtest.h>

#include "AppFakes.h"
#include "app/EngineStatus.h"
#include "payments/PaymentGate.h"

namespace velotrine {
namespace {

using testing::FakeApp;
using Perm = AppState::Perm;
using Status = Permissions::Status;

const Json usbDevice = {{"id", "usb-1"}, {"name", "Anna's iPhone"}, {"bluetooth", true}, {"width", 1179}, {"height", 2556}, {"frameAge", 0.2}};

Json statusWith(Json fields) {
    Json status = {{"app", "Velotrine"}, {"version", "1.4.2"}, {"bluetooth", "powered on, advertising as Desk Mac"},
                   {"devices", Json::array({usbDevice})}, {"hosts", {"H1"}}, {"unmatchedHosts", Json::array()}};
    if (fields.is_object()) status.update(fields);
    return status;
}

// The ticks, from the first, on which a request to `prefix` was made.
std::vector<int> ticksAsking(FakeApp& app, const std::string& prefix, int ticks, std::function<void(int)> before = {}) {
    std::vector<int> asked;
    AppState& state = app.state();
    for (int tick = 1; tick <= ticks; ++tick) {
        if (before) before(tick);
        const std::size_t earlier = app.phone.requestsTo(prefix).size();
        if (tick == 1) state.startPolling();
        else app.wait(1.5);
        app.drain();
        EXPECT_EQ(state.tick(), tick);
        if (app.phone.requestsTo(prefix).size() > earlier) asked.push_back(tick);
    }
    return asked;
}

TEST(PollingTest, TheScreenIsCheckedEveryTwentiethTickAndEveryFourthWhileTheWindowIsOpen) {
    FakeApp app;
    app.phone.status = statusWith({});
    EXPECT_EQ(ticksAsking(app, "GET /screenshot", 45), (std::vector<int>{2, 22, 42}));

    FakeApp opened;
    opened.phone.status = statusWith({});
    auto windowOpensAt23 = [&](int tick) { opened.state().windowVisible = tick >= 23; };
    EXPECT_EQ(ticksAsking(opened, "GET /screenshot", 30, windowOpensAt23), (std::vector<int>{2, 22, 26, 30}));
}

TEST(PollingTest, TheSlowerChecksRunOnTheirTicks) {
    for (const auto link : {AppState::Link::airplay, AppState::Link::cable}) {
        FakeApp app;
        AppState& state = app.state();
        state.linkChoice = link;
        std::vector<int> usb, receiver, links, loginItem, helper;
        const auto earlier = HelperCheck::State::failed("earlier");
        for (int tick = 1; tick <= 9; ++tick) {
            const int usbBefore = app.usbLooks;
            const int receiverBefore = app.receiverLooks;
            state.claudeCodeLink = AIConnect::Link::current();
            state.helper = earlier;
            app.loginItem.on = tick % 2 == 0;
            state.launchAtLogin = !app.loginItem.on;
            if (tick == 1) state.startPolling();
            else app.wait(1.5);
            app.drain();
            if (app.usbLooks > usbBefore) usb.push_back(tick);
            if (app.receiverLooks > receiverBefore) receiver.push_back(tick);
            if (state.claudeCodeLink() == AIConnect::Link::missing()) links.push_back(tick);
            if (state.launchAtLogin() == app.loginItem.on) loginItem.push_back(tick);
            if (state.helper() != earlier) helper.push_back(tick);
        }
        const std::vector<int> everyFourth{1, 5, 9};
        EXPECT_EQ(usb, (std::vector<int>{1, 3, 5, 7, 9}));
        EXPECT_EQ(receiver, link == AppState::Link::airplay ? everyFourth : std::vector<int>{});
        EXPECT_EQ(links, everyFourth);
        EXPECT_EQ(loginItem, everyFourth);
        EXPECT_EQ(helper, everyFourth);
    }
}

TEST(PollingTest, EveryTickAsksTheEngineAndTheAirPlaySideOnlyWhenItMatters) {
    const struct {
        const char* what;
        AppState::Link link;
        bool phones;
        Status screen;
        bool asksAirPlay;
    } cases[] = {
        {"cable link with a USB phone", AppState::Link::cable, true, Status::granted, false},
        {"cable link, no phone, recording allowed", AppState::Link::cable, false, Status::granted, true},
        {"cable link, no phone, recording not allowed", AppState::Link::cable, false, Status::notDetermined, false},
        {"AirPlay link with a USB phone", AppState::Link::airplay, true, Status::notDetermined, true},
    };
    for (const auto& test : cases) {
        FakeApp app;
        app.phone.status = statusWith(test.phones ? Json{} : Json{{"devices", Json::array()}});
        app.permissions.screenStatus = test.screen;
        app.state().linkChoice = test.link;
        app.state().startPolling();
        app.drain();
        EXPECT_EQ(app.phone.requestsTo("GET /status").size(), 1u) << test.what;
        EXPECT_EQ(!app.phone.requestsTo("airplay GET /status").empty(), test.asksAirPlay) << test.what;
    }
}

TEST(PollingTest, TheEngineStatusIsReadKeyByKey) {
    const Json device = {{"id", 7}, {"bluetooth", "yes"}, {"width", 1179.5}, {"height", 2556}, {"frameAge", 3}};
    const EngineStatus full = EngineStatus::parse(statusWith({{"paused", true}, {"unmatchedHosts", {"H2"}}}));
    EXPECT_EQ(full.owner, "Velotrine");
    EXPECT_EQ(full.version, "1.4.2");
    EXPECT_EQ(full.bluetooth, "powered on, advertising as Desk Mac");
    EXPECT_EQ(full.phones, (std::vector<AppState::Phone>{{"usb-1", "Anna's iPhone", true, 1179, 2556, 0.2}}));
    EXPECT_EQ(full.hosts, std::vector<std::string>{"H1"});
    EXPECT_EQ(full.unmatchedHosts, std::vector<std::string>{"H2"});
    EXPECT_EQ(full.paused, true);

    const EngineStatus other = EngineStatus::parse(Json{{"bluetooth", 5}, {"devices", {device}}, {"hosts", {"H1", 2}}, {"paused", "no"}});
    EXPECT_EQ(other.owner, "Pocket Run") << "a sibling engine names no app";
    EXPECT_EQ(other.version, std::nullopt);
    EXPECT_EQ(other.bluetooth, "unknown");
    EXPECT_EQ(other.phones, (std::vector<AppState::Phone>{{"", "iPhone", false, std::nullopt, 2556, 3.0}}));
    EXPECT_TRUE(other.hosts.empty()) << "one wrong element spoils the list";
    EXPECT_EQ(other.paused, std::nullopt);
    EXPECT_TRUE(EngineStatus::parse(Json{{"devices", {device, "not an object"}}}).phones.empty());

    const AirPlayStatus window = AirPlayStatus::parse(Json{{"candidates", {1, "x", nullptr}}, {"window", Json::object()}, {"permission", false}});
    EXPECT_EQ(window.candidates, 3);
    EXPECT_EQ(window.window, "window");
    EXPECT_FALSE(window.permission);
    const AirPlayStatus owned = AirPlayStatus::parse(Json{{"window", {{"owner", "UxPlay"}}}, {"permission", true}});
    EXPECT_EQ(owned.window, "UxPlay");
    EXPECT_TRUE(owned.permission);
    EXPECT_EQ(AirPlayStatus::parse(Json{{"candidates", 2}, {"window", "UxPlay"}}).window, std::nullopt);
}

TEST(PollingTest, AnswersFillTheStateAndAnEngineThatStopsKeepsWhatItLastSaid) {
    FakeApp app;
    AppState& state = app.state();
    app.phone.status = statusWith({{"unmatchedHosts", {"H2"}}});
    state.startPolling();
    app.drain();
    EXPECT_TRUE(state.engineUp());
    EXPECT_EQ(state.phones().size(), 1u);
    EXPECT_TRUE(state.lastHealthyKnown()) << "a connected phone with a working screen";
    EXPECT_EQ(app.defaults.boolean("phoneWorked"), true);

    app.phone.status = std::nullopt;
    app.wait(1.5);
    EXPECT_FALSE(state.engineUp());
    EXPECT_TRUE(state.phones().empty());
    EXPECT_TRUE(state.hosts().empty());
    EXPECT_EQ(state.unmatchedHosts(), std::vector<std::string>{"H2"});
    EXPECT_EQ(state.bluetoothState(), "powered on, advertising as Desk Mac");
    EXPECT_EQ(state.engineVersion(), "1.4.2");
}

TEST(PollingTest, OnlyThisProgramsEngineMayPauseTheState) {
    FakeApp own;
    own.phone.status = statusWith({{"paused", true}});
    own.state().startPolling();
    own.drain();
    EXPECT_TRUE(own.state().paused());
    EXPECT_EQ(own.defaults.boolean("paused"), true);

    FakeApp sibling;
    sibling.phone.status = Json{{"bluetooth", "powered on"}, {"paused", true}};
    sibling.state().startPolling();
    sibling.drain();
    EXPECT_EQ(sibling.state().engineOwner(), "Pocket Run");
    EXPECT_TRUE(sibling.state().usingOtherEngine());
    EXPECT_FALSE(sibling.state().paused());
}

TEST(PollingTest, ALateStatusAnswerDoesNotUndoTheOwnersPause) {
    FakeApp app;
    AppState& state = app.state();
    app.phone.status = statusWith({{"paused", false}});
    state.startPolling(); // its answer waits for the main thread
    state.setPaused(true); // the owner pauses before it arrives
    app.drain();
    EXPECT_TRUE(state.paused());
    EXPECT_EQ(app.defaults.boolean("paused"), true);

    app.phone.status = statusWith({{"paused", true}});
    app.wait(1.5); // a poll that started after the pause: its answer counts
    state.setPaused(false);
    app.phone.status = statusWith({{"paused", true}});
    app.wait(1.5);
    EXPECT_TRUE(state.paused()) << "a later answer still adopts the engine's switch";
}

TEST(PollingTest, AStaleUSBFrameMeansTheScreenIsOffWithoutLookingAtIt) {
    const std::pair<double, PhoneScreen::Value> cases[] = {{6.5, PhoneScreen::off}, {6.0, PhoneScreen::awake}};
    for (const auto& [age, screen] : cases) {
        FakeApp app;
        Json device = usbDevice;
        device["frameAge"] = age;
        app.phone.status = statusWith({{"devices", {device}}});
        app.state().startPolling();
        app.wait(1.5); // tick 2 checks the screen
        EXPECT_EQ(app.state().screenState(), screen) << age;
        EXPECT_EQ(app.phone.requestsTo("GET /screenshot").size(), age > 6 ? 0u : 1u) << age;
    }
}

TEST(PollingTest, TheAirPlayAnswerSetsTheWindowButNeverLowersThePermission) {
    FakeApp app;
    AppState& state = app.state();
    state.linkChoice = AppState::Link::airplay;
    app.permissions.screenStatus = Status::notDetermined;
    app.phone.airplayStatus = Json{{"candidates", {1, 2}}, {"window", Json::object()}, {"permission", false}};
    state.startPolling();
    app.drain();
    EXPECT_TRUE(state.airplayUp());
    EXPECT_EQ(state.airplayWindow(), "window");
    EXPECT_EQ(state.airplayCandidates(), 2);
    EXPECT_EQ(state.screenPerm(), Perm::notAsked);
    app.phone.airplayStatus = Json{{"candidates", {1, 2, 3}}, {"window", {{"owner", "UxPlay"}}}, {"permission", true}};
    app.wait(1.5);
    EXPECT_EQ(state.screenPerm(), Perm::granted);
    EXPECT_EQ(state.airplayWindow(), "UxPlay");
    app.phone.airplayStatus = std::nullopt;
    app.wait(1.5);
    EXPECT_FALSE(state.airplayUp());
    EXPECT_EQ(state.airplayWindow(), std::nullopt);
    EXPECT_EQ(state.airplayCandidates(), 3);
}

TEST(PollingTest, PermissionsAreMappedAndStartTheirPartsOncePermitted) {
    const struct {
        Status system;
        Perm perm;
    } cases[] = {
        {Status::notDetermined, Perm::notAsked}, {Status::restricted, Perm::denied}, {Status::denied, Perm::denied},
        {Status::granted, Perm::granted},        {Status::unknown, Perm::unknown},
    };
    for (const auto& test : cases) {
        FakeApp app;
        app.permissions.bluetoothStatus = app.permissions.cameraStatus = app.permissions.screenStatus = test.system;
        app.state().refresh();
        EXPECT_EQ(app.state().bluetoothPerm(), test.perm);
        EXPECT_EQ(app.state().cameraPerm(), test.perm);
        EXPECT_EQ(app.state().screenPerm(), test.perm);
        const int starts = test.perm == Perm::granted ? 1 : 0;
        EXPECT_EQ(app.engine.bluetoothStarts, starts);
        EXPECT_EQ(app.engine.screenStarts, starts);
    }
}

TEST(PollingTest, TheTickMirrorsThePaymentSwitchAndTheLoginItem) {
    FakeApp app;
    AppState& state = app.state();
    EXPECT_TRUE(state.askBeforePayments());
    app.defaults.set(PaymentGate::defaultsKey, false);
    app.loginItem.on = true;
    state.refresh();
    EXPECT_FALSE(state.askBeforePayments());
    EXPECT_TRUE(state.launchAtLogin());
}

TEST(PollingTest, ABlockedHelperStaysBlockedUntilItsOwnCheck) {
    FakeApp app;
    app.bundlePath = "/nonexistent/Velotrine.app";
    AppState& state = app.state();
    state.refresh(); // tick 1
    EXPECT_EQ(state.helper(), HelperCheck::State::Kind::missing);
    state.helper = HelperCheck::State::Kind::blocked;
    for (int tick = 2; tick <= 5; ++tick) state.refresh();
    EXPECT_EQ(state.helper(), HelperCheck::State::Kind::blocked);
}

TEST(PollingTest, PollingStartsOnceFindsTheClaudeToolAndNeverOnADemo) {
    FakeApp app;
    app.claude = "/home/ann/.local/bin/claude";
    AppState& state = app.state();
    state.startPolling();
    state.startPolling();
    app.drain();
    EXPECT_EQ(state.tick(), 1);
    EXPECT_EQ(state.claudePath(), "/home/ann/.local/bin/claude");
    app.wait(1.5);
    EXPECT_EQ(state.tick(), 2) << "one timer";
    auto demo = AppState::makeDemo();
    demo->startPolling();
    demo->refresh();
    EXPECT_EQ(demo->tick(), 0);
}

TEST(PollingTest, WorkThatFinishesAfterTheStateIsGoneChangesNothing) {
    FakeApp app;
    app.phone.status = statusWith({});
    {
        AppState state(app.services(), app.defaults);
        state.startPolling();
    }
    app.drain();
    app.wait(3);
    EXPECT_EQ(app.phone.requestsTo("GET /status").size(), 1u) << "the timer of a state that is gone does nothing";
}

} // namespace
} // namespace velotrine
