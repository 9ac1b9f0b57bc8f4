// The drawn phone pictures rendered offscreen: the phone's frame, where the highlights, switches,
// callouts and marks fall, and how long or empty names are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "UiTest.h"
#include "ui/design/Brand.h"
#include "ui/illustrations/AssistiveTouchIllustration.h"
#include "ui/illustrations/BluetoothIllustration.h"
#include "ui/illustrations/DemoSettingsScreen.h"
#include "ui/illustrations/MirroringIllustration.h"
#include "ui/illustrations/TrustIllustration.h"

namespace velotrine {
namespace {

using testing::near;
using testing::overWhite;
using testing::pixel;

const QColor screenGrey = QColor::fromRgbF(0.95f, 0.95f, 0.97f);
const QColor systemBlue = QColor::fromRgbF(0, 0.48f, 1);
const QColor switchGreen = QColor::fromRgbF(0.2f, 0.78f, 0.35f);

class IllustrationsTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureApplication(); }
};

struct Span {
    double first;
    double last;
};

// The first and last y of column `x` (from `from` to `to`) whose colour matches.
std::optional<Span> spanDown(const QImage& image, double x, double from, double to, const std::function<bool(QColor)>& matches) {
    std::optional<Span> span;
    for (double y = from; y < to; y += 0.5) {
        if (!matches(pixel(image, {x, y}))) continue;
        if (!span) span = Span{y, y};
        span->last = y;
    }
    return span;
}

bool darkIn(const QImage& image, const QRectF& box) {
    for (double y = box.top(); y < box.bottom(); y += 0.5)
        for (double x = box.left(); x < box.right(); x += 0.5)
            if (pixel(image, {x, y}).lightness() < 90) return true;
    return false;
}

TEST_F(IllustrationsTest, ThePhoneFramesMeasuresFollowItsWidthAndTheShadowsDoNot) {
    struct Case {
        double width;
        QSizeF size;
        QRectF screen;
        double radius;
        QRectF content;
    } cases[] = {
        {196, {196, 407.68}, {5.88, 5.88, 184.24, 395.92}, 28.42, {13.72, 29.4, 168.56, 378.28}},
        {100, {100, 208}, {3, 3, 94, 202}, 14.5, {7, 15, 86, 193}},
    };
    for (const auto& c : cases) {
        PhoneFrame frame{c.width};
        auto same = [](const QRectF& a, const QRectF& b) {
            return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6 && std::abs(a.width() - b.width()) < 1e-6 &&
                   std::abs(a.height() - b.height()) < 1e-6;
        };
        EXPECT_NEAR(frame.size().width(), c.size.width(), 1e-9);
        EXPECT_NEAR(frame.size().height(), c.size.height(), 1e-9);
        EXPECT_TRUE(same(frame.screenRect(), c.screen)) << c.width;
        EXPECT_NEAR(frame.screenRadius(), c.radius, 1e-9);
        EXPECT_TRUE(same(frame.contentRect(), c.content)) << c.width;
    }
    EXPECT_EQ(PhoneFrame::shadowOverhang(), QMarginsF(18, 10, 18, 26));
}

TEST_F(IllustrationsTest, EveryPictureIsThePhoneAtItsDesignSizeOrTheScaleItIsGiven) {
    BluetoothIllustration bluetooth;
    MirroringIllustration mirroring(QStringLiteral("Studio"));
    AssistiveTouchIllustration assistiveTouch;
    TrustIllustration trust;
    for (PhoneIllustration* picture : std::initializer_list<PhoneIllustration*>{&bluetooth, &mirroring, &assistiveTouch, &trust}) {
        SCOPED_TRACE(picture->metaObject()->className());
        EXPECT_EQ(picture->size(), QSize(196, 408)); // 196 x 407.68
        QImage image = testing::render(*picture);
        EXPECT_TRUE(near(pixel(image, {3, 200}), Brand::ink)) << "bezel";
        EXPECT_TRUE(near(pixel(image, {98, 20}), Brand::ink)) << "island";
        EXPECT_TRUE(near(pixel(image, {40, 20}), screenGrey)) << "screen beside the island";
        EXPECT_TRUE(near(pixel(image, {1, 1}), Qt::white)) << "outside the round corner";
        picture->setScale(0.82);
        EXPECT_EQ(picture->size(), QSize(161, 335));
        QImage scaled = testing::render(*picture);
        EXPECT_TRUE(near(pixel(scaled, {98 * 0.82, 20 * 0.82}), Brand::ink)) << "island at the scale";
        EXPECT_TRUE(near(pixel(scaled, {40 * 0.82, 20 * 0.82}), screenGrey));
    }
}

// The highlighted row's bar on its left edge, down the content's left margin.
std::optional<Span> highlightBar(const QImage& image) {
    return spanDown(image, 15, 29, 400, [](QColor colour) { return near(colour, Brand::blue, 10); });
}

TEST_F(IllustrationsTest, BluetoothListsTheNameHighlightedJustAboveTheCallout) {
    BluetoothIllustration picture;
    QImage image = testing::render(picture);
    auto bar = highlightBar(image);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(near(pixel(image, {150, (bar->first + bar->last) / 2}), overWhite(Brand::blue, 0.12), 4)) << "tinted row";
    // The callout's lower right corner is 170 points from the left and 239.68 from the top, under the row.
    auto callout = spanDown(image, 150, 29, 400, [](QColor colour) { return near(colour, Brand::ultramarine); });
    ASSERT_TRUE(callout);
    EXPECT_NEAR(callout->last, 239.5, 1);
    EXPECT_GT(callout->first, bar->last);
    EXPECT_LT(callout->first - bar->last, 20);
    EXPECT_FALSE(near(pixel(image, {150, 241}), Brand::ultramarine));
    EXPECT_FALSE(near(pixel(image, {172, 230}), Brand::ultramarine));
    // The Bluetooth switch is on.
    EXPECT_TRUE(spanDown(image, 165, 29, 120, [](QColor colour) { return near(colour, switchGreen, 4); }));
}

TEST_F(IllustrationsTest, BluetoothNameIsDrawnAsGivenWrapsWhenLongAndChangesInPlace) {
    BluetoothIllustration picture{QString()};
    auto empty = highlightBar(testing::render(picture));
    ASSERT_TRUE(empty) << "an empty name still draws the highlighted row";
    QImage image = testing::render(picture);
    EXPECT_FALSE(darkIn(image, QRectF(20, empty->first + 2, 140, empty->last - empty->first - 4))) << "no title";

    picture.setName(QStringLiteral("Velotrine"));
    image = testing::render(picture);
    auto named = highlightBar(image);
    ASSERT_TRUE(named);
    EXPECT_TRUE(darkIn(image, QRectF(20, named->first + 2, 140, named->last - named->first - 4))) << "the name";

    picture.setName(QStringLiteral("Velotrine on the kitchen computer by the window"));
    image = testing::render(picture);
    auto wrapped = highlightBar(image);
    ASSERT_TRUE(wrapped);
    EXPECT_GT(wrapped->last - wrapped->first, (named->last - named->first) * 1.5) << "the row grows";
    EXPECT_TRUE(near(pixel(image, {150, 237}), Brand::ultramarine)) << "the callout stays";
}

TEST_F(IllustrationsTest, AssistiveTouchShowsTheSwitchOnTheFloatingButtonAndThePointer) {
    AssistiveTouchIllustration picture;
    QImage image = testing::render(picture);
    auto bar = highlightBar(image);
    ASSERT_TRUE(bar) << "the AssistiveTouch row is highlighted";
    EXPECT_TRUE(spanDown(image, 165, bar->first, bar->last, [](QColor colour) { return near(colour, switchGreen, 4); })) << "on";
    // The button's centre at (162, 133.84): the brightest ring inside a dark square.
    EXPECT_GT(pixel(image, {162, 133.84}).lightness(), 220);
    EXPECT_LT(pixel(image, {162 - 17, 133.84}).lightness(), 90);
    EXPECT_LT(pixel(image, {162, 133.84 - 17}).lightness(), 90);
    EXPECT_GT(pixel(image, {162 - 21, 133.84}).lightness(), 150) << "outside the 40-point square";
    // The pointer at (128, 223.84): a grey disc in a white ring.
    QColor pointer = pixel(image, {128, 223.84});
    EXPECT_LT(pointer.lightness(), 215);
    EXPECT_GT(pointer.lightness(), 120);
    EXPECT_GT(pixel(image, {128 + 9, 223.84}).lightness(), 225) << "the ring";
}

TEST_F(IllustrationsTest, MirroringShowsTheTilesAndTicksTheComputerWhateverTheLengthOfItsName) {
    MirroringIllustration picture(QStringLiteral("Studio"));
    QImage image = testing::render(picture);
    // Three 34-point tiles 8 apart, centred, from 45.4 down: off, on, on.
    const double middle = 45.4 + 17;
    EXPECT_TRUE(near(pixel(image, {56 - 14, middle}), Qt::white));
    EXPECT_TRUE(near(pixel(image, {98 - 14, middle}), systemBlue));
    EXPECT_TRUE(near(pixel(image, {140 - 14, middle}), systemBlue));
    EXPECT_TRUE(near(pixel(image, {36, middle}), screenGrey)) << "left of the tiles";

    // The checkmark, in the app's highlight blue, at the selected row's right end.
    auto check = [](const QImage& drawn) {
        for (double x = 160; x < 182; x += 0.5)
            if (spanDown(drawn, x, 90, 200, [](QColor colour) { return colour.blue() - colour.red() > 100 && colour.green() < 160; })) return true;
        return false;
    };
    EXPECT_TRUE(check(image));
    picture.setMacName(QStringLiteral("The very long name of the computer in the study upstairs"));
    QImage longName = testing::render(picture);
    EXPECT_TRUE(check(longName));
    auto tinted = spanDown(longName, 30, 90, 250, [](QColor colour) { return near(colour, overWhite(Brand::blue, 0.12), 4); });
    ASSERT_TRUE(tinted);
    EXPECT_LT(tinted->last - tinted->first, 30) << "one line";
    EXPECT_FALSE(darkIn(longName, QRectF(162, tinted->first, 8, tinted->last - tinted->first))) << "the name stops before the mark";
}

TEST_F(IllustrationsTest, TrustShowsTheAlertWithTrustTinted) {
    TrustIllustration picture;
    QImage image = testing::render(picture);
    // The alert's white card starts 70 points and one default space below the content's top.
    auto card = spanDown(image, 30, 29.4, 400, [](QColor colour) { return near(colour, Qt::white, 2); });
    ASSERT_TRUE(card);
    EXPECT_NEAR(card->first, 107.4, 1.5);
    auto trust = spanDown(image, 30, card->first, card->last, [](QColor colour) { return near(colour, overWhite(Brand::blue, 0.12), 4); });
    ASSERT_TRUE(trust) << "the Trust button's tint";
    EXPECT_NEAR(card->last - trust->last, 12, 1.5) << "the alert's margin below the buttons";
    EXPECT_FALSE(spanDown(image, 160, card->first, card->last, [](QColor colour) { return near(colour, overWhite(Brand::blue, 0.12), 4); }))
        << "Don't Trust has no background";
    EXPECT_TRUE(darkIn(image, QRectF(60, card->first + 10, 80, 12))) << "the title";
}

TEST_F(IllustrationsTest, TheShadowAndTheCableDrawOutsideThePhoneWithoutTakingRoom) {
    QWidget page;
    page.setFixedSize(300, 520);
    auto* picture = new TrustIllustration(&page);
    picture->move(50, 20);
    page.show();
    EXPECT_EQ(picture->size(), QSize(196, 408));
    QImage image = testing::render(page);
    const QPointF phone(50, 20);
    // The plug's top edge 2 points above the phone's bottom edge, the lead down to 52 below it.
    EXPECT_TRUE(near(pixel(image, phone + QPointF(98, 407.68 + 6)), QColor(191, 191, 191), 3)) << "plug";
    EXPECT_TRUE(near(pixel(image, phone + QPointF(98, 407.68 + 45)), QColor(209, 209, 209), 3)) << "lead";
    EXPECT_TRUE(near(pixel(image, phone + QPointF(98, 407.68 + 55)), Qt::white, 1)) << "below the lead";
    // The soft shadow, stronger below the phone than above it.
    const int right = pixel(image, phone + QPointF(196 + 2, 200)).lightness();
    EXPECT_LT(right, 254);
    EXPECT_GT(right, 225);
    EXPECT_LT(pixel(image, phone + QPointF(40, 407.68 + 4)).lightness(), pixel(image, phone + QPointF(40, -4)).lightness());
    EXPECT_TRUE(near(pixel(image, phone + QPointF(-30, 200)), Qt::white, 1)) << "the shadow fades out";
    delete picture;
    EXPECT_TRUE(near(pixel(testing::render(page), phone + QPointF(98, 407.68 + 45)), Qt::white, 1)) << "gone with the picture";
}

TEST_F(IllustrationsTest, TheSettingsScreenIsTheSameFullSizePictureEveryTime) {
    DemoSettingsScreen screen;
    EXPECT_EQ(screen.size(), QSize(402, 874));
    QImage first = DemoSettingsScreen::image();
    EXPECT_EQ(first.size(), QSize(402, 874));
    EXPECT_EQ(first, DemoSettingsScreen::image());
    EXPECT_EQ(testing::render(screen).convertToFormat(first.format()), first);
    EXPECT_TRUE(near(pixel(first, {5, 5}), screenGrey));
    EXPECT_TRUE(darkIn(first, QRectF(28, 80, 60, 20))) << "the title";
    // Two white cards of five 48-point rows, 16 apart; the icons' colours down the rows' left.
    auto cards = spanDown(first, 200, 100, 874, [](QColor colour) { return near(colour, Qt::white, 2); });
    ASSERT_TRUE(cards);
    EXPECT_NEAR(cards->last - cards->first, 240 + 16 + 240, 1.5);
    const double top = cards->first;
    const QColor icons[] = {{255, 149, 0}, {0, 122, 255}, {0, 122, 255}, {52, 199, 89}, {52, 199, 89}};
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(near(pixel(first, {32, top + 48 * row + 24}), icons[row], 3)) << "row " << row;
    EXPECT_TRUE(near(pixel(first, {200, top + 248}), screenGrey)) << "between the cards";
    QImage doubled = DemoSettingsScreen::image(QSize(804, 1748));
    EXPECT_TRUE(near(doubled.pixelColor(64, static_cast<int>(2 * (top + 24))), icons[0], 3));
}

} // namespace
} // namespace velotrine
