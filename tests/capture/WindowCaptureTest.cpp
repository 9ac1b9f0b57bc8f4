// A window capture on the simulated window server, in virtual time.
#include <gtest/gtest.h>

#include "capture/ContentCache.h"
#include "capture/ScreenPermission.h"
#include "capture/WindowCapture.h"
#include "capture/WindowDiscovery.h"
#include "platform/sim/SimWindowList.h"

namespace velotrine {
namespace {

Image grey(int width, int height, std::uint8_t value) {
    Image image = Image::blank(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = value;
    return image;
}

class WindowCaptureTest : public ::testing::Test {
protected:
    void SetUp() override { list.addWindow(21, "AirPlay", "iPhone", 200, 400, 2); }
    std::unique_ptr<WindowCapture> started() {
        auto capture = std::make_unique<WindowCapture>(*windowInfo(21, list), list, clock);
        capture->start();
        return capture;
    }
    SimWindowList list;
    ManualClock clock;
};

TEST_F(WindowCaptureTest, TheFirstFrameIsAChange) {
    auto capture = started();
    EXPECT_FALSE(capture->latest());
    EXPECT_EQ(capture->lastChange(), 0);
    list.paint(21, grey(96, 192, 100));
    ASSERT_TRUE(capture->latest());
    double at = capture->latest()->at;
    EXPECT_EQ(at, nowMs(clock));
    EXPECT_EQ(capture->frames(), 1);
    EXPECT_EQ(capture->changeTimes(0), std::vector<double>{at});
    EXPECT_EQ(capture->lastChange(), at);
}

TEST_F(WindowCaptureTest, CountsFramesButRecordsOnlyChanges) {
    auto capture = started();
    list.paint(21, grey(96, 192, 100));
    double first = nowMs(clock);
    clock.advance(Seconds(0.1));
    list.paint(21, grey(96, 192, 110)); // within the drift allowance
    clock.advance(Seconds(0.1));
    list.paint(21, grey(96, 192, 200));
    double changed = nowMs(clock);
    EXPECT_EQ(capture->frames(), 3);
    EXPECT_EQ(capture->changeTimes(0), (std::vector<double>{first, changed}));
    EXPECT_EQ(capture->changeTimes(first), std::vector<double>{changed});
    EXPECT_TRUE(capture->changeTimes(changed).empty());
}

TEST_F(WindowCaptureTest, SamplesWithoutACompletePictureChangeNothing) {
    auto capture = started();
    auto picture = std::make_shared<const Image>(grey(96, 192, 100));
    const StreamSample ignored[] = {
        {false, true, 0.0, picture},
        {true, false, 0.0, picture},
        {true, true, std::nullopt, picture},
        {true, true, static_cast<double>(FrameStatus::idle), picture},
        {true, true, 0.0, nullptr},
    };
    for (const StreamSample& sample : ignored) list.deliver(21, sample);
    EXPECT_EQ(capture->frames(), 0);
    EXPECT_FALSE(capture->latest());
}

TEST_F(WindowCaptureTest, KeepsTheNewest400Changes) {
    auto capture = started();
    for (int i = 0; i < 401; ++i) {
        clock.advance(Seconds(0.01));
        list.paint(21, grey(96, 192, i % 2 ? 250 : 0));
    }
    std::vector<double> kept = capture->changeTimes(0);
    ASSERT_EQ(kept.size(), 400u);
    EXPECT_EQ(kept.back(), capture->lastChange());
    EXPECT_GT(kept.front(), nowMs(clock) - 4.0 * 1000 + 5);
}

TEST_F(WindowCaptureTest, FollowsResizesOfAPointOrMore) {
    auto capture = started();
    EXPECT_EQ(capture->streamSize(), (StreamSize{400, 800}));
    list.resize(21, 200.5, 400.5);
    capture->checkResize();
    EXPECT_TRUE(list.updates(21).empty());
    list.resize(21, 201.25, 399);
    capture->checkResize();
    EXPECT_EQ(list.updates(21), (std::vector<StreamSize>{{403, 798}}));
    list.resize(21, 0.4, 0.2);
    capture->checkResize();
    EXPECT_EQ(list.updates(21).back(), (StreamSize{2, 2}));
    EXPECT_EQ(capture->info().frame.width, 0.4);
}

TEST_F(WindowCaptureTest, ARefreshTakesANewFrameOfAStillWindow) {
    auto capture = started();
    EXPECT_FALSE(capture->refreshed(Seconds(0.01))) << "nothing painted yet: nothing to deliver";
    list.paint(21, grey(96, 192, 100));
    clock.advance(Seconds(5)); // a still window delivers nothing of its own meanwhile
    EXPECT_TRUE(capture->refreshed(Seconds(0.01)));
    EXPECT_EQ(capture->frames(), 2);
    EXPECT_EQ(capture->latest()->at, nowMs(clock));
    capture->stop();
    EXPECT_FALSE(capture->refreshed(Seconds(0.01)));
}

TEST_F(WindowCaptureTest, AClosedWindowEndsTheCaptureButKeepsItsLastFrame) {
    auto capture = started();
    list.paint(21, grey(96, 192, 100));
    EXPECT_TRUE(capture->alive());
    list.close(21);
    capture->checkResize();
    EXPECT_FALSE(capture->alive());
    EXPECT_EQ(capture->stoppedError(), "window closed");
    EXPECT_TRUE(capture->latest());
}

TEST_F(WindowCaptureTest, TheSystemStoppingTheStreamEndsTheCapture) {
    auto capture = started();
    list.failStreams(21, "The stream was stopped by the system");
    EXPECT_FALSE(capture->alive());
    EXPECT_EQ(capture->stoppedError(), "The stream was stopped by the system");
    capture->stop();
    list.paint(21, grey(96, 192, 100));
    EXPECT_EQ(capture->frames(), 0);
}

TEST_F(WindowCaptureTest, StartFailuresCarryTheirTexts) {
    struct Case {
        std::function<void(SimWindowList&)> arrange;
        std::uint32_t window;
        std::string text;
    };
    const Case cases[] = {
        {[](SimWindowList& l) { l.setShareableUnanswered(true); }, 21,
         "ScreenCaptureKit didn't answer (Screen Recording permission?)"},
        {[](SimWindowList& l) { l.setShareableError("The user declined"); }, 21,
         "The user declined \u2014 " + SCREEN_PERMISSION_HELP()},
        {[](SimWindowList&) {}, 99, "window 99 is gone"},
        {[](SimWindowList& l) { l.setStartError("Failed to start the stream"); }, 21, "Failed to start the stream"},
        {[](SimWindowList& l) { l.setStartUnconfirmed(true); }, 21, "the capture did not start within 10 s"},
    };
    for (const Case& c : cases) {
        SimWindowList failing;
        failing.addWindow(21, "AirPlay", "", 200, 400);
        c.arrange(failing);
        WinInfo window;
        window.id = c.window;
        WindowCapture capture(window, failing, clock);
        try {
            capture.start();
            ADD_FAILURE() << c.text;
        } catch (const CaptureError& error) {
            EXPECT_EQ(error.description, c.text);
        }
        EXPECT_FALSE(capture.alive());
    }
}

TEST(ScreenPermissionTest, TheHelpSentenceNamesTheAppTwice) {
    EXPECT_EQ(screenAppNameOf(Bundle("/nonexistent/Nothing.app")), "velotrine-mirror");
    EXPECT_EQ(screenPermissionHelpFor("velotrine-mirror"),
              "Screen Recording isn't allowed for velotrine-mirror: System Settings \u203a Privacy & Security \u203a "
              "Screen & System Audio Recording \u203a turn on velotrine-mirror, then quit and reopen it (or run the "
              "command again)");
}

ContentRect found(double x, double y, double w, double h, const char* method, const char* orientation = "portrait") {
    return ContentRect{Rect{x, y, w, h}, orientation, method};
}

TEST(ContentCacheTest, AWeakerAnswerWithinTheKeptOneDoesNotMoveIt) {
    struct Step {
        ContentRect fresh;
        int width;
        ContentRect answer;
    };
    const ContentRect edges = found(0, 60, 1206, 2562, "edges");
    const ContentRect further = found(-4, 57, 1210, 2568, "fit");
    const Step steps[] = {
        {edges, 1206, edges},
        {found(-3, 57, 1212, 2568, "fit"), 1206, edges},
        {found(10, 70, 100, 100, "bbox"), 1206, edges},
        {found(0, 0, 0, 0, "blank"), 1206, edges},
        {found(0, 0, 2622, 1206, "fit", "landscape"), 1206, found(0, 0, 2622, 1206, "fit", "landscape")},
        {edges, 1206, edges},
        {further, 1206, further},
        {found(0, 60, 1206, 2562, "fit"), 1206, further},
        {found(0, 60, 1206, 2562, "fit"), 1000, found(0, 60, 1206, 2562, "fit")},
    };
    ContentCache cache;
    for (const Step& step : steps) {
        ContentRect answer = cache.steady(step.fresh, step.width, 2622);
        EXPECT_EQ(answer.json(), step.answer.json());
    }
    EXPECT_EQ(cache.lastOrientation(), "portrait");
}

TEST(ContentCacheTest, BlankAnswersAreNeverKept) {
    ContentCache cache;
    EXPECT_EQ(cache.steady(found(0, 0, 10, 20, "blank"), 10, 20).method, "blank");
    EXPECT_FALSE(cache.lastOrientation());
    EXPECT_EQ(cache.steady(found(1, 1, 5, 5, "bbox"), 10, 20).method, "bbox");
}

} // namespace
} // namespace velotrine
