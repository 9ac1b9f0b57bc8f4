// The pointer judgement on pictures: a pointer that moved from a to b, none that moved, and a screen that changed as a whole.
#include <gtest/gtest.h>

#include <cmath>

#include "app/PointerCheck.h"

namespace velotrine {
namespace {

constexpr int width = 900;
constexpr int height = 1950;

Image screen(std::uint8_t grey) {
    Image image = Image::blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::fill_n(image.row(y) + x * 4, 3, grey);
    return image;
}

// A dark disc some thumbnail cells wide, as the AssistiveTouch pointer shows.
Image withPointerAt(Image image, PointerCheck::Point at) {
    const double cx = at.x * width;
    const double cy = at.y * height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::hypot(x - cx, y - cy) < 30) std::fill_n(image.row(y) + x * 4, 3, 30);
    return image;
}

std::vector<std::uint8_t> thumbnail(const Image& image) { return *PointerCheck::gray(image); }

TEST(PointerCheckTest, SeesThePointerMoveFromAToB) {
    const Image background = screen(170);
    const auto before = thumbnail(withPointerAt(background, PointerCheck::a));
    const auto after = thumbnail(withPointerAt(background, PointerCheck::b));
    EXPECT_TRUE(PointerCheck::pointerMoved(before, after));
}

TEST(PointerCheckTest, NoChangeAndAWholeScreenChangeAreNoPointer) {
    const auto still = thumbnail(withPointerAt(screen(170), PointerCheck::a));
    EXPECT_FALSE(PointerCheck::pointerMoved(still, still));
    const auto light = thumbnail(withPointerAt(screen(220), PointerCheck::a));
    const auto dark = thumbnail(withPointerAt(screen(40), PointerCheck::b));
    EXPECT_FALSE(PointerCheck::pointerMoved(light, dark));
}

TEST(PointerCheckTest, ThumbnailsHaveTheAskedSize) {
    EXPECT_EQ(PointerCheck::gray(screen(0))->size(), 90u * 195u);
    EXPECT_EQ(PointerCheck::gray(screen(0), 24, 52)->size(), 24u * 52u);
    EXPECT_FALSE(PointerCheck::gray(Image{}));
    EXPECT_FALSE(PointerCheck::gray(screen(0), 0, 52));
}

} // namespace
} // namespace velotrine
