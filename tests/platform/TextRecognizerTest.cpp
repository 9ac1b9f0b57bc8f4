// The Tesseract backend: dark and light grounds prepared alike, and engines shared by every thread.
#include <gtest/gtest.h>

#include <cstdlib>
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

int darkestIn(const GreyImage& grey, PixelRect area) {
    int darkest = 255;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) darkest = std::min<int>(darkest, greyAt(grey, x, y));
    return darkest;
}

// Points of the checkout screens: open ground, the payment button's face, and a letter of "Total".
TEST(TextPolarityTest, GroundBecomesWhiteAndInkDarkWhicheverWasLighter) {
    for (const char* name : {"checkout-light", "checkout-dark"}) {
        GreyImage grey = TextPolarity::darkTextOnLight(screen(name));
        ASSERT_EQ(grey.width, 1206);
        EXPECT_EQ(greyAt(grey, 600, 2500), 255) << name;
        EXPECT_EQ(greyAt(grey, 250, 1700), 255) << name; // inside the button, left of its words
        EXPECT_LT(darkestIn(grey, {96, 1204, 54, 55}), 40) << name;
    }
}

// The payment button (96, 1620, 1014 × 150, corners of radius 36) against the page: its rounded
// corners and its edges leave nothing the recognizer could take for letters.
TEST(TextPolarityTest, TheEdgesAndRoundedCornersOfAButtonLeaveNoInk) {
    const PixelRect edges[] = {{86, 1610, 60, 60}, {1060, 1610, 60, 60}, {86, 1720, 60, 60},
                               {1060, 1720, 60, 60}, {300, 1610, 400, 20}, {300, 1760, 400, 20}};
    for (const char* name : {"checkout-light", "checkout-dark"}) {
        GreyImage grey = TextPolarity::darkTextOnLight(screen(name));
        for (const PixelRect& area : edges) EXPECT_GT(darkestIn(grey, area), 200) << name << " at " << area.x << "," << area.y;
    }
}

// Two black buttons stacked close on a light page (their tops at 1620 and 1830, 150 high) fill most
// of the wide neighbourhood, and a black pill 96 high stands above them: the gap between the
// buttons stays ground and the white words on all three turn dark.
TEST(TextPolarityTest, WordsOnButtonsStackedCloseAndOnPillsTurnDark) {
    GreyImage grey = TextPolarity::darkTextOnLight(screen("buttons-black"));
    EXPECT_GT(darkestIn(grey, {120, 1780, 960, 40}), 200);
    const PixelRect words[] = {{176, 1674, 851, 42}, {323, 1885, 565, 51}, {682, 650, 383, 43}};
    for (const PixelRect& area : words) EXPECT_LT(darkestIn(grey, area), 40) << area.x << "," << area.y;
}

TEST(TextPolarityTest, PartsRunAnywhereGiveTheSamePicture) {
    Image image = screen("apps-dark");
    GreyImage inOrder = TextPolarity::darkTextOnLight(image);
    GreyImage backwards = TextPolarity::darkTextOnLight(image, [](int count, const std::function<void(int)>& part) {
        for (int i = count - 1; i >= 0; --i) part(i);
    });
    EXPECT_EQ(backwards.pixels, inOrder.pixels);
}

// More callers than engines: every caller waits its turn and reads the same lines.
TEST(TesseractRecognizerConcurrencyTest, ThreadsShareTheEnginesAndReadAlike) {
    TesseractRecognizer recognizer(2);
    Image image = screen("checkout-dark").cropped({0, 1100, 1206, 900}); // from "Total" to "Cancel"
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

// Boxes are normalised with the origin at the bottom-left, as Vision gives them, and lie on the
// words whether their line was read at its own size or reduced.
TEST(TesseractRecognizerTest, BoxesAreNormalisedFromTheBottomLeftAroundTheWords) {
    struct Case {
        const char* text;
        PixelRect box; // where the words' ink lies, in pixels from the top-left
    };
    const Case cases[] = {{"Cancel", {523, 1881, 165, 40}}, {"Checkout", {65, 253, 527, 78}}};
    TesseractRecognizer recognizer(2);
    TextRecognitionResult result = recognizer.perform(screen("checkout-light"));
    for (const Case& c : cases) {
        auto found = std::find_if(result.observations.begin(), result.observations.end(),
                                  [&](const TextObservation& o) { return o.candidates.at(0).string == c.text; });
        ASSERT_NE(found, result.observations.end()) << c.text;
        EXPECT_NEAR(found->box.minX * 1206, c.box.x, 4) << c.text;
        EXPECT_NEAR((1 - found->box.maxY()) * 2622, c.box.y, 4) << c.text;
        EXPECT_NEAR(found->box.width * 1206, c.box.width, 6) << c.text;
        EXPECT_NEAR(found->box.height * 2622, c.box.height, 6) << c.text;
    }
}

// A clock as large and bold as a lock screen's: strokes thicker than the ground between them are
// still ink, light on a dark gradient and dark on white alike.
TEST(TesseractRecognizerTest, LargeBoldLettersAreReadWhicheverWasLighter) {
    struct Case {
        const char* screen;
        const char* text;
    };
    const Case cases[] = {{"clock-light-on-dark", "9:41"}, {"clock-dark-on-light", "10:30"}};
    TesseractRecognizer recognizer(2);
    for (const Case& c : cases) {
        TextRecognitionResult result = recognizer.perform(screen(c.screen));
        ASSERT_FALSE(result.error) << c.screen;
        std::vector<std::string> texts;
        for (const auto& observation : result.observations) texts.push_back(observation.candidates.at(0).string);
        EXPECT_EQ(texts, std::vector<std::string>{c.text}) << c.screen;
    }
}

// A recognizer without language data answers its error for every picture, never "no text".
TEST(TesseractRecognizerTest, EnginesThatCannotStartAreAnErrorNotAnEmptyScreen) {
    const char* before = std::getenv("TESSDATA_PREFIX");
    std::string saved = before ? before : "";
    ::setenv("TESSDATA_PREFIX", "/nonexistent/tessdata", 1);
    {
        TesseractRecognizer recognizer(2);
        for (const Image& image : {screen("checkout-light"), Image{}}) {
            TextRecognitionResult result = recognizer.perform(image);
            ASSERT_TRUE(result.error);
            EXPECT_NE(result.error->find("cannot start"), std::string::npos);
            EXPECT_TRUE(result.observations.empty());
        }
    }
    if (before)
        ::setenv("TESSDATA_PREFIX", saved.c_str(), 1);
    else
        ::unsetenv("TESSDATA_PREFIX");
}

} // namespace
} // namespace velotrine
