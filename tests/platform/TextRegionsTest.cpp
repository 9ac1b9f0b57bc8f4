// Regions to read: lines cut where words stand far apart, shapes of solid ink left out.
#include <gtest/gtest.h>

#include "platform/vision/TextRegions.h"

namespace velotrine {
namespace {

// A white screen 300 × 60 with black ink in the given boxes (as far as they lie on it).
GreyImage screenWithInk(const std::vector<PixelRect>& ink) {
    GreyImage screen{300, 60, std::vector<std::uint8_t>(300 * 60, 255)};
    for (const PixelRect& box : ink)
        for (int y = box.y; y < std::min(box.y + box.height, 60); ++y)
            for (int x = box.x; x < std::min(box.x + box.width, 300); ++x)
                screen.pixels[static_cast<std::size_t>(y) * 300 + x] = 0;
    return screen;
}

// Ink like letters: two thin strokes in the word's box, far less than half of it.
std::vector<PixelRect> strokesOf(const std::vector<PixelRect>& words) {
    std::vector<PixelRect> strokes;
    for (const PixelRect& word : words) {
        strokes.push_back({word.x, word.y, 2, word.height});
        strokes.push_back({word.x + word.width - 2, word.y, 2, word.height});
    }
    return strokes;
}

TEST(TextRegionsTest, LinesAreCutWhereWordsStandFurtherApartThanAWordSpace) {
    struct Case {
        const char* what;
        std::vector<PixelRect> words;
        double xHeight;
        std::vector<PixelRect> regions;
    };
    const Case cases[] = {
        {"a word space (under 1.2 x-heights)", {{10, 10, 40, 20}, {61, 12, 30, 18}}, 10, {{10, 10, 81, 20}}},
        {"an icon and its label", {{10, 10, 20, 20}, {45, 10, 60, 20}}, 10, {{10, 10, 20, 20}, {45, 10, 60, 20}}},
        {"a label and its value", {{10, 10, 40, 20}, {52, 10, 30, 20}, {240, 10, 50, 20}}, 10,
         {{10, 10, 72, 20}, {240, 10, 50, 20}}},
        // Without an x-height from the layout, half the line's height stands in.
        {"no x-height", {{10, 10, 40, 20}, {63, 10, 30, 20}}, 0, {{10, 10, 40, 20}, {63, 10, 30, 20}}},
        {"a box past the screen's edge", {{280, 50, 40, 20}}, 10, {{280, 50, 20, 10}}},
    };
    for (const Case& c : cases) {
        GreyImage screen = screenWithInk(strokesOf(c.words));
        EXPECT_EQ(TextRegions::of({{c.words, c.xHeight}}, screen), c.regions) << c.what;
    }
}

// Lines of two runs, left to right: whether the first is an icon depends on its shape, its height
// beside the words and the gap between them.
TEST(TextRegionsTest, AnIconBesideItsLabelIsLeftOut) {
    struct Case {
        const char* what;
        PixelRect first, second;
        bool icon;
    };
    const Case cases[] = {
        {"an icon", {10, 5, 44, 44}, {80, 15, 80, 26}, true},
        {"the bare glyph of an icon", {10, 15, 22, 22}, {70, 13, 80, 26}, true},
        {"a word as tall as the next, a word space from it", {10, 15, 30, 26}, {55, 15, 80, 26}, false},
        {"a wide shape", {10, 5, 70, 44}, {110, 15, 80, 26}, false},
        {"far from the words", {10, 5, 44, 44}, {190, 15, 80, 26}, false},
        {"on another row", {10, 5, 44, 44}, {80, 40, 80, 18}, false},
    };
    for (const Case& c : cases) {
        GreyImage screen = screenWithInk(strokesOf({c.first, c.second}));
        std::vector<PixelRect> expected{c.second};
        if (!c.icon) expected.insert(expected.begin(), c.first);
        EXPECT_EQ(TextRegions::of({{{c.first, c.second}, 10}}, screen), expected) << c.what;
    }
}

TEST(TextRegionsTest, RunsMostlyOfInkAreLeftOutButALoneStrokeIsKept) {
    const PixelRect bar{10, 10, 200, 12}, stroke{250, 5, 4, 30}, word{10, 40, 60, 15};
    std::vector<PixelRect> ink = strokesOf({word});
    ink.push_back(bar);
    ink.push_back(stroke);
    GreyImage screen = screenWithInk(ink);
    std::vector<LayoutLine> lines{{{bar, stroke}, 10}, {{word}, 10}};
    EXPECT_EQ(TextRegions::of(lines, screen), (std::vector<PixelRect>{stroke, word}));
}

} // namespace
} // namespace velotrine
