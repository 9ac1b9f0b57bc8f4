// The Tesseract backend: dark and light grounds prepared alike, and one engine per thread.
#include <gtest/gtest.h>

#include <thread>

#include "platform/image/ImageCodec.h"
#include "platform/vision/TesseractRecognizer.h"
#include "platform/vision/TextPolarity.h"

namespace velotrine {
namespace {

Image screen(const std::string& name) {
    return *ImageCodec::load(std::string(VELOTRINE_FIXTURES) + "/" + name + ".png");
}

std::uint8_t greyAt(const GreyImage& grey, int x, int y) {
    return grey.pixels[static_cast<std::size_t>(y) * grey.width + x];
}

// Points of the checkout screens: open ground, the payment button's face, and a letter of "Total".
TEST(TextPolarityTest, GroundBecomesWhiteAndInkDarkWhicheverWasLighter) {
    for (const char* name : {"checkout-light", "checkout-dark"}) {
        GreyImage grey = TextPolarity::darkTextOnLight(screen(name));
        ASSERT_EQ(grey.width, 1206);
        EXPECT_EQ(greyAt(grey, 600, 2500), 255) << name;
        EXPECT_EQ(greyAt(grey, 250, 1700), 255) << name; // inside the button, left of its words
        int darkest = 255;
        for (int y = 1204; y < 1259; ++y)
            for (int x = 96; x < 150; ++x) darkest = std::min<int>(darkest, greyAt(grey, x, y));
        EXPECT_LT(darkest, 40) << name;
    }
}

TEST(TesseractRecognizerTest, ThreadsReadAtTheSameTimeWithTheirOwnEngines) {
    TesseractRecognizer recognizer;
    Image image = screen("checkout-dark");
    std::vector<std::vector<std::string>> texts(3);
    std::vector<std::thread> threads;
    for (auto& seen : texts) {
        threads.emplace_back([&recognizer, &image, &seen] {
            TextRecognitionResult result = recognizer.perform(image);
            EXPECT_FALSE(result.error);
            for (const auto& observation : result.observations) seen.push_back(observation.candidates.at(0).string);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_NE(std::find(texts[0].begin(), texts[0].end(), "Pay Now"), texts[0].end());
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(texts[2], texts[0]);
}

} // namespace
} // namespace velotrine
