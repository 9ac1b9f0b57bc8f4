// The frames and actions client over real loopback HTTP: which source gives the frame, what a failure says.
#include <gtest/gtest.h>

#include <mutex>

#include "AppFakes.h"
#include "app/Explain.h"
#include "app/TryIt.h"
#include "engine/HTTPServer.h"
#include "platform/image/ImageCodec.h"
#include "support/LoopbackClient.h"

namespace velotrine {
namespace {

using testing::FakeApp;

// A loopback server that answers with a handler and records "METHOD path?query content-type body".
class RecordingServer {
public:
    explicit RecordingServer(std::function<HTTPResponse(const HTTPRequest&)> answer)
        : answer_(std::move(answer)), server_(0, [this](const HTTPRequest& request) {
              std::lock_guard lock(mutex_);
              std::string query;
              for (const auto& [name, value] : request.query) query += (query.empty() ? "?" : "&") + name + "=" + value;
              seen_.push_back(request.method + " " + request.path + query + " " + JsonWriter::wire(request.body));
              return answer_(request);
          }) {
        server_.start();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
    std::vector<std::string> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    std::function<HTTPResponse(const HTTPRequest&)> answer_;
    mutable std::mutex mutex_;
    std::vector<std::string> seen_;
    HTTPServer server_;
};

std::string pngOf(std::uint8_t grey) {
    Image image = Image::blank(60, 130);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) std::fill_n(image.row(y) + x * 4, 3, grey);
    return *ImageCodec::encodePNG(image);
}

HTTPResponse image(std::uint8_t grey) { return {200, "image/png", {}, pngOf(grey)}; }

// The services over real HTTP to the given engine and AirPlay addresses.
struct Client {
    Client(const std::string& engine, const std::string& airplay) {
        app.engine.base = engine;
        app.engine.airplay = airplay;
        services = app.services();
        services.get = [](const std::string& url, Seconds timeout) { return HTTPClient::get(url, timeout, timeout); };
        services.post = [](const std::string& url, const std::string& json, Seconds timeout) {
            return HTTPClient::post(url, json, "application/json", timeout, timeout);
        };
    }
    TryIt tryIt() const { return TryIt(services); }
    FakeApp app;
    AppServices services;
};

std::string nobody() { return "http://127.0.0.1:" + std::to_string(::velotrine::testing::freePort()); }

TEST(TryItTest, TheOtherSourceGivesTheFrameWhenThePreferredOneFails) {
    RecordingServer engine([](const HTTPRequest& request) {
        if (request.path == "/screenshot") return image(200);
        return HTTPResponse::error("not found", 404);
    });
    Client client(engine.url(), nobody());
    client.app.phone.homeTexts = {"9:41", "Photos", "A1", "Wi-Fi"};
    const TryIt::Frame frame = client.tryIt().frame(true);
    EXPECT_EQ(frame.source, "USB cable");
    EXPECT_EQ(frame.raw, (std::vector<std::string>{"9:41", "Photos", "A1", "Wi-Fi"}));
    EXPECT_EQ(frame.ocr, (std::vector<std::string>{"Photos", "Wi-Fi"}));
    EXPECT_NEAR(*frame.luma, 200.0 / 255, 0.01);
    EXPECT_EQ(frame.screen(), PhoneScreen::awake);
    EXPECT_EQ(engine.seen(), (std::vector<std::string>{"GET /screenshot?maxEdge=900 {}"}));
}

TEST(TryItTest, AnErrorAnswerOfTheUSBScreenCountsAsAFailureOfThatSource) {
    RecordingServer engine([](const HTTPRequest&) { return HTTPResponse::error("no frame yet", 503); });
    RecordingServer airplay([](const HTTPRequest&) { return image(0); });
    Client client(engine.url(), airplay.url());
    client.app.phone.homeTexts = {};
    const TryIt::Frame frame = client.tryIt().frame(false, 700, TryIt::Reading::none);
    EXPECT_EQ(frame.source, "AirPlay");
    EXPECT_TRUE(frame.raw.empty());
    EXPECT_EQ(frame.screen(), PhoneScreen::off) << "the brightness is measured without text recognition";
    EXPECT_EQ(airplay.seen(), (std::vector<std::string>{"GET /frame.jpg?maxEdge=700 {}"}));
}

TEST(TryItTest, WithBothSourcesFailingThePreferredSourcesAdviceIsThrown) {
    RecordingServer broken([](const HTTPRequest&) { return HTTPResponse{200, "image/png", {}, "not an image"}; });
    Client client(broken.url(), nobody());
    const std::pair<bool, std::string> cases[] = {
        {true, "No picture from the iPhone. On the iPhone, open Control Center \u203A Screen Mirroring and choose this Mac."},
        {false, "No picture from the iPhone. Check that it's plugged in, awake and unlocked, and that you tapped Trust."},
    };
    for (const auto& [preferAirPlay, message] : cases) {
        try {
            client.tryIt().frame(preferAirPlay);
            ADD_FAILURE() << "no frame expected";
        } catch (const TryIt::TryError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

TEST(TryItTest, AnActionFailureComesBackAsTheOwnersSentence) {
    RecordingServer engine([](const HTTPRequest& request) {
        if (request.path == "/tap") return HTTPResponse::error("Velotrine is paused: the owner turned off control", 423);
        if (request.path == "/key") return HTTPResponse{400, "text/plain", {}, "unknown key f13"};
        if (request.path == "/swipe") return HTTPResponse{500, "text/plain", {}, ""};
        if (request.path == "/move") return HTTPResponse::error("no connected Bluetooth host named 7", 400);
        return HTTPResponse::json(Json{{"ok", true}});
    });
    Client client(engine.url() + "/", nobody());
    const TryIt tryIt = client.tryIt();
    EXPECT_EQ(tryIt.act("/home"), std::nullopt);
    EXPECT_EQ(tryIt.act("/tap", Json{{"x", 10}, {"y", 20}}), "Control is paused. Turn it back on from the Velotrine menu in the menu bar.");
    EXPECT_EQ(tryIt.act("/key", Json{{"key", "f13"}}), "unknown key f13");
    EXPECT_EQ(tryIt.act("/swipe"), "Something went wrong (500).");
    EXPECT_EQ(tryIt.act("/move"), Explain::actionError("no connected Bluetooth host named 7", 400));
    EXPECT_EQ(engine.seen().front(), "POST /home {}");
    EXPECT_EQ(engine.seen()[1], R"(POST /tap {"x":10,"y":20})");
    Client stopped(nobody(), nobody());
    EXPECT_EQ(stopped.tryIt().act("/tap"), "Velotrine's phone connection isn't answering. Quit Velotrine and open it again.");
}

TEST(TryItTest, ReadableTextsHaveTwoLetters) {
    EXPECT_TRUE(TryIt::readable({}).empty());
    EXPECT_EQ(TryIt::readable({"OK", "Wi-Fi", "9:41", "5G", "A", "A1", "Écran", "日本", "+1 ×"}),
              (std::vector<std::string>{"OK", "Wi-Fi", "Écran", "日本"}));
}

} // namespace
} // namespace velotrine
