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

TEST(MirrorCommandTest, DetectRectWithoutAnImageShowsItsUsage) {
    std::string notImage = std::string(getenv("HOME")) + "/notes.txt";
    ASSERT_FALSE(Files::writeAtomically(notImage, "text"));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"detect-rect"}, {"detect-rect", notImage}}) {
        auto run = testing::runToCompletion(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "usage: detect-rect <image> [--aspect W/H] [--prefer portrait|landscape]\n");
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
