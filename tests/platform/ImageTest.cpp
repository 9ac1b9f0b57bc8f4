// Pictures: codecs round-trip, scaling blends the covered pixels, grey is luma, crops clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// How much of source pixel k along a side the span of output pixel i covers, in source pixels.
double coverage(int k, int i, int source, int output) {
    const double scale = static_cast<double>(source) / output;
    return std::max(0.0, std::min((i + 1) * scale, k + 1.0) - std::max(i * scale, static_cast<double>(k)));
}

// The exact mean of the area under output pixel (x, y), channel c.
double areaMean(const Image& image, int width, int height, int x, int y, int c) {
    const double scaleX = static_cast<double>(image.width) / width;
    const double scaleY = static_cast<double>(image.height) / height;
    double sum = 0;
    for (int sy = static_cast<int>(y * scaleY); sy < std::min(image.height, static_cast<int>(std::ceil((y + 1) * scaleY))); ++sy)
        for (int sx = static_cast<int>(x * scaleX); sx < std::min(image.width, static_cast<int>(std::ceil((x + 1) * scaleX))); ++sx)
            sum += coverage(sx, x, image.width, width) * coverage(sy, y, image.height, height) * image.pixel(sx, sy)[c];
    return sum / (scaleX * scaleY);
}

TEST(ImageScalerTest, ShrinkingGivesTheMeanOfTheCoveredArea) {
    struct Case {
        int fromWidth, fromHeight, width, height;
    };
    // A phone frame's shape at a tenth, large enough to be shrunk in bands; nearly the same size;
    // far smaller, with more than sixty source rows a pixel; one pixel; a single row; the same size.
    const Case cases[] = {{603, 1311, 230, 500}, {37, 23, 36, 22}, {500, 700, 7, 5},
                          {50, 9, 1, 1},         {90, 1, 13, 1},  {21, 17, 21, 17}};
    for (const Case& c : cases) {
        const Image image = noise(c.fromWidth, c.fromHeight);
        const Image small = ImageScaler::scaled(image, c.width, c.height);
        ASSERT_EQ(small.width, c.width);
        ASSERT_EQ(small.height, c.height);
        double worst = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int channel = 0; channel < 4; ++channel)
                    worst = std::max(worst, std::abs(small.pixel(x, y)[channel] - areaMean(image, c.width, c.height, x, y, channel)));
        EXPECT_LE(worst, 1.5) << c.fromWidth << "x" << c.fromHeight << " to " << c.width << "x" << c.height;
    }
}

TEST(ImageScalerTest, ShrinkingKeepsAFlatColourExactly) {
    const std::uint8_t colours[][4] = {{255, 255, 255, 255}, {0, 0, 0, 0}, {1, 128, 254, 77}};
    for (const auto& colour : colours) {
        Image image = Image::blank(1206, 2622);
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) std::copy_n(colour, 4, image.pixels.data() + i);
        for (const auto& [width, height] : {std::pair{461, 1000}, std::pair{90, 195}, std::pair{1205, 2621}}) {
            const Image small = ImageScaler::scaled(image, width, height);
            for (std::size_t i = 0; i < small.pixels.size(); i += 4)
                ASSERT_TRUE(std::equal(colour, colour + 4, small.pixels.data() + i)) << width << "x" << height << " at " << i / 4;
        }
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
