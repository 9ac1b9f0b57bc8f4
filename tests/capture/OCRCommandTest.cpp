// "ocr" through the real program and Tesseract, on rendered phone screens in light and dark mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScaler.h"
#include "support/ToolRun.h"
#include "util/Files.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

std::string fixture(const std::string& name) {
    return std::string(VELOTRINE_FIXTURES) + "/" + name;
}

std::vector<std::string> expectedPhrases(const std::string& screen) {
    std::ifstream list(fixture(screen + ".txt"));
    std::vector<std::string> phrases;
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) phrases.push_back(line);
    return phrases;
}

struct ScreenCase {
    const char* screen;
    int width; // 1206: as rendered; 603: half size, as a 1.5x phone or a scaled snapshot shows it;
               // 1196: as the payment guard reads the AirPlay window, 2600 pixels on its long edge
    int height() const { return (2622 * width + 603) / 1206; }
};

class OCRScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// The screen's PNG at the case's size.
std::string screenFile(const ScreenCase& c) {
    std::string full = fixture(std::string(c.screen) + ".png");
    if (c.width == 1206) return full;
    Image image = *ImageCodec::load(full);
    std::string path = std::string(getenv("HOME")) + "/" + c.screen + "-scaled.png";
    EXPECT_FALSE(Files::writeAtomically(path, *ImageCodec::encodePNG(ImageScaler::scaled(image, c.width, c.height()))));
    return path;
}

// The phrases that `text` is exactly: one drawn phrase, or phrases drawn side by side in a row
// (next to each other in the list) joined by spaces; none when it is neither.
std::vector<std::size_t> phrasesIn(const std::string& text, const std::vector<std::string>& phrases) {
    for (std::size_t first = 0; first < phrases.size(); ++first) {
        std::string joined;
        for (std::size_t last = first; last < phrases.size() && joined.size() < text.size(); ++last) {
            joined += (last == first ? "" : " ") + phrases[last];
            if (joined != text) continue;
            std::vector<std::size_t> covered;
            for (std::size_t i = first; i <= last; ++i) covered.push_back(i);
            return covered;
        }
    }
    return {};
}

// Every phrase drawn on the screen is read exactly once, and nothing else is read: no junk from
// icons, bars or the edges of buttons. The lines' boxes lie in the picture and the lines come top
// to bottom, then left to right.
TEST_P(OCRScreenTest, ReadsEveryLineOfTheScreenExactlyAndNothingElse) {
    const ScreenCase& c = GetParam();
    auto run = testing::runToCompletion({"ocr", screenFile(c)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Estimating resolution"), std::string::npos) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    Json lines = Json::parse(run.out);
    ASSERT_TRUE(lines.is_array());

    std::vector<std::string> phrases = expectedPhrases(c.screen);
    std::vector<int> reads(phrases.size(), 0);
    for (const Json& line : lines) {
        EXPECT_EQ(line.size(), 6u);
        EXPECT_GE(line["x"].get<double>(), 0);
        EXPECT_LE(line["x"].get<double>() + line["w"].get<double>(), c.width);
        EXPECT_LE(line["y"].get<double>() + line["h"].get<double>(), c.height());
        EXPECT_GT(line["conf"].get<double>(), 0.3);
        std::vector<std::size_t> covered = phrasesIn(line["text"].get<std::string>(), phrases);
        EXPECT_FALSE(covered.empty()) << "not drawn: " << line["text"] << "\n" << run.out;
        for (std::size_t i : covered) ++reads[i];
    }
    for (std::size_t i = 0; i < phrases.size(); ++i)
        EXPECT_EQ(reads[i], 1) << "read " << reads[i] << " times: " << phrases[i] << "\n" << run.out;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        double y0 = lines[i - 1]["y"], y1 = lines[i]["y"];
        EXPECT_TRUE(y0 < y1 || (y0 == y1 && lines[i - 1]["x"] <= lines[i]["x"]));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, OCRScreenTest,
                         ::testing::Values(ScreenCase{"settings-light", 1206}, ScreenCase{"settings-dark", 1206},
                                         ScreenCase{"checkout-light", 1206}, ScreenCase{"checkout-dark", 1206},
                                         ScreenCase{"apps-light", 1206}, ScreenCase{"apps-dark", 1206},
                                         ScreenCase{"offer-light", 1206}, ScreenCase{"offer-dark", 1206},
                                         ScreenCase{"buttons-blue", 1206}, ScreenCase{"buttons-black", 1206},
                                         ScreenCase{"buttons-green-light", 1206}, ScreenCase{"buttons-green-dark", 1206},
                                         ScreenCase{"settings-dark", 603}, ScreenCase{"checkout-light", 603},
                                         ScreenCase{"apps-light", 603}, ScreenCase{"offer-dark", 603},
                                         ScreenCase{"buttons-black", 603}, ScreenCase{"offer-light", 1196},
                                         ScreenCase{"apps-dark", 1196}, ScreenCase{"buttons-blue", 1196}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             std::string name = info.param.screen;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + (info.param.width == 1206 ? "" : "_" + std::to_string(info.param.width));
                         });

// A blank screen, and stripes, rules and dots that Tesseract reads as junk of near-zero confidence.
TEST(OCRCommandTest, PicturesWithoutWordsHaveNoLines) {
    std::string blank = std::string(getenv("HOME")) + "/blank.png";
    ASSERT_FALSE(Files::writeAtomically(blank, *ImageCodec::encodePNG(Image::blank(390, 844))));
    for (const std::string& path : {blank, fixture("patterns.png")}) {
        auto run = testing::runToCompletion({"ocr", path});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "[]\n") << path;
    }
}

TEST(OCRCommandTest, WhatIsNoImageCannotBeReadAndTheToolSaysWhy) {
    const std::string home = getenv("HOME");
    const std::string text = home + "/notes.txt";
    ASSERT_FALSE(Files::writeAtomically(text, "not a picture"));
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {"missing/shot.png", "no such file"},
        {text + "/shot.png", "no such file"},
        {home, "a folder, not an image"},
        {text, "not a PNG or JPEG image"},
    };
    for (const auto& c : cases) {
        auto run = testing::runToCompletion({"ocr", c.path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "cannot read " + c.path + ": " + c.why + "\n");
    }
    auto usage = testing::runToCompletion({"ocr"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, "usage: ocr <image>\n");
}

// A recognizer that cannot start answers no lines, as a screen without text would, and says why once.
TEST(OCRCommandTest, ARecognizerWithoutLanguageDataIsLoggedAndGivesNoLines) {
    auto run = testing::runToCompletion({"ocr", fixture("checkout-light.png")}, "", {"TESSDATA_PREFIX=/nonexistent/tessdata"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "[]\n");
    const std::string said = "text recognition cannot start";
    auto first = run.err.find(said);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(said, first + 1), std::string::npos);
}

} // namespace
} // namespace velotrine
