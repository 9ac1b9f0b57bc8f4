// What decides the owner's view: the checklist per step, the notice order, the health and the headline.
#include <gtest/gtest.h>

#include <functional>

#include "AppFakes.h"
#include "engine/AppInfo.h"

namespace velotrine {
namespace {

using testing::FakeApp;
using Perm = AppState::Perm;
using Link = AppState::Link;
using Phone = AppState::Phone;
using Arrange = std::function<void(FakeApp&, AppState&)>;

const Phone cablePhone{"usb-1", "Anna's iPhone", true, 1179, 2556, 0.2};

// A phone set up and working over the cable: every step done, no notice.
void working(FakeApp&, AppState& state) {
    state.engineUp = true;
    state.bluetoothPerm = Perm::granted;
    state.cameraPerm = Perm::granted;
    state.bluetoothState = "powered on, advertising as Desk Mac";
    state.phones = {cablePhone};
    state.hosts = {"H1"};
    state.assistiveTouchOn = true;
    state.claudeDesktopLink = AIConnect::Link::current();
    state.testPassed = true;
    state.setupDone = true;
}

void nothing(FakeApp&, AppState&) {}

Arrange both(Arrange first, Arrange then) {
    return [=](FakeApp& app, AppState& state) {
        first(app, state);
        then(app, state);
    };
}

struct ItemCase {
    const char* what;
    Arrange setup;
    CheckState state;
    std::string detail;
    std::optional<Fix> fix;
    std::optional<std::string> label;
};

void expectItems(int step, const std::vector<ItemCase>& cases) {
    for (const auto& test : cases) {
        FakeApp app;
        AppState& state = app.state();
        test.setup(app, state);
        const ChecklistItem expected{step, AppState::stepTitles()[static_cast<std::size_t>(step - 1)], test.state,
                                     test.detail, test.fix, test.label};
        EXPECT_EQ(state.item(step), expected) << "step " << step << ": " << test.what;
    }
}

TEST(ChecklistTest, StepOneBluetooth) {
    auto perm = [](Perm perm, std::string text) {
        return [=](FakeApp&, AppState& state) {
            state.engineUp = true;
            state.bluetoothPerm = perm;
            state.bluetoothState = text;
        };
    };
    expectItems(1, {
        {"another engine", both(perm(Perm::denied, "starting"), [](FakeApp&, AppState& s) { s.engineOwner = "Pocket Run"; }),
         CheckState::done, "\u201CPocket Run\u201D handles Bluetooth on this Mac.", {}, {}},
        {"denied", perm(Perm::denied, "powered off"), CheckState::problem,
         "Bluetooth is switched off for Velotrine in System Settings.", Fix::bluetoothPrivacy, "Open Settings"},
        {"off", perm(Perm::granted, "Powered Off"), CheckState::problem, "Bluetooth is off on this Mac.",
         Fix::bluetoothSettings, "Open Bluetooth Settings"},
        {"ready", perm(Perm::granted, "powered on, advertising as Desk Mac"), CheckState::done,
         "On. Your iPhone sees this Mac as \u201CDesk Mac\u201D.", {}, {}},
        {"unavailable", perm(Perm::granted, "Bluetooth unavailable"), CheckState::problem,
         "This Mac's Bluetooth isn't available right now. Turn Bluetooth off and on in Control Center.", Fix::reconnect,
         "Try again"},
        {"failed", perm(Perm::granted, "advertising failed"), CheckState::done,
         "On. Your iPhone sees this Mac as \u201CVelotrine\u201D.", {}, {}},
        {"registration failed", perm(Perm::granted, "registration failed"), CheckState::problem,
         "This Mac's Bluetooth isn't available right now. Turn Bluetooth off and on in Control Center.", Fix::reconnect,
         "Try again"},
        {"starting", perm(Perm::granted, "starting"), CheckState::waiting, "Starting Bluetooth\u2026", {}, {}},
        {"not asked", perm(Perm::notAsked, "starting"), CheckState::waiting,
         "Velotrine needs Bluetooth to act as the iPhone's keyboard and mouse.", Fix::allowBluetooth, "Allow Bluetooth"},
        {"unknown", perm(Perm::unknown, "advertising"), CheckState::waiting,
         "Velotrine needs Bluetooth to act as the iPhone's keyboard and mouse.", Fix::allowBluetooth, "Allow Bluetooth"},
    });
}

TEST(ChecklistTest, StepTwoOverTheCable) {
    auto camera = [](Perm perm) { return [=](FakeApp&, AppState& state) { state.cameraPerm = perm; }; };
    auto otherEngine = [](FakeApp&, AppState& state) {
        state.engineUp = true;
        state.engineOwner = "Pocket Run";
    };
    auto plugged = [](FakeApp&, AppState& state) { state.usbPlugged = {"iPhone"}; };
    expectItems(2, {
        {"phone", [](FakeApp&, AppState& s) { s.phones = {cablePhone}; }, CheckState::done, "Anna's iPhone, over the cable.", {}, {}},
        {"denied", camera(Perm::denied), CheckState::problem,
         "Screen access is switched off for Velotrine. macOS lists it under Camera.", Fix::cameraPrivacy, "Open Settings"},
        {"not asked", camera(Perm::notAsked), CheckState::waiting,
         "Velotrine needs screen access to see the iPhone. macOS calls it Camera.", Fix::allowCamera, "Allow screen access"},
        {"another engine needs no camera", both(camera(Perm::denied), otherEngine), CheckState::waiting,
         "Plug the iPhone into this Mac with a cable that carries data.", Fix::step(2), "Show me"},
        {"plugged in", both(camera(Perm::granted), plugged), CheckState::problem,
         "Your iPhone is plugged in but isn't sharing its screen yet. Unlock it and tap Trust on the iPhone.", Fix::step(2),
         "Show me"},
        {"unplugged", camera(Perm::granted), CheckState::waiting,
         "Plug the iPhone into this Mac with a cable that carries data.", Fix::step(2), "Show me"},
    });
}

TEST(ChecklistTest, StepTwoOverAirPlay) {
    auto airplay = [](Perm screen, std::optional<bool> receiver, std::optional<std::string> window) {
        return [=](FakeApp&, AppState& state) {
            state.linkChoice = Link::airplay;
            state.screenPerm = screen;
            state.airplayReceiverOn = receiver;
            state.airplayWindow = window;
        };
    };
    const std::string mac = AppInfo::macName();
    expectItems(2, {
        {"window", airplay(Perm::granted, false, "UxPlay"), CheckState::done, "Showing over AirPlay.", {}, {}},
        {"receiver off", airplay(Perm::granted, false, {}), CheckState::problem, "AirPlay Receiver is off on this Mac.",
         Fix::airplaySettings, "Open AirPlay Settings"},
        {"no recording", airplay(Perm::notAsked, {}, "UxPlay"), CheckState::waiting,
         "Velotrine needs Screen Recording to read the mirroring window.", Fix::allowScreenRecording, "Allow Screen Recording"},
        {"receiver unknown", airplay(Perm::granted, {}, {}), CheckState::waiting,
         "On the iPhone: Control Center \u203A Screen Mirroring \u203A " + mac + ".", Fix::step(2), "Show me"},
    });
}

TEST(ChecklistTest, StepsThreeAndFourPairingAndAssistiveTouch) {
    auto ready = [](FakeApp&, AppState& state) {
        state.bluetoothPerm = Perm::granted;
        state.bluetoothState = "advertising as Desk";
    };
    auto hosts = [](FakeApp&, AppState& state) { state.hosts = {"H1", "H2"}; };
    expectItems(3, {
        {"connected", [](FakeApp&, AppState& s) { s.hosts = {"H1"}; }, CheckState::done, "Connected over Bluetooth.", {}, {}},
        {"matching", both(ready, hosts), CheckState::waiting,
         "Connected. Velotrine is matching it to the screen: keep the iPhone unlocked.", Fix::reconnect, "Match again"},
        {"hosts over AirPlay", both(both(ready, hosts), [](FakeApp&, AppState& s) { s.linkChoice = Link::airplay; }),
         CheckState::waiting, "On the iPhone: Settings \u203A Bluetooth \u203A Desk.", Fix::step(3), "Show me"},
        {"not ready", hosts, CheckState::waiting, "Do step 1 first.", {}, {}},
    });
    expectItems(4, {
        {"on", [](FakeApp&, AppState& s) { s.assistiveTouchOn = true; }, CheckState::done, "On.", {}, {}},
        {"can check", [](FakeApp&, AppState& s) { s.phones = {cablePhone}; }, CheckState::waiting,
         "On the iPhone: Settings \u203A Accessibility \u203A Touch \u203A AssistiveTouch. Velotrine can check it for you.",
         Fix::checkPointer, "Check for me"},
        {"no screen", [](FakeApp&, AppState& s) { s.hosts = {"H1"}; }, CheckState::waiting,
         "On the iPhone: Settings \u203A Accessibility \u203A Touch \u203A AssistiveTouch.", Fix::step(4), "Show me"},
    });
}

TEST(ChecklistTest, StepFiveTheAIApps) {
    auto links = [](AIConnect::Link desktop, AIConnect::Link code, AIConnect::Link codex, HelperCheck::State helper) {
        return [=](FakeApp&, AppState& state) {
            state.claudeDesktopLink = desktop;
            state.claudeCodeLink = code;
            state.codexLink = codex;
            state.helper = helper;
        };
    };
    const auto current = AIConnect::Link::current();
    const auto missing = AIConnect::Link::missing();
    const auto old = AIConnect::Link::other("/Volumes/Velotrine/Velotrine.app/Contents/MacOS/velotrine");
    using Helper = HelperCheck::State;
    expectItems(5, {
        {"helper missing", links(current, missing, missing, Helper::Kind::missing), CheckState::problem,
         "Part of Velotrine is missing. Download it again from " + AppInfo::downloadPage() + ".", {}, {}},
        {"not installed", both(links(current, missing, missing, Helper::Kind::ready), [](FakeApp& app, AppState&) { app.inApplications = false; }),
         CheckState::problem, "Move Velotrine to the Applications folder first, so your AI app can find it later.",
         Fix::moveToApplications, "Move to Applications"},
        {"nothing added", links(missing, missing, missing, Helper::Kind::ready), CheckState::waiting,
         "Add Velotrine to Claude Desktop, Claude Code or Codex.", Fix::step(5), "Show me"},
        {"only old copies", links(missing, old, old, Helper::Kind::ready), CheckState::problem,
         "Claude Code and Codex still points to an older copy of Velotrine.", Fix::step(5), "Update"},
        {"waiting for approval", links(current, current, old, Helper::Kind::needsApproval), CheckState::waiting,
         "Added to Claude Desktop and Claude Code. macOS still has to approve one part of Velotrine.", Fix::step(5), "Show me"},
        {"blocked", links(missing, current, missing, Helper::Kind::blocked), CheckState::waiting,
         "Added to Claude Code. macOS still has to approve one part of Velotrine.", Fix::step(5), "Show me"},
        {"added", links(current, old, missing, Helper::Kind::ready), CheckState::done, "Added to Claude Desktop.", {}, {}},
        {"added, helper failed", links(current, current, current, Helper::failed("exit 3")), CheckState::done,
         "Added to Claude Desktop, Claude Code and Codex.", {}, {}},
    });
}

TEST(ChecklistTest, StepSixTheTest) {
    expectItems(6, {
        {"passed", [](FakeApp&, AppState& s) { s.testPassed = true; }, CheckState::done,
         "Passed. Taps, typing and the screen all work.", {}, {}},
        {"ready to test", both(working, [](FakeApp&, AppState& s) { s.testPassed = false; }), CheckState::waiting,
         "Run a quick, harmless test on the iPhone.", Fix::test, "Test it"},
        {"not connected", nothing, CheckState::waiting, "Run a quick test once the iPhone is connected.", {}, {}},
    });
}

TEST(ChecklistTest, AnItemCanShowDoneWhileItsStepIsNot) {
    FakeApp app;
    AppState& state = app.state();
    working(app, state);
    EXPECT_TRUE(state.setupComplete());
    state.helper = HelperCheck::State::failed("exit 3");
    EXPECT_EQ(state.item(5).state, CheckState::done);
    EXPECT_FALSE(state.stepDone(5));
    EXPECT_EQ(state.nextStep(), 5);
    state.engineOwner = "Pocket Run";
    state.bluetoothState = "starting";
    EXPECT_EQ(state.item(1).state, CheckState::done);
    EXPECT_FALSE(state.stepDone(1));
    EXPECT_EQ(state.nextStep(), 1);
    EXPECT_FALSE(state.stepDone(0));
    EXPECT_FALSE(state.stepDone(7));
    app.inApplications = false;
    state.helper = HelperCheck::State::Kind::ready;
    state.engineOwner = "Velotrine";
    state.bluetoothState = "advertising";
    EXPECT_EQ(state.nextStep(), 5);
}

TEST(ChecklistTest, AFreshStateWaitsAtEveryStep) {
    FakeApp app;
    AppState& state = app.state();
    state.engineUp = true;
    state.bluetoothState = "powered on";
    for (auto* perm : {&state.bluetoothPerm, &state.cameraPerm, &state.screenPerm}) *perm = Perm::notAsked;
    const auto items = state.checklist();
    ASSERT_EQ(items.size(), 6u);
    for (const auto& item : items) EXPECT_EQ(item.state, CheckState::waiting) << item.step;
    EXPECT_EQ(items[0].fixLabel, "Allow Bluetooth");
    EXPECT_EQ(items[1].fixLabel, "Allow screen access");
    EXPECT_EQ(items[2].detail, "Do step 1 first.");
    EXPECT_EQ(items[3].fix, Fix::step(4));
    EXPECT_EQ(items[4].detail, "Add Velotrine to Claude Desktop, Claude Code or Codex.");
    EXPECT_EQ(items[5].fix, std::nullopt);
    EXPECT_EQ(state.nextStep(), 1);
    EXPECT_EQ(state.health(), AppState::Health::setup);
    EXPECT_EQ(state.headline(), "Setup isn't finished");
    EXPECT_EQ(state.notice(), std::nullopt);
}

TEST(ChecklistTest, NamesAreListedForASentence) {
    EXPECT_EQ(AppState::list({}), "");
    EXPECT_EQ(AppState::list({"Codex"}), "Codex");
    EXPECT_EQ(AppState::list({"Claude Code", "Codex"}), "Claude Code and Codex");
    EXPECT_EQ(AppState::list({"Claude Desktop", "Claude Code", "Codex"}), "Claude Desktop, Claude Code and Codex");
}

struct NoticeCase {
    const char* what;
    Arrange setup;
    std::optional<Notice> notice;
};

TEST(ChecklistTest, TheNoticeIsTheFirstProblemInOrder) {
    const std::string mac = AppInfo::macName();
    const Notice unplugged{"The iPhone's cable is unplugged", "Plug the iPhone into this Mac to let your AI see it.",
                           Fix::step(2), "Show me"};
    auto noPhone = [](FakeApp&, AppState& s) { s.phones = {}; };
    const NoticeCase cases[] = {
        {"working", working, std::nullopt},
        {"engine failed", both(working, [](FakeApp& app, AppState&) { app.engine.failed = "can't listen on 127.0.0.1:7390: Address in use"; }),
         Notice{"Velotrine couldn't start its phone connection",
                "can't listen on 127.0.0.1:7390: Address in use. Quit Velotrine and open it again."}},
        {"engine down", both(working, [](FakeApp&, AppState& s) { s.engineUp = false; }),
         Notice{"Starting\u2026", "Velotrine's phone connection is starting."}},
        {"bluetooth denied", both(working, [](FakeApp&, AppState& s) { s.bluetoothPerm = Perm::denied; }),
         Notice{"Bluetooth is switched off for Velotrine", "Turn it back on in System Settings \u203A Privacy & Security \u203A Bluetooth.",
                Fix::bluetoothPrivacy, "Open Settings"}},
        {"bluetooth off", both(working, [](FakeApp&, AppState& s) { s.bluetoothState = "powered off"; }),
         Notice{"Bluetooth is off on this Mac", "Turn it on in Control Center. The iPhone reconnects by itself.",
                Fix::bluetoothSettings, "Open Bluetooth Settings"}},
        {"unplugged", both(working, noPhone), unplugged},
        {"plugged, not sharing", both(both(working, noPhone), [](FakeApp&, AppState& s) { s.usbPlugged = {"iPhone"}; }),
         Notice{"The iPhone isn't sharing its screen", "It's plugged in. Unlock it, and tap Trust if it asks.", Fix::step(2), "Show me"}},
        {"cable link with the AirPlay window", both(both(working, noPhone), [](FakeApp&, AppState& s) {
             s.screenPerm = Perm::granted;
             s.airplayWindow = "UxPlay";
         }), std::nullopt},
        {"mirroring off", both(both(working, noPhone), [](FakeApp&, AppState& s) { s.linkChoice = Link::airplay; }),
         Notice{"Screen Mirroring isn't on", "On the iPhone: Control Center \u203A Screen Mirroring \u203A " + mac + ".",
                Fix::step(2), "Show me"}},
        {"screen off", both(working, [](FakeApp&, AppState& s) { s.screenState = PhoneScreen::off; }),
         Notice{"The iPhone's screen is off", "Wake it and unlock it. Auto-Lock \u203A Never keeps it awake while your AI works."}},
        {"locked", both(working, [](FakeApp&, AppState& s) { s.screenState = PhoneScreen::locked; }),
         Notice{"Your iPhone is locked", "Unlock it so your AI can use it. Your AI can't unlock it for you."}},
        {"matching", both(working, [](FakeApp&, AppState& s) {
             s.phones = {Phone{"usb-1", "iPhone", false, {}, {}, {}}};
             s.hosts = {"H1", "H2"};
         }), Notice{"Matching the iPhone to its screen", "Keep it unlocked with AssistiveTouch on.", Fix::reconnect, "Match again"}},
        {"not connected", both(working, [](FakeApp&, AppState& s) {
             s.phones = {Phone{"usb-1", "iPhone", false, {}, {}, {}}};
             s.hosts = {};
         }), Notice{"The iPhone isn't connected over Bluetooth",
                    "Unlock it. If it doesn't reconnect, open Settings \u203A Bluetooth on the iPhone and tap Desk Mac (it may be listed as \u201C" +
                        mac + "\u201D).",
                    Fix::reconnect, "Reconnect"}},
        {"never set up: only the engine's notices", both(both(working, noPhone), [](FakeApp&, AppState& s) {
             s.setupDone = false;
             s.bluetoothPerm = Perm::denied;
         }), std::nullopt},
        {"set up once before", both(both(working, noPhone), [](FakeApp&, AppState& s) {
             s.setupDone = false;
             s.lastHealthyKnown = true;
         }), unplugged},
    };
    for (const auto& test : cases) {
        FakeApp app;
        AppState& state = app.state();
        test.setup(app, state);
        EXPECT_EQ(state.notice(), test.notice) << test.what;
    }
}

TEST(ChecklistTest, HealthAndHeadline) {
    const struct {
        const char* what;
        Arrange setup;
        AppState::Health health;
        std::string headline;
    } cases[] = {
        {"ready", working, AppState::Health::ready, "iPhone ready"},
        {"paused", both(working, [](FakeApp&, AppState& s) { s.paused = true; }), AppState::Health::paused,
         "Paused: your AI can look but not tap"},
        {"a notice", both(working, [](FakeApp&, AppState& s) { s.screenState = PhoneScreen::locked; }),
         AppState::Health::attention, "Your iPhone is locked"},
        {"paused with a failed engine", both(working, [](FakeApp& app, AppState& s) {
             s.paused = true;
             app.engine.failed = "engine disabled (VELOTRINE_NO_ENGINE=1)";
         }), AppState::Health::paused, "Velotrine couldn't start its phone connection"},
        {"engine down before setup", nothing, AppState::Health::attention, "Starting\u2026"},
        {"not set up", [](FakeApp&, AppState& s) { s.engineUp = true; }, AppState::Health::setup, "Setup isn't finished"},
        {"paused before setup", [](FakeApp&, AppState& s) {
             s.engineUp = true;
             s.paused = true;
         }, AppState::Health::paused, "Setup isn't finished"},
    };
    for (const auto& test : cases) {
        FakeApp app;
        AppState& state = app.state();
        test.setup(app, state);
        EXPECT_EQ(state.health(), test.health) << test.what;
        EXPECT_EQ(state.headline(), test.headline) << test.what;
    }
    auto demo = AppState::makeDemo();
    EXPECT_EQ(demo->notice(), std::nullopt) << "a demo's engine is never starting";
}

} // namespace
} // namespace velotrine
