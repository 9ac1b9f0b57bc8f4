// Recognised lines: boxes from the recognizer's normalised shape, their order, and failures kept apart.
#include <gtest/gtest.h>

#include "capture/TextRecognition.h"
#include "platform/sim/SimTextRecognizer.h"

namespace velotrine {
namespace {

TextObservation observation(std::string text, float confidence, NormalisedBox box) {
    return {box, {{std::move(text), confidence}}};
}

TEST(TextRecognitionTest, BoxesBecomeRoundedPixelsFromTheTopLeft) {
    struct Case {
        NormalisedBox box;
        double x, y, w, h;
    };
    const Case cases[] = {
        {{0.1234, 0.5, 0.3766, 0.1}, 123, 400, 377, 100},
        {{0.0, 0.9, 0.5, 0.1}, 0, 0, 500, 100},
        {{0.0005, 0.0, 0.0015, 0.0005}, 1, 1000, 2, 1}, // halves round away from zero
    };
    for (const Case& c : cases) {
        auto lines = linesFromObservations({observation("word", 0.9f, c.box)}, 1000, 1000);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["x"], c.x);
        EXPECT_EQ(lines[0]["y"], c.y);
        EXPECT_EQ(lines[0]["w"], c.w);
        EXPECT_EQ(lines[0]["h"], c.h);
        EXPECT_TRUE(lines[0]["x"].is_number_float());
    }
}

TEST(TextRecognitionTest, SortsByTopThenLeftExactlyAndStably) {
    // On a 1000 × 1000 image: tops 100, 99, 100, 100 (the last two at the same left edge).
    std::vector<TextObservation> observations{
        observation("right", 0.9f, {0.5, 0.8, 0.1, 0.1}),
        observation("one pixel higher", 0.9f, {0.9, 0.801, 0.05, 0.1}),
        observation("left first", 0.9f, {0.1, 0.8, 0.1, 0.1}),
        observation("left second", 0.9f, {0.1, 0.8, 0.2, 0.1}),
        {{0.0, 0.0, 0.1, 0.1}, {}}, // no candidate: skipped
    };
    auto lines = linesFromObservations(observations, 1000, 1000);
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line["text"]);
    EXPECT_EQ(texts, (std::vector<std::string>{"one pixel higher", "left first", "left second", "right"}));
}

TEST(TextRecognitionTest, ConfidenceIsTheSinglePrecisionValueWidened) {
    auto lines = linesFromObservations({observation(" spaced ", 0.3f, {0, 0, 1, 1}), observation("half", 0.5f, {0, 0, 1, 1})},
                                       10, 10);
    EXPECT_EQ(JsonWriter::wire(lines[0]["conf"]), "0.30000001192092896");
    EXPECT_EQ(JsonWriter::wire(lines[1]["conf"]), "0.5");
    EXPECT_EQ(lines[0]["text"], " spaced "); // exactly as recognised
}

TEST(TextRecognitionTest, AFailedRecognizerIsToldApartOnlyByTheCheckedForm) {
    SimTextRecognizer recognizer;
    Image image = Image::blank(100, 200);
    recognizer.setResult({{observation("Pay", 0.9f, {0.1, 0.5, 0.2, 0.1})}, std::nullopt});
    auto seen = recognizeChecked(image, recognizer);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->at(0)["x"], 10.0);
    EXPECT_EQ(seen->at(0)["y"], 80.0);

    recognizer.setResult({{}, std::string("no language data")});
    EXPECT_FALSE(recognizeChecked(image, recognizer));
    EXPECT_TRUE(recognize(image, recognizer).empty());

    recognizer.setResult({});
    auto empty = recognizeChecked(image, recognizer);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

} // namespace
} // namespace velotrine
