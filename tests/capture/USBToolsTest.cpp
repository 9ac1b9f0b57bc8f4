// The USB tools: snapshot sizes and files, the serve protocol, and opening a phone or a still image.
#include <gtest/gtest.h>

#include <sstream>

#include "capture/usb/Snapshot.h"
#include "capture/usb/StillSource.h"
#include "capture/usb/USBScreen.h"
#include "capture/usb/USBServeLoop.h"
#include "capture/usb/USBTools.h"
#include "platform/image/ImageCodec.h"
#include "platform/sim/SimCaptureDevices.h"
#include "support/ToolRun.h"
#include "util/Files.h"

namespace velotrine {
namespace {

std::string home(const std::string& name) {
    return std::string(getenv("HOME")) + "/" + name;
}

std::string fixture(const std::string& name) {
    return std::string(VELOTRINE_FIXTURES) + "/" + name;
}

// A source with a fixed picture (or none) and age.
class FixedSource final : public FrameSource {
public:
    FixedSource(SharedImage image, double ageMs) : image_(std::move(image)), ageMs_(ageMs) {}
    std::string name() const override { return "Test iPhone"; }
    std::string id() const override { return "test-id"; }
    std::optional<SourceFrame> latest() override {
        if (!image_) return std::nullopt;
        return SourceFrame{image_, ageMs_};
    }

private:
    SharedImage image_;
    double ageMs_;
};

SharedImage picture(int width, int height) {
    Image image = Image::blank(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i + 1] = 180;
    return std::make_shared<const Image>(std::move(image));
}

TEST(SnapshotTest, ScaledExtentRoundsOutwardFromTheExactQuotient) {
    struct Case {
        int width, height;
        std::int64_t maxDim;
        PixelSize size;
    };
    const Case cases[] = {
        {1206, 2622, 100, {46, 100}},   {1206, 2622, 11, {6, 11}},        {2622, 1206, 11, {11, 6}},
        {1206, 2622, 2622, {1206, 2622}}, {1206, 2622, 100000, {1206, 2622}}, {1, 1000, 10, {1, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(scaledExtent(c.width, c.height, c.maxDim), c.size) << c.maxDim;
}

TEST(SnapshotTest, WritesPNGOnlyForPNGNamesAndReportsBothSizes) {
    FixedSource source(picture(1206, 2622), 42.9);
    struct Case {
        const char* name;
        std::int64_t maxDim;
        bool png;
        int w, h;
    };
    const Case cases[] = {{"shot.PNG", 100, true, 46, 100}, {"shot.tiff", 100000, false, 1206, 2622}, {"shot", 600, false, 276, 600}};
    for (const Case& c : cases) {
        std::string path = home(c.name);
        Json result = snap(source, path, c.maxDim, false);
        EXPECT_EQ(result, (Json{{"ok", true}, {"w", c.w}, {"h", c.h}, {"fw", 1206}, {"fh", 2622}, {"age_ms", 42}}));
        auto bytes = Files::read(path);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->substr(1, 3) == "PNG", c.png) << c.name;
        auto written = ImageCodec::decode(*bytes);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->width, c.w);
        EXPECT_EQ(written->height, c.h);
    }
}

TEST(SnapshotTest, SaysWhatWentWrong) {
    FixedSource empty(nullptr, 0);
    EXPECT_EQ(snap(empty, home("a.png"), 100, false),
              (Json{{"ok", false}, {"error", "no frame yet from Test iPhone (is the iPhone unlocked?)"}}));
    FixedSource source(picture(10, 20), 0);
    EXPECT_EQ(snap(source, "/nonexistent/folder/a.png", 100, false),
              (Json{{"ok", false}, {"error", "cannot write /nonexistent/folder/a.png"}}));
    EXPECT_EQ(snap(source, home("a.png"), 0, false)["ok"], false);
    EXPECT_FALSE(Files::exists(home("a.png")));
}

TEST(SnapshotTest, RecognisedLinesReferToTheFullSizeFrame) {
    auto still = StillSource::open(fixture("checkout-light.png"));
    ASSERT_TRUE(still);
    Json result = snap(*still, home("small.jpg"), 100, true);
    EXPECT_EQ(result["w"], 46);
    ASSERT_TRUE(result["ocr"].is_array());
    bool sawCancel = false;
    for (const Json& line : result["ocr"]) {
        if (line["text"] != "Cancel") continue;
        sawCancel = true;
        EXPECT_GT(line["y"].get<double>(), 1800); // far below the 100 pixels of the written picture
    }
    EXPECT_TRUE(sawCancel) << result["ocr"].dump();
}

TEST(USBServeLoopTest, AnswersEachCommandLineAsItComes) {
    FixedSource source(picture(1206, 2622), 7);
    std::string big = home("big.png"), small = home("small.png"), word = home("word.png");
    std::istringstream input("info\n\n   \nsnap\nsnap " + big + "\nsnap " + small + " 600 yes\nsnap " + word +
                             " big\r\nzoom in\nquit now\ninfo\n");
    std::vector<Json> answers;
    USBServeLoop::serve(source, input, [&](const Json& answer) { answers.push_back(answer); });
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0], (Json{{"ok", true}, {"device", "Test iPhone"}, {"id", "test-id"}, {"fw", 1206}, {"fh", 2622}}));
    EXPECT_EQ(answers[1], (Json{{"ok", false}, {"error", "unknown command snap"}}));
    EXPECT_EQ(answers[2]["h"], 1280);
    EXPECT_EQ(answers[3]["h"], 600);
    EXPECT_FALSE(answers[3].contains("ocr"));
    EXPECT_EQ(answers[4]["h"], 1280);
    EXPECT_EQ(answers[5], (Json{{"ok", false}, {"error", "unknown command zoom"}}));

    FixedSource none(nullptr, 0);
    std::istringstream info("info");
    USBServeLoop::serve(none, info, [&](const Json& answer) { answers.push_back(answer); });
    EXPECT_EQ(answers.back(), (Json{{"ok", false}, {"error", "no frame yet"}}));
}

TEST(USBServeTest, ServesAStillImageLineByLine) {
    std::string image = fixture("settings-dark.png");
    auto run = testing::runToCompletion({"usb-serve", "--image", image}, "info\n\nsnap\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<Json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    ASSERT_EQ(answers.size(), 3u) << run.out;
    EXPECT_EQ(answers[0], (Json{{"ok", true}, {"event", "ready"}, {"device", "still image"}, {"id", image}}));
    EXPECT_EQ(answers[1], (Json{{"ok", true}, {"device", "still image"}, {"id", image}, {"fw", 1206}, {"fh", 2622}}));
    EXPECT_EQ(answers[2], (Json{{"ok", false}, {"error", "unknown command snap"}}));

    auto ended = testing::runToCompletion({"serve", "--image", image}, "info\n");
    EXPECT_EQ(ended.status, 0);
    EXPECT_EQ(std::count(ended.out.begin(), ended.out.end(), '\n'), 2);
}

TEST(USBCaptureTest, CommandLineMistakesAndUnreadableImages) {
    const std::string usage = "usage: usb-capture <out.png|.jpg> [--device ID] [--max N] [--ocr] [--timeout S]\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"usb-capture"}, usage},
        {{"usb-capture", "--max", "100", "out.png"}, usage},
        {{"usb-capture", home("o.png"), "--max", "0", "--image", fixture("checkout-dark.png")}, usage},
        {{"usb-capture", home("o.png"), "--timeout", "-1", "--image", fixture("checkout-dark.png")}, usage},
        {{"usb-capture", home("o.png"), "--image", fixture("checkout-dark.txt")}, "cannot read " + fixture("checkout-dark.txt") + "\n"},
        {{"usb-list", "-2"}, "usage: usb-list [seconds]\n"},
    };
    for (const Case& c : cases) {
        auto run = testing::runToCompletion(c.args);
        EXPECT_EQ(run.status, 1) << c.args.size();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    auto written = testing::runToCompletion({"usb-capture", home("o.png"), "--max", "abc", "--image", fixture("checkout-dark.png")});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(Json::parse(written.out)["w"], 1206);
}

CaptureDevice phone(const std::string& id, const std::string& name) {
    return {id, name, "iOS Device", true};
}

struct SimPhones {
    SimCaptureDevices devices;
    ManualClock clock;
    USBTools tools{devices, clock, clock};
};

TEST(USBToolsTest, FindsIPhonesByUniqueIDOrExactName) {
    SimPhones sim;
    sim.devices.plug({"cam", "FaceTime HD", "UVC Camera", true});
    sim.devices.plug({"off", "iPhone Off", "iOS Device", false});
    sim.devices.plug(phone("A1", "Kim's iPhone"));
    sim.devices.plug(phone("B2", "Work iPhone"));
    EXPECT_EQ(sim.tools.listIPhones(3), (Json::array({Json{{"id", "A1"}, {"name", "Kim's iPhone"}, {"model", "iOS Device"}},
                                                       Json{{"id", "B2"}, {"name", "Work iPhone"}, {"model", "iOS Device"}}})));
    EXPECT_TRUE(sim.clock.sleeps().empty());
    EXPECT_EQ(sim.tools.findIPhone(std::nullopt, 0)->uniqueID, "A1");
    EXPECT_EQ(sim.tools.findIPhone("B2", 0)->uniqueID, "B2");
    EXPECT_EQ(sim.tools.findIPhone("Work iPhone", 0)->uniqueID, "B2");
    EXPECT_FALSE(sim.tools.findIPhone("work iphone", 0));
    EXPECT_FALSE(sim.tools.findIPhone("off", 0));
}

TEST(USBToolsTest, ListingWithoutAnIPhoneWaitsTheWholeTimeout) {
    SimPhones sim;
    EXPECT_EQ(sim.tools.listIPhones(3), Json::array());
    EXPECT_NEAR(sim.clock.elapsed().count(), 3, 1e-9);
}

TEST(USBToolsTest, APhonesScreenServesItsNewestFrameWithItsAge) {
    SimPhones sim;
    sim.devices.plug(phone("A1", "Kim's iPhone"));
    auto source = sim.tools.openSource({"--device", "Kim's iPhone"}, 2);
    EXPECT_NEAR(sim.clock.elapsed().count(), 2, 1e-9); // no frame came: the wait ran out
    EXPECT_EQ(source->name(), "Kim's iPhone");
    EXPECT_EQ(source->id(), "A1");
    EXPECT_FALSE(source->latest());

    sim.devices.show("A1", CaptureFrame::of(picture(1179, 2556)));
    sim.clock.advance(Seconds(0.0257));
    auto frame = source->latest();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->image->width, 1179);
    EXPECT_NEAR(frame->ageMs, 25.7, 1e-6);
    EXPECT_EQ(snap(*source, home("phone.jpg"), 100000, false)["age_ms"], 25);
}

TEST(USBToolsTest, CameraAccessIsAskedOnlyWhileUndetermined) {
    SimPhones sim;
    EXPECT_TRUE(sim.tools.ensureCameraAccess());
    sim.devices.setAuthorization(CaptureDevices::Authorization::denied);
    EXPECT_FALSE(sim.tools.ensureCameraAccess());
    sim.devices.setAuthorization(CaptureDevices::Authorization::notDetermined);
    EXPECT_FALSE(sim.tools.ensureCameraAccess()); // asked, and the simulated owner says no at once
    EXPECT_TRUE(sim.clock.sleeps().empty());
}

TEST(USBToolsDeathTest, APhoneThatCannotBeOpenedEndsTheTool) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto openWith = [](auto arrange) {
        SimPhones sim;
        arrange(sim);
        sim.tools.openSource({}, 0);
    };
    EXPECT_EXIT(openWith([](SimPhones& sim) { sim.devices.setAuthorization(CaptureDevices::Authorization::restricted); }),
                ::testing::ExitedWithCode(1), "^camera access denied: allow it for your terminal app in System Settings › "
                                            "Privacy & Security › Camera\n$");
    EXPECT_EXIT(openWith([](SimPhones&) {}), ::testing::ExitedWithCode(1),
                "^no iPhone screen found over USB: plug it in with a data cable, unlock it and tap Trust \\(then retry\\)\n$");
    EXPECT_EXIT(openWith([](SimPhones& sim) {
                    sim.devices.plug(phone("A1", "Kim's iPhone"));
                    sim.devices.failNextOpens("A1", CaptureSetupError{CaptureSetupError::Step::input, ""});
                }),
                ::testing::ExitedWithCode(1), "^cannot capture Kim's iPhone: cannot open Kim's iPhone\n$");
    EXPECT_EXIT(openWith([](SimPhones& sim) {
                    sim.devices.plug(phone("A1", "Kim's iPhone"));
                    sim.devices.failNextOpens("A1", CaptureSetupError{CaptureSetupError::Step::refused, "device busy"});
                }),
                ::testing::ExitedWithCode(1), "^cannot capture Kim's iPhone: device busy\n$");
}

} // namespace
} // namespace velotrine
