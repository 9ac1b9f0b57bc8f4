// Capture formats to BGRA on generated buffers: copies, colour conversion, padding and short buffers.
#include <gtest/gtest.h>

#include <string>

#include "platform/image/ImageCodec.h"
#include "platform/video/FrameConverter.h"

namespace velotrine {
namespace {

using FrameConverter::PixelFormat;

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) out.push_back(static_cast<char>(value));
    return out;
}

std::array<int, 4> pixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

TEST(FrameConverterTest, BGR32CopiesColoursSkipsPaddingAndMakesOpaque) {
    // Two rows of two pixels, each row padded to 12 bytes; the fourth byte is junk.
    const std::string frame = bytes({1, 2, 3, 0, 4, 5, 6, 9, 77, 77, 77, 77, //
                                     7, 8, 9, 0, 10, 11, 12, 0, 77, 77, 77, 77});
    auto image = FrameConverter::toBGRA(PixelFormat::bgr32, frame, 2, 2, 12);
    ASSERT_TRUE(image);
    EXPECT_EQ(pixelAt(*image, 0, 0), (std::array<int, 4>{1, 2, 3, 255}));
    EXPECT_EQ(pixelAt(*image, 1, 0), (std::array<int, 4>{4, 5, 6, 255}));
    EXPECT_EQ(pixelAt(*image, 1, 1), (std::array<int, 4>{10, 11, 12, 255}));
}

TEST(FrameConverterTest, YUYVConvertsStudioRangeColours) {
    struct Case {
        int y, u, v;
        std::array<int, 4> bgra;
    };
    const Case cases[] = {
        {16, 128, 128, {0, 0, 0, 255}},       // black
        {235, 128, 128, {255, 255, 255, 255}}, // white
        {81, 90, 240, {0, 0, 255, 255}},      // red
        {41, 240, 110, {255, 0, 0, 255}},     // blue
    };
    for (const Case& c : cases) {
        // Three pixels wide: the last pair carries one pixel only.
        const std::string frame = bytes({c.y, c.u, c.y, c.v, c.y, c.u, 0, c.v});
        auto image = FrameConverter::toBGRA(PixelFormat::yuyv, frame, 3, 1);
        ASSERT_TRUE(image);
        for (int x = 0; x < 3; ++x) {
            auto got = pixelAt(*image, x, 0);
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.bgra[i], 2) << "Y " << c.y << " pixel " << x;
        }
    }
}

TEST(FrameConverterTest, MJPEGDecodesFramesOfTheAnnouncedSize) {
    Image picture = Image::blank(16, 8);
    auto jpeg = ImageCodec::encodeJPEG(picture);
    ASSERT_TRUE(jpeg);
    auto image = FrameConverter::toBGRA(PixelFormat::mjpeg, *jpeg, 16, 8);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    EXPECT_FALSE(FrameConverter::toBGRA(PixelFormat::mjpeg, *jpeg, 8, 8));
    EXPECT_FALSE(FrameConverter::toBGRA(PixelFormat::mjpeg, "not a jpeg", 16, 8));
}

TEST(FrameConverterTest, RefusesShortBuffersAndEmptySizes) {
    const std::string frame(15, '\0');
    EXPECT_FALSE(FrameConverter::toBGRA(PixelFormat::bgr32, frame, 2, 2));
    EXPECT_FALSE(FrameConverter::toBGRA(PixelFormat::yuyv, frame, 4, 2));
    EXPECT_FALSE(FrameConverter::toBGRA(PixelFormat::bgr32, frame, 2, 2, 4)); // stride below a row
    EXPECT_FALSE(FrameConverter::toBGRA(PixelFormat::bgr32, frame, 0, 2));
    EXPECT_TRUE(FrameConverter::toBGRA(PixelFormat::yuyv, frame.substr(0, 8), 2, 2));
}

TEST(FrameConverterTest, DeferredFramesKeepACopyAndConvertWhenRead) {
    std::string buffer = bytes({16, 128, 235, 128}); // black, then white
    SharedFrame frame = FrameConverter::deferred(PixelFormat::yuyv, buffer, 2, 1);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 2);
    EXPECT_EQ(frame->height(), 1);
    buffer.assign(buffer.size(), '\0'); // the driver fills its buffer with the next frame
    SharedImage picture = frame->picture();
    ASSERT_TRUE(picture);
    EXPECT_NEAR(pixelAt(*picture, 0, 0)[1], 0, 2);
    EXPECT_NEAR(pixelAt(*picture, 1, 0)[1], 255, 2);

    // A frame that cannot hold the size is turned away on arrival.
    EXPECT_FALSE(FrameConverter::deferred(PixelFormat::yuyv, buffer.substr(0, 3), 2, 1));
    auto jpeg = ImageCodec::encodeJPEG(Image::blank(16, 8));
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(FrameConverter::deferred(PixelFormat::mjpeg, *jpeg, 16, 8));
    EXPECT_FALSE(FrameConverter::deferred(PixelFormat::mjpeg, *jpeg, 8, 8)); // read from its header alone
}

} // namespace
} // namespace velotrine
