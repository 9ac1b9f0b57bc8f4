// The app's switch and the other-engine notice, drawn and clicked.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "UiTest.h"
#include "app/AppState.h"
#include "ui/design/Brand.h"
#include "ui/components/OtherEngineNotice.h"
#include "ui/components/StyledButton.h"
#include "ui/components/Switch.h"
#include "ui/components/TextLabel.h"

namespace velotrine {
namespace {

using testing::near;
using testing::overWhite;
using testing::pixel;

class SwitchAndNoticeTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureApplication(); }
};

TEST_F(SwitchAndNoticeTest, TheSwitchShowsItsValueAndOnlyAsksToToggle) {
    struct Case {
        bool on;
        bool enabled;
        QColor track; // as it shows over white
        int toggles;  // per click
    } cases[] = {
        {true, true, Brand::ultramarine, 1},
        {false, true, Brand::line, 1},
        {true, false, overWhite(Brand::ultramarine, 0.4), 0},
    };
    for (const auto& c : cases) {
        int toggles = 0;
        Switch control(c.on, [&] { ++toggles; });
        control.setEnabled(c.enabled);
        QImage image = testing::render(control);
        EXPECT_EQ(control.size(), QSize(38, 22));
        // The knob's centre at its end, the track at the other end.
        QPointF trailing(2 + 16 + 9, 11), leading(2 + 9, 11);
        QPointF knob = c.on ? trailing : leading, free = c.on ? leading : trailing;
        EXPECT_TRUE(near(pixel(image, knob), Brand::white, 1)) << c.on << c.enabled << testing::name(pixel(image, knob));
        EXPECT_TRUE(near(pixel(image, free), c.track, 3)) << c.on << c.enabled << testing::name(pixel(image, free));
        // The knob's shadow lies below it.
        QColor shadow = pixel(image, knob + QPointF(0, 9.5));
        EXPECT_LT(shadow.lightness(), pixel(image, knob + QPointF(0, -9.5)).lightness()) << c.on << c.enabled;

        control.show();
        QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(19, 11));
        EXPECT_EQ(toggles, c.toggles);
        EXPECT_EQ(control.on(), c.on) << "only the caller changes the value";
        EXPECT_EQ(control.knobPosition(), c.on ? 1.0 : 0.0);
    }
}

TEST_F(SwitchAndNoticeTest, TheKnobSlidesToTheNewValue) {
    Switch control(false, [] {});
    control.setOn(true);
    EXPECT_LT(control.knobPosition(), 1.0);
    QTest::qWait(Switch::slideMilliseconds + 100);
    EXPECT_EQ(control.knobPosition(), 1.0);
    EXPECT_EQ(Switch::knobFrame(1).right(), Switch::trackWidth - Switch::knobMargin);
    EXPECT_EQ(Switch::knobFrame(0).left(), Switch::knobMargin);
}

TEST_F(SwitchAndNoticeTest, TheNoticeNamesTheOtherEngineAndSwitchesToThisCopy) {
    struct Case {
        std::vector<std::string> quit;
        const char* note;
        std::vector<double> relaunches;
    } cases[] = {
        {{"Velotrine", "Velotrine Mirror"}, "Quit Velotrine, Velotrine Mirror. Reopening Velotrine\u2026", {1.5}},
        {{}, "Nothing to quit.", {}},
    };
    for (const auto& c : cases) {
        auto state = AppState::makeDemo();
        state->engineUp = true;
        state->engineOwner = "Velotrine Mirror";
        std::vector<double> relaunches;
        OtherEngineNotice notice(*state, {[&] { return c.quit; }, [&](double seconds) { relaunches.push_back(seconds); }});
        QImage image = testing::render(notice, QSize(520, notice.heightForWidth(520)));
        const std::string name = state->otherEngineName();
        EXPECT_EQ(notice.messageLabel().text().toStdString(),
                  name + " is already running the iPhone connection on this Mac, so this copy is using it. Switch to this copy "
                         "to get its fixes.");
        EXPECT_EQ(name.substr(0, 3), "\u201C"); // the name the state gives, its quotes included
        EXPECT_FALSE(notice.shownNote());
        QColor background = pixel(image, {4, notice.background().height() / 2});
        EXPECT_TRUE(near(background, overWhite(Brand::ultramarine, 0.06), 2)) << testing::name(background);
        EXPECT_EQ(notice.look().symbol, "info.circle");

        notice.show();
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(&notice.switchButton(), Qt::LeftButton);
            ASSERT_TRUE(notice.shownNote());
            EXPECT_EQ(notice.shownNote()->toStdString(), c.note);
        }
        std::vector<double> expected;
        for (double seconds : c.relaunches) expected.insert(expected.end(), {seconds, seconds});
        EXPECT_EQ(relaunches, expected);
    }
}

} // namespace
} // namespace velotrine
