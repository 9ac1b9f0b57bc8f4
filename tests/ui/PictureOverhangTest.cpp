// The drawn phones' shadows, the cable below the phone on the cable page and the shadow of the
// try-it picture, as the setup window draws them for the renderer's states: they reach past the
// frames and the page that hold the pictures and fade out softly; only the window's own edges
// (here the bottom bar's top) cut them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "UiTest.h"
#include "selfcheck/DemoPhonePicture.h"
#include "selfcheck/Shots.h"
#include "ui/setup/BottomBar.h"
#include "ui/setup/SetupView.h"
#include "ui/design/WidgetPicture.h"
#include "ui/illustrations/PhoneIllustration.h"
#include "ui/pages/IllustrationFrame.h"
#include "ui/pages/PhonePicture.h"

namespace velotrine {
namespace {

constexpr double scale = 2; // as the renderer draws the window
constexpr double step = 1 / scale;

std::unique_ptr<AppState> shotState(const char* name) {
    const DemoPhonePicture phone{std::make_shared<const Image>(Image::blank(1206, 2622)), "USB cable. It can read: "};
    for (const Shot& shot : Shots::all(phone)) {
        if (shot.name != name) continue;
        auto state = shot.make();
        state->step = shot.step;
        return state;
    }
    ADD_FAILURE() << "no shot " << name;
    return nullptr;
}

// The setup window drawn for `state`, and where its widgets lie.
struct DrawnWindow {
    explicit DrawnWindow(AppState& state) : view(state) { image = WidgetPicture::draw(view, SetupView::contentSize, scale); }
    QRectF at(const QWidget& child) const { return QRectF(QPointF(child.mapTo(&view, QPoint(0, 0))), QSizeF(child.size())); }
    // How dark the picture is at `point` (0 for white).
    int darkness(QPointF point) const { return 255 - testing::pixel(image, point).lightness(); }
    // From `from` towards `to` in half points, up to the bottom bar.
    std::vector<int> darknessAlong(QPointF from, QPointF to) const {
        std::vector<int> seen;
        const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        const double barTop = at(const_cast<SetupView&>(view).bottomBar()).top();
        for (double t = 0; t <= length; t += step) {
            const QPointF point = from + (to - from) * (t / length);
            if (point.y() >= barTop - 1) break;
            seen.push_back(darkness(point));
        }
        return seen;
    }
    SetupView view;
    QImage image;
};

// The largest change between neighbouring samples: a shadow cut off by a widget jumps to white.
int largestStep(const std::vector<int>& samples) {
    int largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

constexpr int softStep = 3;

TEST(PictureOverhangTest, ThePhonesShadowFadesOutBelowItsFrame) {
    testing::ensureApplication();
    for (const char* name : {"02-screen-cable", "03-pair", "04-assistivetouch"}) {
        SCOPED_TRACE(name);
        auto state = shotState(name);
        DrawnWindow window(*state);
        const auto* picture = window.view.findChild<PhoneIllustration*>();
        ASSERT_TRUE(picture);
        const QRectF phone = window.at(*picture);
        const QRectF frame = window.at(*picture->parentWidget());
        ASSERT_LT(phone.bottom(), frame.bottom());
        // Down from the phone's bottom a quarter in, clear of the cable.
        const double x = phone.left() + phone.width() / 4;
        const auto fade = window.darknessAlong({x, phone.bottom() + 1}, {x, phone.bottom() + 30});
        ASSERT_GT(fade.size(), static_cast<std::size_t>((frame.bottom() - phone.bottom()) / step) + 4);
        EXPECT_GT(fade.front(), softStep) << "a shadow under the phone";
        EXPECT_LE(largestStep(fade), softStep);
        EXPECT_GT(window.darkness({x, frame.bottom() + 1.5}), 0) << "the shadow goes on past the frame";
    }
}

TEST(PictureOverhangTest, TheCableHangsBelowThePhoneDownToTheWindowsEdge) {
    testing::ensureApplication();
    auto state = shotState("02-screen-cable");
    DrawnWindow window(*state);
    const auto* picture = window.view.findChild<PhoneIllustration*>();
    ASSERT_TRUE(picture);
    const QRectF phone = window.at(*picture);
    const QRectF frame = window.at(*picture->parentWidget());
    const double barTop = window.at(window.view.bottomBar()).top();
    ASSERT_GT(barTop, frame.bottom() + 3) << "room below the frame to see the cable in";
    // The plug and then the lead, light grey, down the middle from the phone to the bar.
    const QColor lead = QColor::fromRgbF(0.82f, 0.82f, 0.82f);
    const QColor plug = QColor::fromRgbF(0.75f, 0.75f, 0.75f);
    std::optional<double> gap;
    bool leadBelowFrame = false;
    for (double y = phone.bottom() + 1; y < barTop - 1 && !gap; y += step) {
        const QColor seen = testing::pixel(window.image, {phone.center().x(), y});
        if (!testing::near(seen, lead, 4) && !testing::near(seen, plug, 4)) gap = y;
        leadBelowFrame = leadBelowFrame || (y > frame.bottom() && testing::near(seen, lead, 4));
    }
    EXPECT_FALSE(gap) << "the cable stops at " << gap.value_or(0) << "; the frame ends at " << frame.bottom();
    EXPECT_TRUE(leadBelowFrame);
}

TEST(PictureOverhangTest, TheTryItPicturesShadowFadesOutPastThePage) {
    testing::ensureApplication();
    auto state = shotState("06-try-it-locked");
    DrawnWindow window(*state);
    const auto* picture = window.view.findChild<PhonePicture*>();
    ASSERT_TRUE(picture && picture->isVisibleTo(&window.view));
    const QRectF shown = window.at(*picture);
    const QRectF page = window.at(*picture->parentWidget());
    ASSERT_GE(shown.right(), page.right() - 1) << "the picture lies at the page's trailing edge";
    const double y = shown.center().y();
    const auto beside = window.darknessAlong({shown.right() + 1, y}, {shown.right() + 24, y});
    EXPECT_GT(beside.front(), 0);
    EXPECT_LE(largestStep(beside), softStep);
    EXPECT_GT(window.darkness({page.right() + 2, y}), 0) << "the shadow goes on past the page";
    const double x = shown.left() + shown.width() / 4;
    const auto below = window.darknessAlong({x, shown.bottom() + 1}, {x, shown.bottom() + 24});
    EXPECT_GT(below.front(), softStep);
    EXPECT_LE(largestStep(below), softStep);
}

} // namespace
} // namespace velotrine
