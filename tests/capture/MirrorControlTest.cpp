// Driving the iPhone Mirroring window with the recording input device, in virtual time.
#include <gtest/gtest.h>

#include "capture/MirrorControl.h"
#include "platform/sim/FakeWorkspace.h"
#include "platform/sim/SimEventPoster.h"
#include "platform/sim/SimWindowList.h"

namespace velotrine {
namespace {

using Type = MouseEvent::Type;

class MirrorControlTest : public ::testing::Test {
protected:
    std::vector<MouseEvent> mouse() const {
        std::vector<MouseEvent> events;
        for (const auto& event : poster.events()) {
            if (auto* m = std::get_if<MouseEvent>(&event)) events.push_back(*m);
        }
        return events;
    }
    std::vector<KeyEvent> keys() const {
        std::vector<KeyEvent> events;
        for (const auto& event : poster.events()) {
            if (auto* k = std::get_if<KeyEvent>(&event)) events.push_back(*k);
        }
        return events;
    }
    std::vector<double> pausesInMicroseconds() const {
        std::vector<double> pauses;
        for (Seconds pause : clock.sleeps()) pauses.push_back(std::round(pause.count() * 1e6));
        return pauses;
    }

    SimWindowList list;
    SimEventPoster poster;
    ManualClock clock;
    FakeWorkspace workspace;
    MirrorControl control{list, poster, workspace, clock};
};

TEST_F(MirrorControlTest, FindsTheLargestMirroringWindowInLayerZero) {
    EXPECT_FALSE(control.findWindow());
    list.add(WindowEntry{1, WindowBounds{0, 0, 900, 900}, 1, "iPhone Mirroring", "", 3, true});
    EXPECT_FALSE(control.findWindow());
    list.add(WindowEntry{2, WindowBounds{10, 20, 300, 600}, 1, "iPhone Mirroring", "", 0, true});
    list.add(WindowEntry{3, WindowBounds{50, 60, 600, 300}, 1, "iPhone Mirroring", "", 0, true});
    list.add(WindowEntry{4, WindowBounds{0, 0, 2000, 2000}, 1, "iPhone Mirroring", "", 0, false});
    EXPECT_EQ(control.findWindow(), (Json{{"id", 3}, {"x", 50.0}, {"y", 60.0}, {"w", 600.0}, {"h", 300.0}}));
}

TEST_F(MirrorControlTest, ClicksAndLongPresses) {
    control.click(10, 20, false);
    control.click(30, 40, true);
    EXPECT_EQ(mouse(), (std::vector<MouseEvent>{{Type::moved, 10, 20}, {Type::leftDown, 10, 20}, {Type::leftUp, 10, 20},
                                                {Type::moved, 30, 40}, {Type::leftDown, 30, 40}, {Type::leftUp, 30, 40}}));
    EXPECT_EQ(pausesInMicroseconds(), (std::vector<double>{30'000, 60'000, 30'000, 900'000}));
}

TEST_F(MirrorControlTest, DragsInAStraightLineOfTimedSteps) {
    struct Case {
        double ms;
        std::size_t steps;
        double pause;
    };
    for (const Case& c : {Case{100, 8, 12'500}, Case{1000, 62, 16'129}, Case{300, 18, 16'666}}) {
        SimEventPoster recorder;
        ManualClock time;
        MirrorControl(list, recorder, workspace, time).drag(0, 0, 100, 50, c.ms);
        auto events = recorder.events();
        ASSERT_EQ(events.size(), c.steps + 2);
        EXPECT_EQ(std::get<MouseEvent>(events.front()), (MouseEvent{Type::leftDown, 0, 0}));
        EXPECT_EQ(std::get<MouseEvent>(events[c.steps]), (MouseEvent{Type::leftDragged, 100, 50}));
        EXPECT_EQ(std::get<MouseEvent>(events.back()), (MouseEvent{Type::leftUp, 100, 50}));
        ASSERT_EQ(time.sleeps().size(), c.steps);
        EXPECT_NEAR(time.sleeps()[0].count() * 1e6, c.pause, 1e-6);
    }
}

TEST_F(MirrorControlTest, TypesEachCharacterAsItsUnits) {
    control.typeText("a\n\xF0\x9F\x98\x80" "e\xCC\x81");
    std::vector<KeyEvent> typed = keys();
    ASSERT_EQ(typed.size(), 8u);
    EXPECT_EQ(typed[0], (KeyEvent{true, 0, 0, u"a"}));
    EXPECT_EQ(typed[1], (KeyEvent{false, 0, 0, u"a"}));
    EXPECT_EQ(typed[2].text, u"\n");
    EXPECT_EQ(typed[4].text, u"\U0001F600");
    EXPECT_EQ(typed[4].text.size(), 2u);
    EXPECT_EQ(typed[6].text, u"e\u0301");
    EXPECT_EQ(pausesInMicroseconds(), (std::vector<double>(4, 12'000)));
}

TEST_F(MirrorControlTest, PressesKeyCombinations) {
    struct Case {
        const char* combo;
        std::optional<std::uint16_t> key;
        std::uint64_t flags;
    };
    const Case cases[] = {
        {"CMD+Shift+Left", 123, KeyFlags::command | KeyFlags::shift},
        {"x+a", 0, 0},
        {"option++ctrl+return", 36, KeyFlags::option | KeyFlags::control},
        {"a+x", std::nullopt, 0},
        {"cmd+shift", std::nullopt, 0},
        {"cmd+x", std::nullopt, 0},
        {"+", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SimEventPoster recorder;
        auto error = MirrorControl(list, recorder, workspace, clock).key(c.combo);
        if (!c.key) {
            EXPECT_EQ(error, std::string("unknown key ") + c.combo);
            EXPECT_TRUE(recorder.events().empty());
            continue;
        }
        EXPECT_FALSE(error) << c.combo;
        auto events = recorder.events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(std::get<KeyEvent>(events[0]), (KeyEvent{true, *c.key, c.flags, {}}));
        EXPECT_EQ(std::get<KeyEvent>(events[1]), (KeyEvent{false, *c.key, c.flags, {}}));
    }
}

TEST_F(MirrorControlTest, ActivateSaysWhenTheAppCannotComeForward) {
    EXPECT_FALSE(control.activate());
    EXPECT_EQ(workspace.opened(), std::vector<std::string>{"/System/Applications/iPhone Mirroring.app"});
    workspace.setOpenError("no such application");
    EXPECT_EQ(control.activate(), "cannot open /System/Applications/iPhone Mirroring.app: no such application");
    list.addWindow(8, "iPhone Mirroring", "", 300, 600);
    EXPECT_FALSE(control.activate());
    EXPECT_EQ(list.activated(), std::vector<std::uint32_t>{8});
    list.setActivatable(false);
    EXPECT_EQ(control.activate(), "cannot bring iPhone Mirroring to the front");
    EXPECT_EQ(pausesInMicroseconds(), (std::vector<double>(4, 400'000)));
}

TEST_F(MirrorControlTest, ReportsPermissions) {
    poster.setTrusted(false);
    list.setAllowed(true);
    Json report = control.trusted();
    EXPECT_EQ(report["accessibility"], false);
    EXPECT_EQ(report["screen"], true);
    EXPECT_TRUE(report["camera"].is_boolean());
}

} // namespace
} // namespace velotrine
