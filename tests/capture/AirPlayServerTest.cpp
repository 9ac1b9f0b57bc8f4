// The AirPlay frame server's routes on the simulated window server, in virtual time.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fmt/format.h>

#include "capture/AirPlayServer.h"
#include "capture/ScreenPermission.h"
#include "capture/WindowDiscovery.h"
#include "platform/image/ImageCodec.h"
#include "platform/sim/SimWindowList.h"

namespace velotrine {
namespace {

constexpr const char* noWindow =
    "no AirPlay mirroring window: on the iPhone open Control Center \u203a Screen Mirroring \u203a choose this Mac";

Image picture(std::uint8_t shade) {
    Image image = Image::blank(240, 520);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.row(y) + static_cast<std::size_t>(x) * 4;
            p[0] = shade;
            p[1] = static_cast<std::uint8_t>((x + y) % 200 + 40);
            p[2] = 180;
        }
    }
    return image;
}

// Virtual time in which the window repaints itself every `period` while a request sleeps.
class RepaintingSleeper final : public Sleeper {
public:
    RepaintingSleeper(ManualClock& clock, SimWindowList& list) : clock_(clock), list_(list) {}
    void sleep(Seconds duration) override {
        clock_.sleep(duration);
        if (period_ <= Seconds::zero()) return;
        sinceRepaint_ += duration;
        while (sinceRepaint_ >= period_) {
            sinceRepaint_ -= period_;
            list_.paint(1, picture(++shade_ % 2 ? 20 : 230));
        }
    }
    void repaintEvery(Seconds period) { period_ = period; }

private:
    ManualClock& clock_;
    SimWindowList& list_;
    Seconds period_{0};
    Seconds sinceRepaint_{0};
    int shade_ = 0;
};

Json bodyJson(const HTTPReply& reply) {
    return Json::parse(reply.body);
}

class AirPlayServerTest : public ::testing::Test {
protected:
    AirPlayServer& server(std::optional<std::uint32_t> fixed = std::nullopt) {
        if (!server_) {
            server_ = std::make_unique<AirPlayServer>(
                fixed, AirPlayServer::Environment{&list, &clock, &sleeper, [this] { ++quits; }});
        }
        return *server_;
    }
    void addAirPlayWindow(bool painted = true) {
        list.addWindow(1, "AirPlay", "iPhone", 120, 260);
        if (painted) list.paint(1, picture(100));
    }
    HTTPReply get(const std::string& path, std::map<std::string, std::string> query = {}) {
        return server().handle(path, query);
    }

    SimWindowList list;
    ManualClock clock;
    RepaintingSleeper sleeper{clock, list};
    int quits = 0;
    std::unique_ptr<AirPlayServer> server_;
};

TEST_F(AirPlayServerTest, StatusWithoutPermissionListsCandidatesButCapturesNothing) {
    addAirPlayWindow();
    list.setAllowed(false);
    HTTPReply status = get("/status");
    EXPECT_EQ(status.status, 200);
    EXPECT_EQ(status.contentType, "application/json");
    Json body = bodyJson(status);
    EXPECT_EQ(body["ok"], true);
    EXPECT_EQ(body["app"], "velotrine-mirror");
    EXPECT_EQ(body["version"], "1");
    EXPECT_EQ(body["permission"], false);
    ASSERT_EQ(body["candidates"].size(), 1u);
    EXPECT_EQ(body["candidates"][0]["score"], 130);
    EXPECT_FALSE(body.contains("window"));
    EXPECT_FALSE(body.contains("frame"));
    EXPECT_FALSE(body.contains("error"));

    HTTPReply frame = get("/frame.jpg");
    EXPECT_EQ(frame.status, 503);
    EXPECT_EQ(bodyJson(frame), (Json{{"ok", false}, {"error", SCREEN_PERMISSION_HELP()}}));
    EXPECT_EQ(bodyJson(get("/status"))["error"], SCREEN_PERMISSION_HELP());
}

TEST_F(AirPlayServerTest, StatusDescribesTheCaptureAndItsFrame) {
    addAirPlayWindow();
    clock.advance(Seconds(0.01));
    Json body = bodyJson(get("/"));
    EXPECT_EQ(body["permission"], true);
    EXPECT_EQ(body["window"]["id"], 1);
    EXPECT_EQ(body["frame"]["w"], 240);
    EXPECT_EQ(body["frame"]["h"], 520);
    EXPECT_EQ(body["frame"]["frames"], 1);
    EXPECT_EQ(body["frame"]["age_ms"], 0);
    EXPECT_EQ(body["frame"]["still_ms"], 0);
    EXPECT_TRUE(body["frame"]["content"].contains("method"));
}

TEST_F(AirPlayServerTest, NoCaptureAnswers) {
    HTTPReply frame = get("/frame");
    EXPECT_EQ(frame.status, 503);
    EXPECT_EQ(bodyJson(frame), (Json{{"ok", false}, {"error", noWindow}}));
    for (const char* path : {"/wait", "/changes", "/frame.png"}) EXPECT_EQ(get(path).status, 503) << path;

    list.addWindow(1, "AirPlay", "", 120, 260);
    list.setStartError("Stream failed to start");
    EXPECT_EQ(bodyJson(get("/frame"))["error"], "cannot capture AirPlay window 1: Stream failed to start");
    list.setStartError(std::nullopt);
    list.setStartUnconfirmed(true);
    EXPECT_EQ(bodyJson(get("/frame"))["error"], "cannot capture AirPlay window 1: the capture did not start within 10 s");
}

TEST_F(AirPlayServerTest, ACaptureWithoutFramesStillBecomesCurrent) {
    addAirPlayWindow(false);
    HTTPReply frame = get("/frame");
    EXPECT_EQ(frame.status, 503);
    EXPECT_EQ(bodyJson(frame), (Json{{"ok", false}, {"error", "no frame yet from the AirPlay window"}}));
    EXPECT_GE(clock.elapsed().count(), 5.0);
    EXPECT_LT(clock.elapsed().count(), 5.3);
    EXPECT_EQ(list.streamsStarted(), 1);
    EXPECT_FALSE(server().lastError());
}

TEST_F(AirPlayServerTest, FrameRoutesChooseFormatCropAndSize) {
    addAirPlayWindow();
    struct Case {
        std::string path;
        std::map<std::string, std::string> query;
        const char* type;
        int longEdge;
    };
    const Case cases[] = {
        {"/frame.jpg", {{"format", "png"}}, "image/png", 520},
        {"/frame.png", {{"format", "jpg"}}, "image/png", 520},
        {"/frame.jpg", {{"maxEdge", "abc"}}, "image/jpeg", 520},
        {"/frame.jpg", {{"maxEdge", "+100"}}, "image/jpeg", 100},
        {"/frame.jpg", {{"maxEdge", "100"}, {"crop", "0"}}, "image/jpeg", 100},
    };
    for (const Case& c : cases) {
        HTTPReply reply = get(c.path, c.query);
        ASSERT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.contentType, c.type);
        auto image = ImageCodec::decode(reply.body);
        ASSERT_TRUE(image);
        EXPECT_EQ(std::max(image->width, image->height), c.longEdge);
    }
    Json whole = bodyJson(get("/frame", {{"crop", "0"}, {"ocr", "true"}}));
    EXPECT_EQ(whole["fw"], whole["window"]["w"]);
    EXPECT_EQ(whole["fh"], whole["window"]["h"]);
    EXPECT_TRUE(whole.contains("content"));
    EXPECT_FALSE(whole.contains("ocr"));
    EXPECT_FALSE(whole.contains("data"));
    EXPECT_EQ(whole["mime"], "image/jpeg");
    EXPECT_EQ(whole["image"].get<std::string>().substr(0, 4), "/9j/"); // a JPEG's first bytes in Base64
    EXPECT_EQ(list.streamsStarted(), 1);
}

TEST_F(AirPlayServerTest, WaitSettlesOnAStillPictureAfterTheFirstPause) {
    addAirPlayWindow();
    Json body = bodyJson(get("/wait"));
    EXPECT_EQ(body["settled"], true);
    EXPECT_EQ(body["changes"], 0);
    EXPECT_EQ(body["first_change_ms"], -1);
    EXPECT_GE(body["waited_ms"].get<int>(), 900);
    EXPECT_LT(body["waited_ms"].get<int>(), 915);

    Json quick = bodyJson(get("/wait", {{"min", "0"}, {"first", "0"}}));
    EXPECT_EQ(quick["settled"], true);
    EXPECT_EQ(quick["waited_ms"], 0);
}

TEST_F(AirPlayServerTest, WaitGivesUpOnAPictureThatKeepsChanging) {
    addAirPlayWindow();
    sleeper.repaintEvery(Seconds(0.1));
    Json body = bodyJson(get("/wait"));
    EXPECT_EQ(body["settled"], false);
    EXPECT_GE(body["waited_ms"].get<int>(), 2500);
    EXPECT_LT(body["waited_ms"].get<int>(), 2515);
    EXPECT_GE(body["changes"].get<int>(), 24);
}

TEST_F(AirPlayServerTest, WaitCountsChangesFromSince) {
    addAirPlayWindow();
    ASSERT_TRUE(server().capture());
    double since = nowMs(clock);
    clock.advance(Seconds(0.1));
    list.paint(1, picture(240));
    clock.advance(Seconds(0.25));
    Json body = bodyJson(get("/wait", {{"since", fmt::format("{:.3f}", since)}}));
    EXPECT_EQ(body["settled"], true);
    EXPECT_EQ(body["changes"], 1);
    EXPECT_EQ(body["first_change_ms"], 100);
    EXPECT_EQ(body["waited_ms"], 0);
    EXPECT_EQ(body["still_ms"], 250);
}

TEST_F(AirPlayServerTest, WaitAnswersInBoundedTimeWhateverItIsAsked) {
    addAirPlayWindow();
    const std::map<std::string, std::string> queries[] = {
        {{"since", "1e20"}},
        {{"since", "nan"}, {"max", "inf"}},
        {{"max", "1e300"}, {"min", "1e300"}, {"first", "1e300"}},
        {{"since", "-1e300"}},
    };
    for (const auto& query : queries) {
        ManualClock::TimePoint before = clock.now();
        HTTPReply reply = get("/wait", query);
        EXPECT_EQ(reply.status, 200);
        EXPECT_LE(clock.now() - before, std::chrono::seconds(61));
        EXPECT_TRUE(bodyJson(reply)["since_ms"].is_number_integer());
    }
}

TEST_F(AirPlayServerTest, WaitOnACaptureWithoutChangesHasNoStillTime) {
    addAirPlayWindow(false);
    Json body = bodyJson(get("/wait", {{"min", "0"}, {"first", "0"}}));
    EXPECT_EQ(body["still_ms"], -1);
}

TEST_F(AirPlayServerTest, ChangesListsTheKeptTimesAfterSince) {
    addAirPlayWindow();
    ASSERT_TRUE(server().capture());
    clock.advance(Seconds(0.5));
    list.paint(1, picture(250));
    Json all = bodyJson(get("/changes"));
    EXPECT_EQ(all["changes"].size(), 2u);
    EXPECT_DOUBLE_EQ(all["now"].get<double>(), nowMs(clock));
    EXPECT_TRUE(bodyJson(get("/changes", {{"since", "1e20"}}))["changes"].empty());
    EXPECT_EQ(bodyJson(get("/changes", {{"since", fmt::format("{:.3f}", all["changes"][0].get<double>())}}))["changes"].size(), 1u);
}

TEST_F(AirPlayServerTest, OnlyExactPathsAreRoutes) {
    for (const char* path : {"/Status", "/frame/", "/quit/", "/nothing"}) {
        HTTPReply reply = get(path);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.body, R"({"error":"not found","ok":false})");
    }
    EXPECT_EQ(quits, 0);
    HTTPReply quit = get("/quit");
    EXPECT_EQ(quit.status, 200);
    EXPECT_EQ(quit.body, R"({"ok":true})");
    EXPECT_EQ(quits, 1);
}

TEST_F(AirPlayServerTest, ADeadCaptureIsReplacedAndAClosedFixedWindowFallsBackToTheBestCandidate) {
    list.addWindow(7, "Viewer", "notes", 300, 300);
    addAirPlayWindow();
    list.paint(7, picture(60));
    ASSERT_EQ(server(7).capture()->windowID(), 7u);
    list.close(7);
    EXPECT_EQ(server().capture()->windowID(), 1u);
    list.failStreams(1, "stopped");
    EXPECT_EQ(server().capture()->windowID(), 1u);
    EXPECT_EQ(list.streamsStarted(), 3);
    list.close(1);
    EXPECT_FALSE(server().capture());
    EXPECT_EQ(server().lastError(), noWindow);
}

TEST_F(AirPlayServerTest, DroppingTheCaptureMakesTheNextCallStartAnother) {
    addAirPlayWindow();
    ASSERT_TRUE(server().capture());
    server().dropCapture();
    ASSERT_TRUE(server().capture());
    EXPECT_EQ(list.streamsStarted(), 2);
}

TEST(AirPlayServerConcurrencyTest, TwoRequestsWithoutACaptureShareOne) {
    SimWindowList list;
    list.addWindow(1, "AirPlay", "iPhone", 120, 260);
    list.paint(1, picture(100));
    ManualClock clock;
    AirPlayServer server(std::nullopt, AirPlayServer::Environment{&list, &clock, &clock, [] {}});
    std::atomic<int> ok{0};
    std::vector<std::thread> requests;
    for (int i = 0; i < 2; ++i) {
        requests.emplace_back([&] {
            if (server.handle("/frame.jpg", {}).status == 200) ++ok;
        });
    }
    for (std::thread& request : requests) request.join();
    EXPECT_EQ(ok.load(), 2);
    EXPECT_EQ(list.streamsStarted(), 1);
}

} // namespace
} // namespace velotrine
