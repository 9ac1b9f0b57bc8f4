// The menu-bar icon for each health: where the glyph lies, how strong it is, the badges and the
// band cleared around them, sampled at the drawing's points (y counted from the top here).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <QPainter>
#include <QPixmap>

#include "UiTest.h"
#include "ui/design/Brand.h"
#include "ui/tray/MenuBarImage.h"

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

// WCAG's contrast ratio of two opaque colours: 1 for the same, 21 for black and white.
double contrast(QColor a, QColor b) {
    auto luminance = [](QColor c) {
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr int panelPixels = 22; // a common size of panel icons

// How many pixels of the tray's icon stand out from a panel of `panel` once drawn on it: a
// contrast of 3 or more, what a graphic needs to be seen.
int standingOut(Health health, QColor panel) {
    const QImage icon = Brand::menuBarImage(health).pixmap(QSize(panelPixels, panelPixels)).toImage();
    QImage shown(icon.size(), QImage::Format_ARGB32);
    shown.fill(panel);
    QPainter(&shown).drawImage(0, 0, icon);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) count += contrast(shown.pixelColor(x, y), panel) >= 3;
    return count;
}

// How many pixels the glyph itself covers, faded or not.
int glyphPixels(Health health) {
    const QImage image = MenuBarImage::make(health, MenuBarImage::glyph(), Qt::black).pixmap(QSize(panelPixels, panelPixels)).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).alphaF() > 0.3;
    return count;
}

// Panels don't say what colour they are: the icon stands out on black and on white, about as
// much as the glyph covers (its light pixels on black, its dark edge on white).
TEST(MenuBarImageTest, TheTrayIconStandsOutOnDarkAndOnLightPanels) {
    testing::ensureApplication();
    for (Health health : {Health::setup, Health::ready, Health::attention, Health::paused}) {
        const int covered = glyphPixels(health);
        ASSERT_GT(covered, 0);
        for (QColor panel : {QColor(Qt::black), QColor(Qt::white)}) {
            const int seen = standingOut(health, panel);
            EXPECT_GE(seen, covered * 9 / 10) << "health " << static_cast<int>(health) << " on " << testing::name(panel) << ": " << seen
                                               << " pixels stand out, the glyph covers " << covered;
        }
    }
}

} // namespace
} // namespace velotrine
