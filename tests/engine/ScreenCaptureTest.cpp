// USB screens: which devices become screens, what a refresh changes, the order of screens and their pictures.
#include <gtest/gtest.h>

#include <thread>

#include "engine/ScreenCapture.h"
#include "engine/SnapshotSize.h"
#include "platform/image/ImageCodec.h"
#include "platform/sim/SimCaptureDevices.h"

namespace velotrine {
namespace {

CaptureDevice phone(const std::string& id, const std::string& name) { return {id, name, "iOS Device", true}; }

struct Registry {
    SimCaptureDevices devices;
    ManualClock clock;
    ScreenCapture capture{devices, clock};
    int changes = 0;

    Registry() { capture.setOnScreensChanged([this] { ++changes; }); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& screen : capture.all()) out.push_back(screen->name() + "/" + screen->id());
        return out;
    }
};

std::string logged(const std::function<void()>& work) {
    testing::internal::CaptureStderr();
    work();
    return testing::internal::GetCapturedStderr();
}

TEST(ScreenCaptureTest, OnlyConnectedDevicesWithAnIOSModelBecomeScreens) {
    Registry registry;
    registry.devices.plug({"cam", "FaceTime HD", "UVC Camera", true});
    registry.devices.plug({"off", "iPhone Off", "iOS Device", false});
    registry.devices.plug({"lower", "iPhone lower", "ios device", true});
    const std::string log = logged([&] { registry.capture.start(); });
    EXPECT_TRUE(registry.capture.all().empty());
    EXPECT_NE(log.find("camera access granted"), std::string::npos);
    EXPECT_NE(log.find("no iPhone screen yet (plug in over USB and trust this Mac)\n"), std::string::npos);
    EXPECT_EQ(registry.changes, 0);
}

TEST(ScreenCaptureTest, RefreshesChangeOnlyWhatChangedAndKeepRunningCaptures) {
    Registry registry;
    registry.capture.start();
    std::string log = logged([&] {
        registry.devices.plug(phone("A1", "iPhone A"));
        registry.devices.plug(phone("B1", "iPhone B"));
    });
    EXPECT_NE(log.find("capturing iPhone A (A1)\n"), std::string::npos);
    EXPECT_EQ(registry.changes, 2);
    registry.devices.plug(phone("B1", "iPhone B")); // the same devices again
    EXPECT_EQ(registry.changes, 2);
    EXPECT_EQ(registry.devices.openSessions("A1"), 1);

    log = logged([&] { registry.devices.unplug("B1"); });
    EXPECT_NE(log.find("screen gone: iPhone B\n"), std::string::npos);
    EXPECT_EQ(registry.changes, 3);
    EXPECT_EQ(registry.names(), std::vector<std::string>{"iPhone A/A1"});
    EXPECT_EQ(registry.devices.openSessions("A1"), 1);
}

TEST(ScreenCaptureTest, RestartCallsBackOnceMoreThanItsRefresh) {
    Registry registry;
    registry.capture.start();
    registry.capture.restart();
    EXPECT_EQ(registry.changes, 1);
    registry.devices.plug(phone("A1", "iPhone"));
    registry.changes = 0;
    const std::string log = logged([&] { registry.capture.restart(); });
    EXPECT_EQ(registry.changes, 2);
    EXPECT_NE(log.find("capturing iPhone (A1)"), std::string::npos);
    EXPECT_EQ(registry.devices.openSessions("A1"), 1);
}

TEST(ScreenCaptureTest, ScreensAreOrderedByNameThenId) {
    Registry registry;
    registry.capture.start();
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
             {"z", "iPhone A"}, {"y", "iPhone 2"}, {"x2", "iPhone"}, {"x1", "iPhone"}})
        registry.devices.plug(phone(id, name));
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"iPhone/x1", "iPhone/x2", "iPhone 2/y", "iPhone A/z"}));
}

TEST(ScreenCaptureTest, AFailedCaptureIsLoggedAndTriedAgainLater) {
    struct Case {
        CaptureSetupError error;
        std::string logLine;
    };
    const Case cases[] = {
        {{CaptureSetupError::Step::input, ""}, "capture failed for iPhone: cannot capture iPhone\n"},
        {{CaptureSetupError::Step::output, ""}, "capture failed for iPhone: cannot read frames from iPhone\n"},
        {{CaptureSetupError::Step::refused, "device busy"}, "capture failed for iPhone: device busy\n"},
    };
    for (const Case& c : cases) {
        Registry registry;
        registry.capture.start();
        registry.devices.failNextOpens("A1", c.error);
        const std::string log = logged([&] { registry.devices.plug(phone("A1", "iPhone")); });
        EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
        EXPECT_EQ(registry.changes, 0);
        registry.devices.failNextOpens("A1", std::nullopt);
        registry.devices.plug(phone("B1", "Other")); // any plug event refreshes
        EXPECT_EQ(registry.capture.all().size(), 2u);
    }
}

Image picture(int width, int height) {
    Image image = Image::blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.row(y)[x * 4 + 2] = static_cast<std::uint8_t>(x % 256);
    return image;
}

struct OneScreen : Registry {
    std::shared_ptr<Screen> screen;
    OneScreen() {
        capture.start();
        devices.plug(phone("A1", "iPhone"));
        screen = capture.all().at(0);
    }
};

TEST(ScreenTest, WithoutAFrameEverythingIsAbsent) {
    OneScreen one;
    EXPECT_FALSE(one.screen->frame());
    EXPECT_FALSE(one.screen->size());
    EXPECT_FALSE(one.screen->frameAge());
    EXPECT_FALSE(one.screen->snapshot(true, std::nullopt, std::nullopt));
    EXPECT_FALSE(one.screen->thumbnail(90, 195));

    one.devices.show("A1", nullptr); // a frame that carried no picture
    EXPECT_FALSE(one.screen->size());
    EXPECT_FALSE(one.screen->thumbnail(90, 195));
    one.clock.advance(Seconds(2.5));
    EXPECT_DOUBLE_EQ(one.screen->frameAge().value_or(-1), 2.5);
}

TEST(ScreenTest, AFrameIsConvertedOnceAndOnlyWhenAPictureIsAskedFor) {
    OneScreen one;
    int conversions = 0;
    one.devices.show("A1", std::make_shared<const CaptureFrame>(300, 600, [&] {
                         ++conversions;
                         return std::optional<Image>(picture(300, 600));
                     }));
    EXPECT_EQ(one.screen->size(), (std::pair<double, double>(300, 600)));
    EXPECT_TRUE(one.screen->frameAge());
    EXPECT_EQ(conversions, 0);
    EXPECT_TRUE(one.screen->thumbnail(90, 195));
    EXPECT_TRUE(one.screen->snapshot(false, std::nullopt, 100));
    EXPECT_EQ(conversions, 1);
}

TEST(ScreenTest, ConcurrencyAFrameCountsFromTheMomentAskedForAlsoWhenItArrivesWhileTheReaderWaits) {
    OneScreen one;
    const auto show = [&](int width) { one.devices.show("A1", CaptureFrame::of(std::make_shared<const Image>(picture(width, 20)))); };
    show(10);
    const Clock::TimePoint shown = one.clock.now();
    SharedImage fresh = one.screen->frameSince(shown, shown);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->width, 10);

    one.clock.advance(Seconds(0.3));
    const Clock::TimePoint asked = one.clock.now();
    EXPECT_FALSE(one.screen->frameSince(asked, asked)) << "the newest frame is older than the moment asked for";
    // A frame that arrives while the reader waits is the one it gets.
    std::thread capture([&] { show(30); });
    fresh = one.screen->frameSince(asked, asked + std::chrono::seconds(30));
    capture.join();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->width, 30);
}

TEST(ScreenTest, ConcurrencyAFrameAFollowerWaitsForIsTheFirstItTakesOrAnyOnceItSurelyWillDo) {
    OneScreen one;
    const auto show = [&](int width) { one.devices.show("A1", CaptureFrame::of(std::make_shared<const Image>(picture(width, 20)))); };
    show(10);
    one.clock.advance(Seconds(0.3));
    const Clock::TimePoint since = one.clock.now();
    show(20);
    // Each frame is looked at as it comes: the one after a frame turned down is the next one looked at.
    std::vector<int> looked;
    const auto thirty = [&](const Image& frame) {
        looked.push_back(frame.width);
        if (frame.width == 20) show(30);
        return frame.width == 30;
    };
    SharedImage taken = one.screen->frameWhere(since, thirty, since + std::chrono::seconds(30), since + std::chrono::seconds(31));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width, 30);
    EXPECT_EQ(looked, (std::vector<int>{20, 30})) << "the frame from before the moment asked for is not looked at";

    // None will do: from the moment any will, the first to arrive then is taken as it is.
    const Clock::TimePoint anyFrom = one.clock.now() + std::chrono::milliseconds(50);
    std::thread capture([&] {
        one.clock.advance(std::chrono::milliseconds(50));
        show(40);
    });
    taken = one.screen->frameWhere(since, [](const Image&) { return false; }, anyFrom, anyFrom + std::chrono::seconds(30));
    capture.join();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width, 40);
}

TEST(ScreenTest, SnapshotsScaleByTheRuleAndThumbnailsStretch) {
    OneScreen one;
    one.devices.show("A1", CaptureFrame::of(std::make_shared<const Image>(picture(1000, 2000))));
    EXPECT_EQ(one.screen->size(), (std::pair<double, double>(1000, 2000)));
    struct Case {
        bool png;
        std::optional<int> maxWidth, maxEdge;
        int width, height;
    };
    const Case cases[] = {
        {true, std::nullopt, std::nullopt, 1000, 2000},
        {false, 500, 800, 400, 800},
        {true, 4000, 9000, 1000, 2000},
        {false, 250, std::nullopt, 250, 500},
    };
    for (const Case& c : cases) {
        auto bytes = one.screen->snapshot(c.png, c.maxWidth, c.maxEdge);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->substr(0, 4) == "\x89PNG", c.png);
        auto decoded = ImageCodec::decode(*bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(PixelSize(decoded->width, decoded->height), PixelSize(c.width, c.height));
    }
    one.devices.show("A1", CaptureFrame::of(std::make_shared<const Image>(picture(2000, 1000)))); // landscape
    auto thumbnail = one.screen->thumbnail(90, 195);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->size(), 17550u);
}

TEST(SnapshotSizeTest, ScalesDownByWidthAndEdgeRoundingHalvesAway) {
    struct Case {
        std::optional<int> maxWidth, maxEdge;
        double width, height;
        PixelSize size;
    };
    const Case cases[] = {
        {std::nullopt, 1000, 1179, 2556, {461, 1000}},
        {std::nullopt, 5000, 1179, 2556, {1179, 2556}},
        {std::nullopt, 1280, 1206, 2622, {589, 1280}},
        {500, 800, 1000, 2000, {400, 800}},
        {3, std::nullopt, 6, 5, {3, 3}}, // 2.5 rounds up
        {std::nullopt, 1, 1, 5000, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapshotSize(c.maxWidth, c.maxEdge, c.width, c.height), c.size) << c.width << "x" << c.height;
}

} // namespace
} // namespace velotrine
