// "ocr" through the real program and Tesseract, on rendered phone screens in light and dark mode.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/image/ImageCodec.h"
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

class OCRScreenTest : public testing::TestWithParam<const char*> {};

// Every phrase drawn on the screen is read exactly, within a line whose box lies in the picture;
// the lines come top to bottom, then left to right. Phrases on one row may share a line.
TEST_P(OCRScreenTest, ReadsEveryPhraseOfTheScreen) {
    std::string screen = GetParam();
    auto run = test::runTool({"ocr", fixture(screen + ".png")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Estimating resolution"), std::string::npos) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    Json lines = Json::parse(run.out);
    ASSERT_TRUE(lines.is_array());

    std::size_t searchFrom = 0;
    std::vector<std::string> texts;
    for (const Json& line : lines) {
        EXPECT_EQ(line.size(), 6u);
        EXPECT_GE(line["x"].get<double>(), 0);
        EXPECT_LE(line["x"].get<double>() + line["w"].get<double>(), 1206);
        EXPECT_LE(line["y"].get<double>() + line["h"].get<double>(), 2622);
        EXPECT_GT(line["conf"].get<double>(), 0.3);
        texts.push_back(line["text"]);
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        double y0 = lines[i - 1]["y"], y1 = lines[i]["y"];
        EXPECT_TRUE(y0 < y1 || (y0 == y1 && lines[i - 1]["x"] <= lines[i]["x"]));
    }
    // Phrases are listed top to bottom, so each is looked for from the line of the one before.
    for (const std::string& phrase : expectedPhrases(screen)) {
        bool found = false;
        for (std::size_t i = searchFrom; i < texts.size() && !found; ++i) {
            if (texts[i].find(phrase) == std::string::npos) continue;
            found = true;
            searchFrom = i;
        }
        EXPECT_TRUE(found) << "not read: " << phrase << "\n" << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, OCRScreenTest,
                         testing::Values("settings-light", "settings-dark", "checkout-light", "checkout-dark"));

TEST(OCRCommandTest, ABlankImageHasNoLines) {
    std::string path = std::string(getenv("HOME")) + "/blank.png";
    ASSERT_FALSE(Files::writeAtomically(path, *ImageCodec::encodePNG(Image::blank(390, 844))));
    auto run = test::runTool({"ocr", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "[]\n");
}

TEST(OCRCommandTest, WhatIsNoImageCannotBeRead) {
    std::string text = std::string(getenv("HOME")) + "/notes.txt";
    ASSERT_FALSE(Files::writeAtomically(text, "not a picture"));
    for (const std::string& path : {std::string("missing/shot.png"), text}) {
        auto run = test::runTool({"ocr", path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "cannot read " + path + "\n");
    }
    auto usage = test::runTool({"ocr"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, "usage: ocr <image>\n");
}

// A recognizer that cannot start answers no lines, as a screen without text would, and says why once.
TEST(OCRCommandTest, ARecognizerWithoutLanguageDataIsLoggedAndGivesNoLines) {
    auto run = test::runTool({"ocr", fixture("checkout-light.png")}, "", {"TESSDATA_PREFIX=/nonexistent/tessdata"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "[]\n");
    const std::string said = "text recognition cannot start";
    auto first = run.err.find(said);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(said, first + 1), std::string::npos);
}

} // namespace
} // namespace velotrine
