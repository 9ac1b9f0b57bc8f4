// The input driver's report sequences and their durations in virtual time, its refusals, and its queues.
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <limits>
#include <optional>
#include <thread>

#include "engine/HIDPeripheral.h"
#include "engine/Input.h"
#include "platform/sim/SimulatedBluetooth.h"

namespace velotrine {
namespace {

using Report = std::vector<std::uint8_t>;
using Sent = std::pair<ReportID, Report>;

const UUID phoneA = *UUID::parse("11111111-2222-3333-4444-555555555555");
const UUID phoneB = *UUID::parse("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");

Report pointerAt(std::uint8_t buttons, int x, int y) {
    return {buttons, static_cast<std::uint8_t>(x & 0xFF), static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(y & 0xFF),
            static_cast<std::uint8_t>(y >> 8)};
}
Report key(std::uint8_t modifiers, std::uint8_t usage) { return {modifiers, 0, usage, 0, 0, 0, 0, 0}; }
Report mouse(std::uint8_t button, std::int8_t dx = 0, std::int8_t dy = 0) {
    return {button, static_cast<std::uint8_t>(dx), static_cast<std::uint8_t>(dy), 0};
}

class InputTest : public ::testing::Test {
protected:
    SimulatedBluetooth radio;
    HIDPeripheral peripheral{"Pocket Run", radio.factory()};
    ManualClock clock;
    Input input{phoneA, peripheral, clock};

    void SetUp() override {
        peripheral.start();
        settle();
        connect(phoneA);
    }
    void settle() {
        for (int i = 0; i < 20; ++i) peripheral.flush();
    }
    void connect(const UUID& id) {
        radio.host(id).subscribeToInputReports();
        settle();
    }
    // Everything sent to the phone after its zero reports, in order.
    std::vector<Sent> sent(const UUID& id = phoneA) {
        settle();
        std::vector<Sent> out;
        auto received = radio.host(id).received();
        for (std::size_t i = 4; i < received.size(); ++i) out.emplace_back(*received[i].reportID, received[i].value);
        return out;
    }
    double elapsed() const { return clock.elapsed().count(); }
};

TEST_F(InputTest, TapPointsPressesHoldsAndReleases) {
    struct Case {
        double x, y;
        int px, py;
    };
    for (const auto& c : {Case{0, 0, 0, 0}, Case{1, 1, 32767, 32767}, Case{1.5, -0.2, 32767, 0}, Case{0.5, 0.25, 16384, 8192}}) {
        ManualClock own;
        Input tapper(phoneB, peripheral, own);
        connect(phoneB);
        const auto before = sent(phoneB).size();
        tapper.tap(c.x, c.y);
        auto reports = sent(phoneB);
        ASSERT_EQ(reports.size(), before + 3);
        EXPECT_EQ(reports[before], (Sent{ReportID::absolutePointer, pointerAt(0, c.px, c.py)})) << c.x << "," << c.y;
        EXPECT_EQ(reports[before + 1], (Sent{ReportID::relativeMouse, mouse(1)}));
        EXPECT_EQ(reports[before + 2], (Sent{ReportID::relativeMouse, mouse(0)}));
        EXPECT_NEAR(own.elapsed().count(), 0.17, 1e-9);
    }
    input.tap(0.5, 0.5, 0.5);
    EXPECT_NEAR(elapsed(), 0.59, 1e-9);
}

TEST_F(InputTest, SwipeMovesInEqualStepsWithTheButtonHeld) {
    struct Case {
        double duration;
        std::size_t steps;
    };
    for (const auto& c : {Case{0.3, 10}, Case{0.1, 3}, Case{0.03, 2}, Case{0, 2}}) {
        ManualClock own;
        Input swiper(phoneB, peripheral, own);
        connect(phoneB);
        const auto before = sent(phoneB).size();
        swiper.swipe({0, 0}, {1, 0.5}, c.duration);
        auto reports = sent(phoneB);
        ASSERT_EQ(reports.size(), before + c.steps + 3) << c.duration;
        EXPECT_EQ(reports[before], (Sent{ReportID::absolutePointer, pointerAt(0, 0, 0)}));
        EXPECT_EQ(reports[before + 1], (Sent{ReportID::relativeMouse, mouse(1)}));
        for (std::size_t i = 1; i <= c.steps; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(c.steps);
            EXPECT_EQ(reports[before + 1 + i], (Sent{ReportID::absolutePointer, pointerAt(1, static_cast<int>(std::round(t * 32767)),
                                                                                           static_cast<int>(std::round(t * 0.5 * 32767)))}));
        }
        EXPECT_EQ(reports.back(), (Sent{ReportID::relativeMouse, mouse(0)}));
        EXPECT_NEAR(own.elapsed().count(), c.duration + 0.12, 1e-9) << c.duration;
    }
}

TEST_F(InputTest, MoveAndNudge) {
    input.move(0.25, 1);
    EXPECT_EQ(sent(), (std::vector<Sent>{{ReportID::absolutePointer, pointerAt(0, 8192, 32767)}}));
    EXPECT_NEAR(elapsed(), 0.03, 1e-9);

    struct Case {
        int dx, dy;
        bool click;
        std::vector<Report> reports;
        double seconds;
    };
    const Case cases[] = {
        {300, -50, false, {mouse(0, 127, -50), mouse(0, 127, 0), mouse(0, 46, 0)}, 0.09},
        {-254, 0, false, {mouse(0, -127, 0), mouse(0, -127, 0)}, 0.06},
        {0, 0, true, {mouse(1), mouse(0)}, 0.11},
        {0, 0, false, {}, 0},
    };
    for (const auto& c : cases) {
        ManualClock own;
        Input nudger(phoneB, peripheral, own);
        connect(phoneB);
        const auto before = sent(phoneB).size();
        nudger.nudge(c.dx, c.dy, c.click);
        auto reports = sent(phoneB);
        std::vector<Report> values;
        for (std::size_t i = before; i < reports.size(); ++i) values.push_back(reports[i].second);
        EXPECT_EQ(values, c.reports) << c.dx << "," << c.dy;
        EXPECT_NEAR(own.elapsed().count(), c.seconds, 1e-9) << c.dx << "," << c.dy;
    }
}

TEST_F(InputTest, APlacedPointerIsAMoveWithoutItsPause) {
    input.place(0.25, 1);
    EXPECT_EQ(sent(), (std::vector<Sent>{{ReportID::absolutePointer, pointerAt(0, 8192, 32767)}}));
    EXPECT_EQ(elapsed(), 0);
    EXPECT_EQ(input.position(), (PhoneInput::Point{0.25, 1}));
}

TEST_F(InputTest, AnApproachIsATapsOwnPointerReportAndRestSentAheadOfIt) {
    const Sent toPoint{ReportID::absolutePointer, pointerAt(0, 16384, 8192)};
    const Sent toElsewhere{ReportID::absolutePointer, pointerAt(0, 8192, 8192)};
    const Sent press{ReportID::relativeMouse, mouse(1)}, release{ReportID::relativeMouse, mouse(0)};
    const Seconds rest(0.06), step(0.03), hold(0.08);
    struct Case {
        const char* name;
        std::function<void(Input&)> between; // sent after the approach to (0.5, 0.25), before the gesture
        std::function<void(Input&)> gesture;
        std::vector<Sent> reports;
        std::vector<Seconds> sleeps;
    };
    const Case cases[] = {
        {"a tap there presses at once", [](Input&) {}, [](Input& in) { in.tap(0.5, 0.25); }, {toPoint, press, release},
         {rest, hold, step}},
        {"a swipe from there too", [](Input&) {}, [](Input& in) { in.swipe({0.5, 0.25}, {0.5, 0.75}, 0.03); },
         {toPoint, press, {ReportID::absolutePointer, pointerAt(1, 16384, 16384)}, {ReportID::absolutePointer, pointerAt(1, 16384, 24575)},
          release},
         {rest, step, Seconds(0.015), Seconds(0.015), step}},
        {"a tap elsewhere is a plain tap", [](Input&) {}, [](Input& in) { in.tap(0.25, 0.25); },
         {toPoint, toElsewhere, press, release}, {rest, rest, hold, step}},
        {"a report in between puts the pointer on its way again", [](Input& in) { in.key(Input::keyPress("a", {})); },
         [](Input& in) { in.tap(0.5, 0.25); },
         {toPoint, {ReportID::keyboard, key(0, 0x04)}, {ReportID::keyboard, key(0, 0)}, toPoint, press, release},
         {rest, step, step, rest, hold, step}},
        {"the park in between too", [](Input& in) { in.place(1, 1); }, [](Input& in) { in.tap(0.5, 0.25); },
         {toPoint, {ReportID::absolutePointer, pointerAt(0, 32767, 32767)}, toPoint, press, release}, {rest, rest, hold, step}},
    };
    connect(phoneB);
    for (const auto& c : cases) {
        ManualClock own;
        Input driver(phoneB, peripheral, own);
        const auto before = sent(phoneB).size();
        driver.approach(0.5, 0.25);
        c.between(driver);
        c.gesture(driver);
        const auto reports = sent(phoneB);
        EXPECT_EQ(std::vector<Sent>(reports.begin() + static_cast<std::ptrdiff_t>(before), reports.end()), c.reports) << c.name;
        EXPECT_EQ(own.sleeps(), c.sleeps) << c.name;
    }
}

TEST_F(InputTest, TheDriverKnowsWhereItsLastAbsoluteReportPutThePointer) {
    using Point = PhoneInput::Point;
    EXPECT_EQ(input.position(), std::nullopt);
    input.tap(1.5, -0.2);
    EXPECT_EQ(input.position(), (Point{1, 0}));
    input.nudge(0, 0, true); // a click where it is
    EXPECT_EQ(input.position(), (Point{1, 0}));
    input.nudge(-5, 0, false); // the phone decides how far that goes
    EXPECT_EQ(input.position(), std::nullopt);
    input.swipe({0.25, 0.5}, {0.75, 1}, 0.1);
    EXPECT_EQ(input.position(), (Point{0.75, 1}));
}

TEST_F(InputTest, TypingHiSendsTenKeyboardReports) {
    input.type(Input::typed("Hi!"));
    const std::vector<Sent> expected = {
        {ReportID::keyboard, key(0x02, 0)}, {ReportID::keyboard, key(0x02, 0x0B)}, {ReportID::keyboard, key(0x02, 0)},
        {ReportID::keyboard, key(0, 0)},    {ReportID::keyboard, key(0, 0x0C)},    {ReportID::keyboard, key(0, 0)},
        {ReportID::keyboard, key(0x02, 0)}, {ReportID::keyboard, key(0x02, 0x1E)}, {ReportID::keyboard, key(0x02, 0)},
        {ReportID::keyboard, key(0, 0)},
    };
    EXPECT_EQ(sent(), expected);
    EXPECT_NEAR(elapsed(), 0.30, 1e-9);
    input.type(Input::typed(""));
    EXPECT_EQ(sent().size(), expected.size());
}

TEST_F(InputTest, KeysWithModifiers) {
    struct Case {
        std::string name;
        std::vector<std::string> modifiers;
        std::vector<Report> reports;
    };
    const Case cases[] = {
        {"ENTER", {}, {key(0, 0x28), key(0, 0)}},
        {"a", {"CMD"}, {key(0x08, 0), key(0x08, 0x04), key(0x08, 0), key(0, 0)}},
        {"A", {}, {key(0, 0x04), key(0, 0)}},
        {"!", {"shift", "Ctrl"}, {key(0x03, 0), key(0x03, 0x1E), key(0x03, 0), key(0, 0)}},
    };
    for (const auto& c : cases) {
        const auto before = sent().size();
        input.key(Input::keyPress(c.name, c.modifiers));
        auto reports = sent();
        std::vector<Report> values;
        for (std::size_t i = before; i < reports.size(); ++i) values.push_back(reports[i].second);
        EXPECT_EQ(values, c.reports) << c.name;
    }
}

TEST_F(InputTest, ConsumerUsagePressesAndReleases) {
    input.consumer(0x0223);
    EXPECT_EQ(sent(), (std::vector<Sent>{{ReportID::consumer, {0x23, 0x02}}, {ReportID::consumer, {0x00, 0x00}}}));
    EXPECT_NEAR(elapsed(), 0.11, 1e-9);
}

TEST_F(InputTest, RefusalsSendNothingAndTakeNoTime) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::function<void()> action;
        Input::InputError::Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {[&] { input.type(Input::typed("a\rb")); }, Input::InputError::Kind::untypeable, "cannot type \"\\r\" with a US keyboard"},
        {[&] { input.type(Input::typed("ok é")); }, Input::InputError::Kind::untypeable, "cannot type \"é\" with a US keyboard"},
        {[&] { input.type(Input::typed("x\r\n")); }, Input::InputError::Kind::untypeable, "cannot type \"\\r\\n\" with a US keyboard"},
        {[&] { input.key(Input::keyPress("a", {"cmd", "hyper"})); }, Input::InputError::Kind::unknownKey, "unknown key hyper"},
        {[&] { input.key(Input::keyPress("bogus", {"Hyper"})); }, Input::InputError::Kind::unknownKey, "unknown key bogus"},
        {[&] { input.key(Input::keyPress("", {})); }, Input::InputError::Kind::unknownKey, "unknown key "},
        {[&] { input.key(Input::keyPress("é", {})); }, Input::InputError::Kind::unknownKey, "unknown key é"},
        {[&] { input.tap(nan, 0); }, Input::InputError::Kind::invalidValue, "coordinates must be finite numbers"},
        {[&] { input.move(0, inf); }, Input::InputError::Kind::invalidValue, "coordinates must be finite numbers"},
        {[&] { input.swipe({0, 0}, {nan, 1}, 0.3); }, Input::InputError::Kind::invalidValue, "coordinates must be finite numbers"},
        {[&] { input.tap(0, 0, inf); }, Input::InputError::Kind::invalidValue, "hold must be a number of seconds from 0 to 60"},
        {[&] { input.tap(0, 0, -0.1); }, Input::InputError::Kind::invalidValue, "hold must be a number of seconds from 0 to 60"},
        {[&] { input.swipe({0, 0}, {1, 1}, 1e300); }, Input::InputError::Kind::invalidValue, "duration must be a number of seconds from 0 to 60"},
        {[&] { input.swipe({0, 0}, {1, 1}, nan); }, Input::InputError::Kind::invalidValue, "duration must be a number of seconds from 0 to 60"},
        {[&] { input.nudge(std::numeric_limits<int>::min(), 0, false); }, Input::InputError::Kind::invalidValue,
         "dx and dy must be whole numbers from -32767 to 32767"},
        {[&] { input.nudge(0, 40000, true); }, Input::InputError::Kind::invalidValue, "dx and dy must be whole numbers from -32767 to 32767"},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << "no refusal for " << c.text;
        } catch (const Input::InputError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.text;
            EXPECT_EQ(error.text(), c.text);
            EXPECT_STREQ(error.what(), c.text.c_str());
        }
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(elapsed(), 0);
}

TEST_F(InputTest, ReportsToAHostThatIsNotConnectedAreDroppedButTakeTheirTime) {
    ManualClock own;
    Input stranger(*UUID::parse("00000000-0000-0000-0000-0000000000AB"), peripheral, own);
    stranger.tap(0.5, 0.5);
    EXPECT_NEAR(own.elapsed().count(), 0.17, 1e-9);
    EXPECT_TRUE(sent().empty());
}

// Virtual time in which the owner pauses control during one pause of a sequence (counted from 1;
// 0: control is paused before the sequence begins).
class PauseDuring final : public Sleeper {
public:
    explicit PauseDuring(int pause) : paused(pause == 0), pause_(pause) {}
    void sleep(Seconds duration) override {
        clock.sleep(duration);
        if (++pauses_ == pause_) paused = true;
    }
    std::atomic<bool> paused;
    ManualClock clock;

private:
    const int pause_;
    int pauses_ = 0; // on the input queue
};

TEST_F(InputTest, APauseStopsEverySequenceBeforeItsNextReportAndReleasesWhatIsHeld) {
    const Sent keysUp{ReportID::keyboard, key(0, 0)};
    const Sent buttonUp{ReportID::relativeMouse, mouse(0)};
    const Sent homeUp{ReportID::consumer, {0x00, 0x00}};
    struct Case {
        const char* name;
        std::function<void(Input&)> action;
        int pauseDuring;
        std::vector<Sent> releases;
    };
    const std::string longText(300, 'a');
    const Case cases[] = {
        {"tap before the press", [](Input& in) { in.tap(0.5, 0.5); }, 1, {}},
        {"tap while pressed", [](Input& in) { in.tap(0.5, 0.5); }, 2, {buttonUp}},
        {"swipe half way", [](Input& in) { in.swipe({0, 0}, {1, 1}, 0.3); }, 7, {buttonUp}},
        {"move", [](Input& in) { in.move(0.5, 0.5); }, 0, {}},
        {"nudge moving", [](Input& in) { in.nudge(300, 0, true); }, 2, {}},
        {"nudge clicking", [](Input& in) { in.nudge(300, 0, true); }, 4, {buttonUp}},
        {"shift held", [](Input& in) { in.type(Input::typed("Hi!")); }, 1, {keysUp}},
        {"between two keys", [](Input& in) { in.type(Input::typed("hi")); }, 2, {}},
        {"long text on a key", [&](Input& in) { in.type(Input::typed(longText)); }, 101, {keysUp}},
        {"command held after its key", [](Input& in) { in.key(Input::keyPress("a", {"cmd"})); }, 3, {keysUp}},
        {"home pressed", [](Input& in) { in.consumer(0x0223); }, 1, {homeUp}},
        {"paused before it began", [](Input& in) { in.type(Input::typed("hi")); }, 0, {}},
    };
    connect(phoneB);
    for (const auto& c : cases) {
        ManualClock free;
        Input whole(phoneB, peripheral, free);
        auto before = sent(phoneB).size();
        c.action(whole);
        auto reports = sent(phoneB);
        std::vector<Sent> expected(reports.begin() + static_cast<std::ptrdiff_t>(before),
                                   reports.begin() + static_cast<std::ptrdiff_t>(before) + c.pauseDuring);
        expected.insert(expected.end(), c.releases.begin(), c.releases.end());

        PauseDuring owner(c.pauseDuring);
        Input stoppable(phoneB, peripheral, owner);
        before = sent(phoneB).size();
        std::optional<Input::InputError> refusal;
        testing::internal::CaptureStderr();
        {
            StopCondition::Scope pause([&] { return owner.paused.load(); });
            try {
                c.action(stoppable);
            } catch (const Input::InputError& error) {
                refusal = error;
            }
            EXPECT_EQ(pause.stopped(), refusal.has_value()) << c.name;
        }
        testing::internal::GetCapturedStderr();
        reports = sent(phoneB);
        EXPECT_EQ(std::vector<Sent>(reports.begin() + static_cast<std::ptrdiff_t>(before), reports.end()), expected) << c.name;
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->kind(), Input::InputError::Kind::stopped) << c.name;
    }
    input.tap(0.5, 0.5); // a sequence outside any scope plays whole
    EXPECT_EQ(sent().size(), 3u);
}

// Holds the first pause of a gesture until the test lets it go.
class GateSleeper final : public Sleeper {
public:
    void sleep(Seconds) override {
        if (held_.exchange(true)) return;
        entered_.set_value();
        release_.get_future().wait_for(std::chrono::seconds(30));
    }
    void waitUntilHeld() { entered_.get_future().wait(); }
    void release() { release_.set_value(); }

private:
    std::atomic<bool> held_{false};
    std::promise<void> entered_;
    std::promise<void> release_;
};

TEST_F(InputTest, ConcurrencyOneHostPlaysInTurnTwoHostsSideBySide) {
    connect(phoneB);
    GateSleeper gate;
    Input held(phoneB, peripheral, gate);
    std::atomic<bool> heldDone{false};
    std::thread slow([&] {
        held.tap(0.1, 0.1);
        heldDone = true;
    });
    gate.waitUntilHeld();
    input.tap(0.9, 0.9);
    EXPECT_FALSE(heldDone) << "host A waited for host B's gesture";
    gate.release();
    slow.join();

    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i) {
        callers.emplace_back([&] {
            for (int j = 0; j < 5; ++j) input.tap(0.2, 0.3);
        });
    }
    for (auto& caller : callers) caller.join();
    auto reports = sent();
    ASSERT_EQ(reports.size(), 3u * 21);
    for (std::size_t i = 0; i < reports.size(); i += 3) {
        EXPECT_EQ(reports[i].first, ReportID::absolutePointer) << i;
        EXPECT_EQ(reports[i + 1].second, mouse(1)) << i;
        EXPECT_EQ(reports[i + 2].second, mouse(0)) << i;
    }
    EXPECT_NEAR(elapsed(), 21 * 0.17, 1e-9);
}

TEST_F(InputTest, ConcurrencyAnApproachReturnsAtOnceAndNeitherAPauseNorALeftClientHoldsItBack) {
    connect(phoneB);
    GateSleeper gate;
    Input driver(phoneB, peripheral, gate);
    {
        StopCondition::Scope paused([] { return true; });
        WaitingClient::Scope gone([] { return true; });
        driver.approach(0.5, 0.25); // returns while its rest is held
        EXPECT_EQ(driver.position(), (PhoneInput::Point{0.5, 0.25})) << "where the pointer is once it is sent";
        EXPECT_FALSE(paused.stopped());
    }
    gate.waitUntilHeld();
    EXPECT_EQ(sent(phoneB), (std::vector<Sent>{{ReportID::absolutePointer, pointerAt(0, 16384, 8192)}}));
    gate.release();
    driver.tap(0.5, 0.25);
    EXPECT_EQ(sent(phoneB).size(), 3u) << "the tap pressed where the approach took the pointer";
}

TEST_F(InputTest, ConcurrencyAnActionWhoseClientLeftBeforeItsTurnIsDroppedUnplayed) {
    connect(phoneB);
    GateSleeper gate;
    Input held(phoneB, peripheral, gate);
    std::thread first([&] { held.tap(0.1, 0.1); });
    gate.waitUntilHeld();
    std::atomic<bool> left{false};
    std::optional<Input::InputError::Kind> refusal;
    std::thread queued([&] {
        WaitingClient::Scope client([&] { return left.load(); });
        try {
            held.tap(0.9, 0.9);
        } catch (const Input::InputError& error) {
            refusal = error.kind();
        }
    });
    left = true; // while the tap waits for its turn
    testing::internal::CaptureStderr();
    gate.release();
    first.join();
    queued.join();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(refusal, Input::InputError::Kind::clientLeft);
    const auto reports = sent(phoneB);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.size(), 3u) << "only the first tap plays";
    EXPECT_EQ(reports.front().second, pointerAt(0, 3277, 3277));
    EXPECT_NE(logged.find("input: tap for " + phoneB.text() + " dropped: its client left before it began"), std::string::npos)
        << logged;
}

} // namespace
} // namespace velotrine
