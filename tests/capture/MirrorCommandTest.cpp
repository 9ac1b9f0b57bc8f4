// The tool dispatcher: which words are commands, and the detection tool run through the real program.
#include <gtest/gtest.h>

#include <cmath>

#include "capture/MirrorCommand.h"
#include "capture/ToolOutput.h"
#include "platform/image/ImageCodec.h"
#include "support/ToolRun.h"
#include "util/Files.h"

namespace velotrine {
namespace {

TEST(MirrorCommandTest, WordsThatNameNoCommandAreLeftToTheApp) {
    using Args = std::vector<std::string>;
    for (const Args& args : {Args{}, Args{"Velotrine"}, Args{"Velotrine", "Find"}, Args{"Velotrine", "OCR", "x.png"},
                             Args{"Velotrine", "nonsense"}}) {
        EXPECT_FALSE(mirrorCommand(args)) << args.size();
    }
}

std::string savedFrame(const std::string& name, const Image& image) {
    std::string path = std::string(getenv("HOME")) + "/" + name;
    EXPECT_FALSE(Files::writeAtomically(path, *ImageCodec::encodePNG(image)));
    return path;
}

TEST(MirrorCommandTest, DetectRectPrintsTheContentRectangle) {
    Image image = Image::blank(1000, 2000);
    for (int y = 950; y < 1050; ++y)
        for (int x = 450; x < 550; ++x) image.row(y)[4 * x + 1] = 200;
    std::string path = savedFrame("square.png", image);

    struct Case {
        std::vector<std::string> options;
        const char* out;
    };
    const Case cases[] = {
        {{}, R"({"h":460,"method":"fit","orientation":"landscape","w":1000,"x":0,"y":770})"},
        {{"--aspect", "1/2", "--prefer", "portrait"}, R"({"h":500,"method":"fit","orientation":"landscape","w":1000,"x":0,"y":750})"},
        {{"--aspect", "zero"}, R"({"h":460,"method":"fit","orientation":"landscape","w":1000,"x":0,"y":770})"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"detect-rect", path};
        args.insert(args.end(), c.options.begin(), c.options.end());
        auto run = testing::runToCompletion(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string(c.out) + "\n");
    }
}

TEST(MirrorCommandTest, DetectRectWithoutAnImageSaysWhy) {
    const std::string notImage = std::string(getenv("HOME")) + "/notes.txt";
    ASSERT_FALSE(Files::writeAtomically(notImage, "text"));
    const std::string usage = "usage: detect-rect <image> [--aspect W/H] [--prefer portrait|landscape]\n";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"detect-rect"}, usage},
        {{"detect-rect", "--aspect", "1/2"}, usage},
        {{"detect-rect", "missing.png"}, "cannot read missing.png: no such file\n"},
        {{"detect-rect", notImage, "--prefer", "portrait"}, "cannot read " + notImage + ": not a PNG or JPEG image\n"},
    };
    for (const auto& c : cases) {
        auto run = testing::runToCompletion(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(MirrorCommandTest, WindowToolsWithoutAnXDisplaySaySoAndFail) {
    const std::string shot = std::string(getenv("HOME")) + "/shot.png";
    struct Case {
        std::vector<std::string> args;
        std::string display; // the environment's DISPLAY entry
        std::string err;
    } cases[] = {
        {{"find"}, "DISPLAY", "no X display is reachable (DISPLAY is not set)\n"},
        {{"click", "10", "20"}, "DISPLAY", "no X display is reachable (DISPLAY is not set)\n"},
        {{"drag", "0", "0", "50", "50", "20"}, "DISPLAY=", "no X display is reachable (DISPLAY is not set)\n"},
        {{"type", "hello"}, "DISPLAY", "no X display is reachable (DISPLAY is not set)\n"},
        {{"key", "cmd+a"}, "DISPLAY", "no X display is reachable (DISPLAY is not set)\n"},
        {{"activate"}, "DISPLAY", "no X display is reachable (DISPLAY is not set)\n"},
        {{"airplay-capture", shot}, "DISPLAY", "no X display is reachable (DISPLAY is not set)\n"},
        {{"capture-latency", "--seconds", "0"}, "DISPLAY", "no X display is reachable (DISPLAY is not set)\n"},
        {{"airplay-list"}, "DISPLAY", "no X display is reachable (DISPLAY is not set)\n"},
        {{"airplay-list", "--all"}, "DISPLAY=:7391", "no X display is reachable (DISPLAY=:7391)\n"},
        {{"click", "10", "20"}, "DISPLAY=:7391", "no X display is reachable (DISPLAY=:7391)\n"},
    };
    for (const Case& c : cases) {
        auto run = testing::runToCompletion(c.args, "", {c.display, "VELOTRINE_PLATFORM"});
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
        EXPECT_EQ(run.err, c.err) << c.args[0];
    }
}

TEST(ToolOutputTest, WritesOneCompactLineAndNullForNumbersJSONCannotHold) {
    ::testing::internal::CaptureStdout();
    out(Json{{"ok", true}, {"w", 46.0}, {"path", "a/b"}});
    out(Json{{"age_ms", NAN}, {"list", {1, INFINITY}}});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "{\"ok\":true,\"path\":\"a\\/b\",\"w\":46}\n{\"age_ms\":null,\"list\":[1,null]}\n");
}

} // namespace
} // namespace velotrine
