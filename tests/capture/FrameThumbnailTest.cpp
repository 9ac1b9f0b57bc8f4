// The per-frame thumbnail and the change test.
#include <gtest/gtest.h>

#include "capture/FrameThumbnail.h"

namespace velotrine {
namespace {

TEST(FrameThumbnailTest, SamplesThePixelNearTheCentreOfEachCell) {
    Image frame = Image::blank(1206, 2622);
    // Mark the pixels the thumbnail should read in the first and last cells, and a neighbour
    // that it should not.
    auto paint = [&](int x, int y, std::uint8_t grey) {
        std::uint8_t* p = frame.row(y) + static_cast<std::size_t>(x) * 4;
        p[0] = p[1] = p[2] = grey;
    };
    paint(6, 6, 200);
    paint(7, 6, 90);
    paint(1199, 2614, 100);
    paint(18, 19, 40);
    std::vector<std::uint8_t> thumb = FrameThumbnail::of(frame);
    ASSERT_EQ(thumb.size(), 18'432u);
    EXPECT_EQ(thumb[0], 200);
    EXPECT_EQ(thumb[18'431], 100);
    EXPECT_EQ(thumb[96 + 1], 40);
    EXPECT_EQ(thumb[1], 0);
}

TEST(FrameThumbnailTest, LumaWeighsGreenTwice) {
    Image frame = Image::blank(96, 192);
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 96; ++x) {
            std::uint8_t* p = frame.row(y) + static_cast<std::size_t>(x) * 4;
            p[0] = 40; // blue
            p[1] = 100;
            p[2] = 200;
        }
    }
    EXPECT_EQ(FrameThumbnail::of(frame)[500], (40 + 200 + 200) >> 2);
}

TEST(FrameThumbnailTest, TwoPositionsBeyondEighteenMakeAChange) {
    struct Case {
        std::vector<std::pair<std::size_t, int>> offsets;
        bool differs;
    };
    const Case cases[] = {
        {{{5, 200}}, false},
        {{{5, 19}, {900, 19}}, true},
        {{{5, 18}, {900, 18}, {901, 18}, {18'000, 18}}, false},
        {{{5, -19}, {6, 19}}, true},
    };
    std::vector<std::uint8_t> base(18'432, 30);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> other = base;
        for (auto [position, offset] : c.offsets) other[position] = static_cast<std::uint8_t>(30 + offset);
        EXPECT_EQ(FrameThumbnail::differs(base, other), c.differs);
    }
}

} // namespace
} // namespace velotrine
