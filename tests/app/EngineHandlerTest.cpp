// The engine's request handler over a recording phone link: pause, payment gate, "/look", the status keys and the gate's frames.
#include <gtest/gtest.h>

#include "app/EngineBench.h"
#include "app/EngineHandler.h"
#include "app/GatePhone.h"
#include "app/GuardFrame.h"
#include "engine/AppInfo.h"
#include "engine/Devices.h"
#include "engine/HIDPeripheral.h"
#include "engine/Input.h"
#include "engine/PeripheralHosts.h"
#include "engine/ScreenCapture.h"
#include "platform/sim/SimCaptureDevices.h"
#include "platform/sim/SimulatedBluetooth.h"
#include "platform/image/ImageCodec.h"
#include "support/LoopbackClient.h"
#include "support/RawListener.h"
#include "util/Base64.h"

#include <thread>

namespace velotrine {
namespace {

using testing::AnsweringServer;
using testing::freePort;

// A shop's checkout as the recognizer reads it: line boxes in pixels of a 1206 x 2622 screen.
std::vector<TextObservation> checkoutLines() {
    const std::tuple<const char*, double, double, double, double> lines[] = {
        {"Checkout", 65, 252, 526, 80},     {"Wireless Headphones $199.00", 98, 591, 990, 50},
        {"Total $246.24", 96, 1204, 994, 55}, {"Pay Now", 501, 1676, 252, 50}, {"Cancel", 523, 1881, 165, 39},
    };
    std::vector<TextObservation> observations;
    for (const auto& [text, x, y, w, h] : lines) {
        observations.push_back({{x / 1206, 1 - (y + h) / 2622, w / 1206, h / 2622}, {{text, 0.9f}}});
    }
    return observations;
}
// The middle of its "Pay Now" on a screenshot at half that size.
const char* const payNowTap = R"({"x":313,"y":850})";

HTTPRequest request(const std::string& method, const std::string& path, const std::string& body = "{}",
                    std::map<std::string, std::string> query = {}) {
    return HTTPRequest{method, path, std::move(query), Json::parse(body)};
}

HTTPResponse picture(const std::string& bytes) { return HTTPResponse{200, "image/png", {}, bytes}; }

class EngineHandlerTest : public ::testing::Test {
protected:
    HTTPResponse handle(const HTTPRequest& request) const { return EngineHandler(engine)(request); }
    // The routes answer GET "/screenshot" with this answer, everything else as at first.
    void screenshotAnswers(HTTPResponse answer) {
        bench.link.setRoutes([answer](const HTTPRequest& request) {
            if (request.method == "GET" && request.path == "/screenshot") return answer;
            return testing::FakePhoneLink::defaultRoutes(request);
        });
    }
    std::vector<std::string> screenshotsTaken() const {
        std::vector<std::string> taken;
        for (const auto& call : bench.link.requests()) {
            if (call.rfind("GET /screenshot", 0) == 0) taken.push_back(call);
        }
        return taken;
    }

    // The phone's pointer is parked already, so the gate judges the screen's one frame as it stands.
    void SetUp() override { bench.link.driver->setPosition(PhoneInput::Point{1, 1}); }

    testing::EngineBench bench;
    std::shared_ptr<Engine> engine = bench.makeEngine();
    // The phone shows the checkout.
    void showCheckout() {
        bench.recognizer.setResult({checkoutLines(), std::nullopt});
        screenshotAnswers(picture(checkout));
    }

    const std::string checkout = ImageCodec::encodePNG(Image::blank(603, 1311)).value_or("");
};

TEST_F(EngineHandlerTest, WhilePausedActionsAreRefusedBeforeTheGateAndTheRoutes) {
    ASSERT_FALSE(engine->setPaused(true));
    for (const std::string& path : Engine::actions) {
        HTTPResponse answer = handle(request("POST", path, payNowTap));
        EXPECT_EQ(answer.status, 423) << path;
        EXPECT_EQ(answer.body, JsonWriter::wire(Json{{"error", EngineHandler::pausedText}})) << path;
    }
    EXPECT_TRUE(bench.link.requests().empty());
    EXPECT_EQ(bench.owner.questions, 0);

    EXPECT_EQ(handle(request("POST", "/match", R"({"force":true})")).status, 404); // the routes' own answer
    EXPECT_EQ(handle(request("GET", "/tap")).body, R"({"error":"not found"})");
    EXPECT_EQ(Json::parse(handle(request("GET", "/status")).body)["paused"], true);
    EXPECT_EQ(bench.link.requests(), (std::vector<std::string>{"POST /match", "GET /tap", "GET /status"}));
}

TEST_F(EngineHandlerTest, WithoutPauseOrGuardAnActionAnswersWhatTheRoutesAnswer) {
    ASSERT_FALSE(bench.defaults.set(PaymentGate::defaultsKey, false));
    const HTTPResponse routed{400, "application/json", {{"X-Kept", "1"}}, R"({"error":"the client closed the connection"})"};
    bench.link.setRoutes([&](const HTTPRequest&) { return routed; });
    HTTPResponse answer = handle(request("POST", "/tap", payNowTap));
    EXPECT_EQ(answer.status, routed.status);
    EXPECT_EQ(answer.headers, routed.headers);
    EXPECT_EQ(answer.body, routed.body);
    EXPECT_EQ(bench.link.requests(), std::vector<std::string>{"POST /tap"});
}

TEST_F(EngineHandlerTest, AnActionTheRoutesCannotReadIsAnsweredBeforeTheGate) {
    showCheckout();
    for (const char* body : {"{}", R"({"x":"313","y":850})", R"({"x":313,"y":850,"width":0})"}) {
        HTTPResponse answer = handle(request("POST", "/tap", body));
        EXPECT_EQ(answer.status, 400) << body;
    }
    EXPECT_EQ(handle(request("POST", "/key", R"({"key":"\r"})")).body, R"({"error":"unknown key \r"})");
    EXPECT_TRUE(bench.link.requests().empty()) << "no screen read, nothing played";
    EXPECT_EQ(bench.owner.questions, 0);
}

TEST_F(EngineHandlerTest, StatusAnswersCarryTheAppsFourKeysInOrder) {
    const std::string version = AppInfo::version();
    struct Case {
        std::string method, path;
        HTTPResponse routed;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"GET", "/status", HTTPResponse::json(Json{{"devices", Json::array()}, {"bluetooth", "on"}}), 200,
         R"({"app":"Velotrine","bluetooth":"on","devices":[],"paused":false,"paymentGuard":true,"version":")" + version + "\"}"},
        {"GET", "/", HTTPResponse::json(Json{{"hostInput", true}}), 200,
         R"({"app":"Velotrine","hostInput":true,"paused":false,"paymentGuard":true,"version":")" + version + "\"}"},
        {"POST", "/status", HTTPResponse::error("not found", 404), 404,
         R"({"app":"Velotrine","error":"not found","paused":false,"paymentGuard":true,"version":")" + version + "\"}"},
        {"GET", "/status", HTTPResponse{200, "text/plain", {}, "not json"}, 200, "not json"},
        {"GET", "/status", HTTPResponse::json(Json::array({1})), 200, "[1]"},
        {"GET", "/devices", HTTPResponse::json(Json{{"devices", Json::array()}}), 200, R"({"devices":[]})"},
    };
    for (const Case& c : cases) {
        bench.link.setRoutes([&](const HTTPRequest&) { return c.routed; });
        HTTPResponse answer = handle(request(c.method, c.path));
        EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(answer.contentType, c.routed.contentType);
        EXPECT_EQ(answer.body, c.body) << c.method << " " << c.path;
    }
}

TEST_F(EngineHandlerTest, LookAnswersTheScreenshotWithItsTextAndPutsAPaymentUnderChecking) {
    bench.recognizer.setResult({checkoutLines(), std::nullopt});
    HTTPResponse shot = picture(checkout);
    shot.headers = {{"X-Device", "SIM-IPHONE-1"}, {"X-Image-Width", "603"}, {"X-Offset", "-5"}, {"X-Note", "12a"}};
    screenshotAnswers(shot);

    // Typing a word is judged only after a payment was seen: the gate reads no screen for it yet.
    handle(request("POST", "/type", R"({"text":"hello"})"));
    EXPECT_TRUE(screenshotsTaken().empty());
    EXPECT_EQ(bench.recognizer.performed(), 0);

    HTTPResponse answer = handle(request("GET", "/look", "{}", {{"format", "png"}, {"device", "SIM"}}));
    EXPECT_EQ(screenshotsTaken(), std::vector<std::string>{"GET /screenshot?device=SIM&format=png"});
    ASSERT_EQ(answer.status, 200) << answer.body;
    Json look = Json::parse(answer.body);
    EXPECT_EQ(look["image"], Base64::encoded(checkout));
    EXPECT_EQ(look["mimeType"], "image/png");
    EXPECT_EQ(look["x-device"], "SIM-IPHONE-1");
    EXPECT_EQ(look["x-image-width"], 603);
    EXPECT_EQ(look["x-offset"], -5);
    EXPECT_EQ(look["x-note"], "12a");
    ASSERT_EQ(look["ocr"].size(), 5u);
    EXPECT_EQ(look["ocr"][3], (Json{{"text", "Pay Now"}, {"conf", 0.8999999761581421}, {"x", 251}, {"y", 838}, {"w", 126}, {"h", 25}}));

    handle(request("POST", "/type", R"({"text":"hello"})"));
    EXPECT_EQ(bench.recognizer.performed(), 2); // now the gate reads the screen first
}

TEST_F(EngineHandlerTest, LookPassesScreenshotFailuresOnAndRefusesAPictureItCannotRead) {
    const std::pair<HTTPResponse, HTTPResponse> cases[] = {
        {HTTPResponse::error("no frame yet from iPhone: unlock it", 503), HTTPResponse::error("no frame yet from iPhone: unlock it", 503)},
        {HTTPResponse{200, "text/plain", {{"X-Device", "A"}}, "hello"}, HTTPResponse{200, "text/plain", {{"X-Device", "A"}}, "hello"}},
        {picture("not a png"), HTTPResponse::error("couldn't read the frame", 500)},
    };
    for (const auto& [routed, expected] : cases) {
        screenshotAnswers(routed);
        HTTPResponse answer = handle(request("GET", "/look"));
        EXPECT_EQ(answer.status, expected.status);
        EXPECT_EQ(answer.contentType, expected.contentType);
        EXPECT_EQ(answer.headers, expected.headers);
        EXPECT_EQ(answer.body, expected.body);
    }
}

TEST_F(EngineHandlerTest, AnActionThatWaitedForTheOwnerStillHonoursAPauseMadeMeanwhile) {
    showCheckout();
    bench.owner.answer = [&] {
        EXPECT_FALSE(engine->setPaused(true)); // the owner pauses control, then approves
        return ApprovalAnswer::approve;
    };
    HTTPResponse answer = handle(request("POST", "/tap", payNowTap));
    EXPECT_EQ(bench.owner.questions, 1);
    EXPECT_EQ(answer.status, 423);
    EXPECT_EQ(answer.body, JsonWriter::wire(Json{{"error", EngineHandler::pausedText}}));
    for (const auto& call : bench.link.requests()) EXPECT_NE(call, "POST /tap");
}

// The engine's own route table over the real input driver and peripheral, on a simulated radio
// with one phone; the owner pauses control during one pause of the driver.
class PauseInFlightTest : public EngineHandlerTest {
protected:
    class OwnerPausesDuring final : public Sleeper {
    public:
        OwnerPausesDuring(Engine& engine, int pause) : engine_(engine), pause_(pause) {}
        void sleep(Seconds) override {
            if (++pauses_ == pause_) {
                EXPECT_FALSE(engine_.setPaused(true));
            }
        }

    private:
        Engine& engine_;
        const int pause_;
        int pauses_ = 0; // on the input queue
    };

    void SetUp() override {
        peripheral.start();
        settle();
        radio.host(phone).subscribeToInputReports();
        settle();
        bench.link.setRoutes([this](const HTTPRequest& request) { return Routes::handle(request, registry, hosts); });
        bench.link.setActions([this](const HTTPRequest& request) { return Routes::read(request, registry, hosts); },
                              [this](const PhoneAction& action) { return Routes::play(action, registry); });
    }
    void settle() {
        for (int i = 0; i < 20; ++i) peripheral.flush();
    }
    // The keyboard reports the phone received.
    std::vector<std::vector<std::uint8_t>> keyboard() {
        settle();
        auto reports = radio.host(phone).reports(ReportID::keyboard);
        reports.erase(reports.begin()); // the zero report every phone gets on subscribing
        return reports;
    }

    static constexpr int pauseDuring = 41; // while the 21st character's key is down
    const UUID phone = *UUID::parse("11111111-2222-3333-4444-555555555555");
    SimulatedBluetooth radio;
    HIDPeripheral peripheral{"Velotrine", radio.factory()};
    OwnerPausesDuring owner{*engine, pauseDuring};
    PeripheralHosts hosts{peripheral, owner};
    SimCaptureDevices devices;
    ScreenCapture screens{devices, bench.clock};
    Devices registry{screens, hosts, bench.clock, bench.folder / "pairings.json"};
};

TEST_F(PauseInFlightTest, ConcurrencyAPausedTypingStopsAtOnceWithNoKeyLeftHeld) {
    ::testing::internal::CaptureStderr();
    const HTTPResponse answer = handle(request("POST", "/type", JsonWriter::wire(Json{{"text", std::string(300, 'k')}})));
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer.status, 423);
    EXPECT_EQ(answer.body, JsonWriter::wire(Json{{"error", EngineHandler::pausedText}}));
    const auto reports = keyboard();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(pauseDuring) + 1) << "no report after the pause but the release";
    EXPECT_EQ(reports[pauseDuring - 1], (std::vector<std::uint8_t>{0, 0, 0x0E, 0, 0, 0, 0, 0}));
    EXPECT_EQ(reports.back(), std::vector<std::uint8_t>(8, 0));
    EXPECT_NE(logged.find("input: typing for " + phone.text() + " stopped part way; what it held is released"), std::string::npos)
        << logged;

    EXPECT_FALSE(engine->setPaused(false));
    EXPECT_EQ(handle(request("POST", "/type", R"({"text":"ok"})")).status, 200) << "a resumed engine types again";
    EXPECT_EQ(keyboard().size(), static_cast<std::size_t>(pauseDuring) + 1 + 4);
}

TEST_F(PauseInFlightTest, TheGatesOwnPointerMovesPlayWholeUnderAPauseAndForAClientThatLeft) {
    bench.link.ownDriver = std::make_shared<Input>(phone, peripheral, bench.clock);
    PhoneAction tap;
    tap.kind = PhoneAction::Kind::tap;
    tap.host = phone;
    GatePhone gatePhone(*engine, tap);
    {
        StopCondition::Scope paused([] { return true; });
        WaitingClient::Scope gone([] { return true; });
        gatePhone.approach({0.5, 0.5}); // to a pay button, say
        gatePhone.movePointer(PaymentGate::parkingSpot);
        EXPECT_FALSE(paused.stopped());
    }
    settle();
    auto pointer = radio.host(phone).reports(ReportID::absolutePointer);
    pointer.erase(pointer.begin()); // the zero report every phone gets on subscribing
    EXPECT_EQ(pointer, (std::vector<std::vector<std::uint8_t>>{{0, 0, 0x40, 0, 0x40}, {0, 0xFF, 0x7F, 0xFF, 0x7F}}));
}

TEST_F(EngineHandlerTest, AHostThatIsGoneAnswersShuttingDown) {
    EngineHandler handler(engine);
    engine.reset();
    HTTPResponse answer = handler(request("GET", "/status"));
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.body, R"({"error":"shutting down"})");
}

class GuardFrameTest : public EngineHandlerTest {
protected:
    std::optional<PaymentGate::Frame> frameFor(const PhoneAction& action, Clock::TimePoint since) {
        ::testing::internal::CaptureStderr();
        auto frame = guardFrame(*engine, action, since);
        logged = ::testing::internal::GetCapturedStderr();
        return frame;
    }
    // A tap read for the phone's USB screen, or for its host without one.
    PhoneAction tapOn(std::optional<Device> device) {
        PhoneAction tap;
        tap.kind = PhoneAction::Kind::tap;
        tap.host = testing::FakePhoneLink::host;
        tap.device = std::move(device);
        return tap;
    }
    PhoneAction usbTap() { return tapOn(Device{bench.link.screen, testing::FakePhoneLink::host}); }
    std::string logged;
    const std::string blank = ImageCodec::encodePNG(Image::blank(100, 200)).value_or("");
};

TEST_F(GuardFrameTest, TheUSBFrameIsTheSelectedScreensFirstSinceTheMomentAsked) {
    const Clock::TimePoint shown = bench.clock.now();
    auto frame = frameFor(usbTap(), shown);
    ASSERT_TRUE(frame) << logged;
    EXPECT_EQ(frame->size.width, 603);
    EXPECT_EQ(frame->size.height, 1311);
    EXPECT_TRUE(frame->textRecognized);
    EXPECT_TRUE(screenshotsTaken().empty()) << "the frame itself, not a screenshot of it";

    // A frame from before the moment asked for does not count, however long its screen has shown it.
    bench.clock.advance(2 * freshFrameWait);
    EXPECT_FALSE(frameFor(usbTap(), shown + std::chrono::milliseconds(1)));
    EXPECT_NE(logged.find("payment guard: no frame for /tap: no new frame from iPhone within a second\n"), std::string::npos)
        << logged;
}

TEST_F(GuardFrameTest, TheGateActsOnceThePictureIsTakenBeforeItsTextIsRecognised) {
    std::vector<int> recognisedBefore; // pictures read when the gate acted
    const GuardedPhone::Taken taken = [&] { recognisedBefore.push_back(bench.recognizer.performed()); };
    const Clock::TimePoint shown = bench.clock.now();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(guardFrame(*engine, usbTap(), shown, taken));
    const PointerMove parked{std::nullopt, {1, 1}, shown, shown, [] {}};
    ASSERT_TRUE(guardFrame(*engine, usbTap(), parked, taken));
    bench.clock.advance(2 * freshFrameWait);
    EXPECT_FALSE(guardFrame(*engine, usbTap(), shown + std::chrono::milliseconds(1), taken)) << "no frame came since";
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(recognisedBefore, (std::vector<int>{0, 1}));
    EXPECT_EQ(bench.recognizer.performed(), 2);
}

// A white screen with the pointer, a dark square, at each of the points.
SharedFrame screenWith(const std::vector<ScreenPoint>& pointers, int width = 603, int height = 1311) {
    Image image = Image::blank(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), 255);
    for (const ScreenPoint& at : pointers) {
        const int cx = static_cast<int>(at.x * width), cy = static_cast<int>(at.y * height);
        for (int y = std::max(cy - 20, 0); y < std::min(cy + 20, height); ++y)
            for (int x = std::max(cx - 20, 0); x < std::min(cx + 20, width); ++x) std::fill_n(image.row(y) + 4 * x, 3, 40);
    }
    return CaptureFrame::of(std::make_shared<const Image>(std::move(image)));
}

TEST_F(GuardFrameTest, ConcurrencyAfterAPointerMoveTheFrameIsTheFirstThatShowsItOrOneFromWhenAnyWould) {
    const ScreenPoint from{0.5, 0.3}, to{1, 1}, elsewhere{0.2, 0.8};
    const auto show = [&](SharedFrame frame) { bench.captures.show("SIM-1", std::move(frame)); };
    struct Case {
        const char* name;
        std::optional<ScreenPoint> from;
        std::vector<ScreenPoint> after;
        bool shown; // the frame after the move is judged; else one that arrives once any frame would do (301 wide)
    } cases[] = {
        {"the move shows", from, {to}, true},
        {"nobody knew where the pointer was", std::nullopt, {to}, false},
        {"the screen changed elsewhere too", from, {to, elsewhere}, false},
    };
    for (const Case& c : cases) {
        show(screenWith({from}));
        const Clock::TimePoint since = bench.clock.now(), shownBy = since + std::chrono::seconds(2);
        std::thread later;
        PointerMove move{c.from, to, since, shownBy, [&] {
                             show(screenWith(c.after));
                             if (c.shown) return;
                             later = std::thread([&] {
                                 bench.clock.advance(shownBy - bench.clock.now());
                                 show(screenWith({to}, 301, 655));
                             });
                         }};
        ::testing::internal::CaptureStderr();
        auto frame = guardFrame(*engine, usbTap(), move);
        logged = ::testing::internal::GetCapturedStderr();
        if (later.joinable()) later.join();
        ASSERT_TRUE(frame) << c.name << logged;
        EXPECT_EQ(frame->size.width, c.shown ? 603 : 301) << c.name;
    }
}

TEST_F(GuardFrameTest, WithoutAUSBScreenOrAnAirPlayServerAnywhereNothingIsRead) {
    bench.link.usbScreens = false;
    testing::RawListener airplayHeld(std::string("SSH-2.0-OpenSSH_9.2\r\n"));
    engine = bench.makeEngine({freePort(), airplayHeld.port()});
    engine->start();
    ASSERT_EQ(engine->airplayMode().kind(), Engine::Mode::Kind::failed);
    EXPECT_FALSE(frameFor(tapOn(std::nullopt), bench.clock.now()));
    EXPECT_NE(logged.find("payment guard: no frame for /tap: nobody serves AirPlay frames (can't listen on 127.0.0.1:"),
              std::string::npos)
        << logged;
}

TEST_F(GuardFrameTest, AnActionThatNamesAHostReadsThatPhonesUSBScreen) {
    PhoneAction hosted = tapOn(std::nullopt);
    auto frame = frameFor(hosted, bench.clock.now());
    ASSERT_TRUE(frame) << logged;
    EXPECT_EQ(frame->size.width, 603);

    bench.link.usbScreens = false; // its phone shows its screen over USB to no one: the AirPlay side
    EXPECT_FALSE(frameFor(hosted, bench.clock.now()));
    EXPECT_NE(logged.find("payment guard: no frame for /tap: nobody serves AirPlay frames"), std::string::npos) << logged;
}

TEST_F(GuardFrameTest, WithoutAUSBScreenTheFrameComesFromTheAirPlaySideTakenSinceTheMomentAsked) {
    bench.link.usbScreens = false;
    // Another program serves the AirPlay frames; its status says how old its newest one is.
    std::atomic<int> ageMs{0};
    AnsweringServer mirror([&](const HTTPRequest& request) {
        if (request.path == "/status") return HTTPResponse::json(Json{{"app", "velotrine-mirror"}, {"frame", {{"age_ms", ageMs.load()}}}});
        return picture(blank);
    });
    engine = bench.makeEngine({freePort(), mirror.port()});
    engine->start();
    ASSERT_EQ(engine->airplayMode().kind(), Engine::Mode::Kind::external);
    auto frame = frameFor(tapOn(std::nullopt), bench.clock.now());
    ASSERT_TRUE(frame) << logged;
    EXPECT_EQ(frame->size.width, 100);
    EXPECT_EQ(mirror.targets().back(), "/frame.png?maxEdge=2600");

    ageMs = 5000; // a stalled mirror: its newest frame came before the moment asked for
    const std::size_t asked = mirror.targets().size();
    EXPECT_FALSE(frameFor(tapOn(std::nullopt), bench.clock.now()));
    EXPECT_NE(logged.find("within a second\n"), std::string::npos) << logged;
    for (std::size_t i = asked; i < mirror.targets().size(); ++i) EXPECT_EQ(mirror.targets()[i], "/status");

    // This process serves them, from the mirroring window, whose capture takes a new frame.
    bench.windows.addWindow(1, "AirPlay", "iPhone", 120, 260);
    bench.windows.paint(1, Image::blank(240, 520));
    engine = bench.makeEngine();
    engine->start();
    ASSERT_EQ(engine->airplayMode(), Engine::Mode::own());
    EXPECT_TRUE(frameFor(tapOn(std::nullopt), bench.clock.now())) << logged;
    EXPECT_EQ(bench.windows.streamsStarted(), 1);
}

} // namespace
} // namespace velotrine
