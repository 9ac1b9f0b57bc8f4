// The menu-bar icon for each health: where the glyph lies, how strong it is, the badges and the
// band cleared around them, sampled at the drawing's points (y counted from the top here).
#include <gtest/gtest.h>

#include <set>

#include <QPixmap>

#include "UiTest.h"
#include "ui/Brand.h"
#include "ui/MenuBarImage.h"

namespace velotrine {
namespace {

using Health = AppState::Health;

constexpr int scale = 3; // pixels per point: the drawing is made at the size asked for

QImage drawn(Health health, const QImage& glyph, QColor colour) {
    const int pixels = static_cast<int>(MenuBarImage::side) * scale;
    return MenuBarImage::make(health, glyph, colour).pixmap(QSize(pixels, pixels)).toImage();
}

// An opaque square as the glyph, so that every part of the drawing shows in the result.
QImage solidGlyph() {
    QImage glyph(18, 18, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::black);
    return glyph;
}

int alphaAt(const QImage& image, double x, double y) { return image.pixelColor(int(x * scale), int(y * scale)).alpha(); }

TEST(MenuBarImageTest, GlyphStrengthAndBadgesFollowTheHealth) {
    testing::ensureApplication();
    struct Sample {
        double x, y;
        int alpha;
    };
    struct Case {
        Health health;
        std::vector<Sample> samples;
    } cases[] = {
        // Ready: the glyph fills the square, corners included.
        {Health::ready, {{0.5, 0.5, 255}, {17.5, 17.5, 255}, {17.5, 0.5, 255}, {9, 9, 255}}},
        // Setup: faded to 0.45, shrunk into the upper left 15 by 15, nothing else.
        {Health::setup, {{7, 7, 115}, {0.5, 14.5, 115}, {16.5, 7, 0}, {7, 16.5, 0}, {16.5, 16.5, 0}}},
        // Attention: a dot at the lower right in a transparent ring cut into the glyph.
        {Health::attention, {{7, 7, 255}, {14.75, 14.25, 255}, {11.2, 14.5, 0}, {14.5, 11.2, 0}, {9.5, 12, 255}}},
        // Paused: two bars in a cleared rectangle; the glyph is gone between them.
        {Health::paused, {{7, 7, 255}, {12.5, 14, 255}, {16, 14, 255}, {14.25, 12, 0}, {11, 10.5, 0}, {9.5, 12, 255}}},
    };
    for (const auto& c : cases) {
        const QImage image = drawn(c.health, solidGlyph(), Qt::black);
        for (const auto& sample : c.samples)
            EXPECT_NEAR(alphaAt(image, sample.x, sample.y), sample.alpha, 3)
                << "health " << static_cast<int>(c.health) << " at " << sample.x << ", " << sample.y;
    }
}

TEST(MenuBarImageTest, EveryPixelTakesTheTextColourAndKeepsItsOpacity) {
    testing::ensureApplication();
    const QColor text(230, 231, 235);
    const QImage image = drawn(Health::attention, solidGlyph(), text);
    for (QPointF point : {QPointF(7, 7), QPointF(14.75, 14.25)}) {
        const QColor seen = image.pixelColor(int(point.x() * scale), int(point.y() * scale));
        EXPECT_TRUE(testing::near(seen, text, 2)) << testing::name(seen);
    }
    const QImage faded = drawn(Health::setup, solidGlyph(), text);
    EXPECT_TRUE(testing::near(faded.pixelColor(7 * scale, 7 * scale), text, 3));
}

TEST(MenuBarImageTest, TheFourStatesOfTheShippedGlyphDiffer) {
    testing::ensureApplication();
    const QImage glyph = MenuBarImage::glyph();
    ASSERT_FALSE(glyph.isNull());
    std::set<QByteArray> seen;
    for (Health health : {Health::setup, Health::ready, Health::attention, Health::paused}) {
        const QImage image = drawn(health, glyph, Qt::black);
        seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), 4u);
}

} // namespace
} // namespace velotrine
