// A capture frame makes its picture once, on the first read, whoever reads it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/video/CaptureFrame.h"

namespace velotrine {
namespace {

TEST(CaptureFrameConcurrencyTest, ReadersAtOnceGetOnePictureMadeOnce) {
    std::atomic<int> renders = 0;
    CaptureFrame frame(3, 2, [&] {
        ++renders;
        return std::optional<Image>(Image::blank(3, 2));
    });
    EXPECT_EQ(frame.width(), 3);
    EXPECT_EQ(frame.height(), 2);
    EXPECT_EQ(renders, 0); // nothing is made before someone reads it

    std::vector<SharedImage> seen(4);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < seen.size(); ++i) readers.emplace_back([&, i] { seen[i] = frame.picture(); });
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(renders, 1);
    ASSERT_TRUE(seen[0]);
    EXPECT_EQ(seen[0]->width, 3);
    for (const SharedImage& picture : seen) EXPECT_EQ(picture, seen[0]);
}

TEST(CaptureFrameTest, AFrameWithoutAPictureReadsAsNothing) {
    CaptureFrame broken(3, 2, [] { return std::optional<Image>(); });
    EXPECT_FALSE(broken.picture());
    EXPECT_FALSE(broken.picture());
    EXPECT_FALSE(CaptureFrame::of(nullptr));

    auto ready = std::make_shared<const Image>(Image::blank(5, 4));
    SharedFrame frame = CaptureFrame::of(ready);
    EXPECT_EQ(frame->width(), 5);
    EXPECT_EQ(frame->picture(), ready);
}

} // namespace
} // namespace velotrine
