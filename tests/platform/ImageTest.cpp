// Pictures: codecs round-trip, scaling blends the covered pixels, grey is luma, crops clip.
#include <gtest/gtest.h>

#include <libyuv/scale_argb.h>

#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScaler.h"

namespace velotrine {
namespace {

Image gradient(int width, int height) {
    Image image = Image::blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.row(y) + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1));
            p[2] = static_cast<std::uint8_t>((x + y) % 256);
        }
    }
    return image;
}

TEST(ImageCodecTest, PNGRoundTripIsExact) {
    Image image = gradient(37, 21);
    auto png = ImageCodec::encodePNG(image);
    ASSERT_TRUE(png);
    auto back = ImageCodec::decode(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 21);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(ImageCodecTest, JPEGRoundTripIsClose) {
    Image image = Image::blank(64, 48);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i + 1] = 200;
    auto jpeg = ImageCodec::encodeJPEG(image);
    ASSERT_TRUE(jpeg);
    auto back = ImageCodec::decode(*jpeg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 64);
    EXPECT_NEAR(back->pixel(10, 10)[1], 200, 4);
}

TEST(ImageCodecTest, RefusesWhatIsNoPicture) {
    EXPECT_FALSE(ImageCodec::decode("not a picture"));
    EXPECT_FALSE(ImageCodec::decode(std::string("\x89PNG\r\n\x1a\n broken", 15)));
    EXPECT_FALSE(ImageCodec::load("/nonexistent/file.png"));
    EXPECT_FALSE(ImageCodec::encodePNG(Image{}));
}

TEST(ImageCodecTest, FileNamesEndingInPNGAnyCaseArePNG) {
    EXPECT_TRUE(ImageCodec::namesPNG("shot.PNG"));
    EXPECT_TRUE(ImageCodec::namesPNG("a/b.png"));
    EXPECT_FALSE(ImageCodec::namesPNG("shot.jpg"));
    EXPECT_FALSE(ImageCodec::namesPNG("png"));
}

TEST(ImageScalerTest, AveragesTheCoveredArea) {
    Image image = Image::blank(4, 2);
    // Left half white, right half black: two output pixels, each the mean of its half.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) std::fill_n(image.row(y) + x * 4, 3, 255);
    }
    Image small = ImageScaler::scaled(image, 2, 1);
    EXPECT_EQ(small.pixel(0, 0)[0], 255);
    EXPECT_EQ(small.pixel(1, 0)[0], 0);
    // Three columns out of four: the middle one straddles both halves. libyuv's column blend
    // loses up to two levels of a flat colour.
    Image thirds = ImageScaler::scaled(image, 3, 1);
    EXPECT_NEAR(thirds.pixel(0, 0)[2], 255, 2);
    EXPECT_NEAR(thirds.pixel(1, 0)[2], 128, 1);
    EXPECT_EQ(thirds.pixel(2, 0)[2], 0);
}

TEST(ImageScalerTest, GivesExactlyTheAskedSize) {
    Image image = gradient(1179, 2556);
    Image small = ImageScaler::scaled(image, 461, 1000);
    EXPECT_EQ(small.width, 461);
    EXPECT_EQ(small.height, 1000);
    EXPECT_TRUE(ImageScaler::scaled(image, 0, 10).empty());
    EXPECT_EQ(ImageScaler::grey(image, 90, 195).size(), 90u * 195u);
}

// Bytes with no pattern a filter could be lucky with, rows padded past the picture.
Image noise(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.bytesPerRow = static_cast<std::size_t>(width) * 4 + 12;
    image.pixels.resize(image.bytesPerRow * static_cast<std::size_t>(height));
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : image.pixels) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

TEST(ImageScalerTest, AScaleInBandsIsTheScaleOfTheWholePicture) {
    struct Case {
        int fromWidth, fromHeight, width, height;
    };
    // A phone frame at the sizes screenshots ask for and at a thumbnail's; a small picture grown.
    const Case cases[] = {{1206, 2622, 461, 1000}, {1206, 2622, 589, 1280}, {1206, 2622, 90, 195}, {300, 650, 600, 1300}};
    for (const auto& [fromWidth, fromHeight, width, height] : cases) {
        const Image frame = noise(fromWidth, fromHeight);
        Image whole = Image::zeroed(width, height);
        ASSERT_EQ(libyuv::ARGBScale(frame.pixels.data(), static_cast<int>(frame.bytesPerRow), frame.width, frame.height,
                                    whole.pixels.data(), static_cast<int>(whole.bytesPerRow), width, height, libyuv::kFilterBox),
                  0);
        EXPECT_EQ(ImageScaler::scaled(frame, width, height).pixels, whole.pixels) << width << "x" << height;
    }
}

TEST(ImageScalerTest, GreyIsTheFullRangeLumaOfTheColour) {
    struct Case {
        std::uint8_t b, g, r;
        int grey;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {255, 255, 255, 255}, {0, 0, 255, 76}, {0, 255, 0, 150}, {255, 0, 0, 29},
    };
    for (const Case& c : cases) {
        Image image = Image::blank(40, 60);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                std::uint8_t* p = image.row(y) + x * 4;
                p[0] = c.b;
                p[1] = c.g;
                p[2] = c.r;
            }
        }
        const auto grey = ImageScaler::grey(image, 9, 19);
        ASSERT_EQ(grey.size(), 9u * 19u);
        for (std::uint8_t value : grey) ASSERT_NEAR(value, c.grey, 2) << int(c.b) << " " << int(c.g) << " " << int(c.r);
    }
}

TEST(ImageTest, ScalingAPartGivesWhatScalingItsCropGives) {
    const Image image = gradient(300, 500);
    const PixelRect parts[] = {{10, 20, 200, 400}, {0, 0, 300, 500}, {250, 450, 100, 100}};
    for (const PixelRect& part : parts) {
        const Image crop = image.cropped(part);
        const Image direct = ImageScaler::scaled(image, part, 77, 131);
        const Image viaCrop = ImageScaler::scaled(crop, 77, 131);
        EXPECT_EQ(direct.width, 77);
        EXPECT_EQ(direct.pixels, viaCrop.pixels) << part.x << "," << part.y;
    }
    EXPECT_TRUE(ImageScaler::scaled(image, {400, 0, 10, 10}, 5, 5).empty());
}

TEST(ImageTest, CropClipsToThePicture) {
    Image image = gradient(10, 10);
    Image part = image.cropped({8, 7, 5, 5});
    EXPECT_EQ(part.width, 2);
    EXPECT_EQ(part.height, 3);
    EXPECT_EQ(part.pixel(0, 0)[0], image.pixel(8, 7)[0]);
    EXPECT_TRUE(image.cropped({20, 0, 5, 5}).empty());
}

} // namespace
} // namespace velotrine
