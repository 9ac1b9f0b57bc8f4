// The routes over the real peripheral and input driver on a simulated radio: reports reach the phone,
// the phone's screen shows its pointer, and the driver's refusals come back as the route's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/Input.h"
#include "engine/PeripheralHosts.h"
#include "engine/PhoneBench.h"
#include "engine/Routes.h"
#include "payments/GateRequest.h"
#include "platform/image/ImageCodec.h"
#include "platform/sim/SimulatedBluetooth.h"
#include "support/LoopbackClient.h"

namespace velotrine {
namespace {

using namespace std::string_literals;
using testing::hostID;
using testing::Answer;
using testing::LoopbackClient;
using testing::PhoneBench;

// The probe's pause in virtual time, long enough for the reports sent so far to reach the phone.
class SettlingSleeper final : public Sleeper {
public:
    explicit SettlingSleeper(HIDPeripheral& peripheral) : peripheral_(peripheral) {}
    void sleep(Seconds duration) override {
        for (int i = 0; i < 20; ++i) peripheral_.flush();
        clock_.sleep(duration);
    }

private:
    HIDPeripheral& peripheral_;
    ManualClock clock_;
};

class RoutesOnPeripheralTest : public ::testing::Test {
protected:
    SimulatedBluetooth radio;
    HIDPeripheral peripheral{"Pocket Run", radio.factory()};
    ManualClock inputClock;
    PeripheralHosts hosts{peripheral, inputClock};
    SettlingSleeper probePause{peripheral};
    PhoneBench bench{&hosts, &probePause};
    SimPhoneScreen* phone = nullptr;

    void SetUp() override {
        peripheral.start();
        settle();
        phone = &bench.addPhone("s1", "iPhone", std::nullopt);
        radio.host(hostID(1)).setOnReceive([this](const SimulatedBluetoothHost::Received& received) {
            if (received.reportID) phone->receive(*received.reportID, received.value);
        });
        radio.host(hostID(1)).subscribeToInputReports();
        settle();
    }
    void settle() { probePause.sleep(Seconds(0)); }
    std::size_t received() {
        settle();
        return radio.host(hostID(1)).received().size();
    }
};

TEST_F(RoutesOnPeripheralTest, APixelTapReachesThePhoneAndItsScreenShowsThePointer) {
    auto answer = bench.call("POST", "/tap", R"({"x":590,"y":1278})");
    EXPECT_EQ(answer.body, R"({"device":"s1","ok":true})");
    settle();
    auto pointer = phone->pointer();
    ASSERT_TRUE(pointer);
    EXPECT_NEAR(pointer->first, 590, 1);
    EXPECT_NEAR(pointer->second, 1278, 1);
    auto shot = bench.call("GET", "/screenshot?format=png");
    auto image = ImageCodec::decode(shot.body);
    ASSERT_TRUE(image);
    EXPECT_LT(image->pixel(590, 1278)[1], 60); // the pointer's dark disc
    EXPECT_EQ(bench.registry->all().at(0).host, hostID(1));
}

TEST_F(RoutesOnPeripheralTest, TheDriversRefusalsAreAnsweredWithItsTextAndSendNothing) {
    bench.call("POST", "/match", "");
    const std::size_t before = received();
    struct Case {
        std::string body;
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {R"({"key":""})", "/key", Input::InputError::unknownKey("").text()},
        {R"({"key":"return","modifiers":["hyper"]})", "/key", Input::InputError::unknownKey("hyper").text()},
        {R"({"text":"ab€"})", "/type", Input::InputError::untypeable("€").text()},
        // Texts are carried whole, NULs and all, and control characters are named in capitals.
        {R"({"key":"ab\u0000cd"})", "/key", "unknown key ab\0cd"s},
        {R"({"key":"a","modifiers":["shift","hy\u0000per"]})", "/key", "unknown key hy\0per"s},
        {R"({"text":"a\u0000b"})", "/type", R"(cannot type "\0" with a US keyboard)"},
        {R"({"text":"a\u001b"})", "/type", R"(cannot type "\u{1B}" with a US keyboard)"},
    };
    for (const Case& c : cases) {
        auto answer = bench.call("POST", c.path, c.body);
        EXPECT_EQ(answer.status, 400) << c.body;
        EXPECT_EQ(answer.body, JsonWriter::wire(Json{{"error", c.error}})) << c.body;
    }
    EXPECT_EQ(received(), before);
    EXPECT_EQ(bench.call("POST", "/type", R"({"text":""})").status, 200);
    EXPECT_EQ(received(), before);
}

using Position = std::pair<int, int>;

// Where a fraction of the screen is sent: the absolute pointer's units.
Position sentAs(ScreenPoint point) { return {std::lround(point.x * 32767), std::lround(point.y * 32767)}; }
Position positionIn(const std::vector<std::uint8_t>& report) { return {report[1] | report[2] << 8, report[3] | report[4] << 8}; }

// The points the gate judges an action at (a swipe's start and end), or, for a move it does not
// judge, where it takes the pointer to be afterwards.
std::vector<Position> judged(const PhoneAction& action) {
    if (action.kind == PhoneAction::Kind::move) return {sentAs(*GateRequest::track(action, std::nullopt))};
    const PaymentGuard::Action seen = GateRequest::action(action, std::nullopt)->action;
    std::vector<Position> points = {sentAs({*seen.x, *seen.y})};
    if (seen.x2) points.push_back(sentAs({*seen.x2, *seen.y2}));
    return points;
}

TEST_F(RoutesOnPeripheralTest, ThePointTheGateJudgesIsThePointThePhoneReceives) {
    // Bodies that a second reader could read otherwise: Booleans as 1 and as numbers, sizes
    // that steer pixels, a fractional or tiny "maxEdge", points beyond the screen.
    const std::pair<std::string, std::string> requests[] = {
        {"/tap", R"({"x":0.25,"y":0.75,"fraction":true})"},
        {"/tap", R"({"x":0.25,"y":0.75,"fraction":1})"},
        {"/tap", R"({"x":true,"y":0.5,"fraction":true})"},
        {"/tap", R"({"x":590,"y":1278})"},
        {"/tap", R"({"x":590,"y":1278,"width":5000,"height":100})"},
        {"/tap", R"({"x":230,"y":500,"maxEdge":999.9})"},
        {"/tap", R"({"x":1,"y":2,"maxEdge":1.5})"},
        {"/tap", R"({"x":1.5,"y":-0.2,"fraction":true})"},
        {"/tap", R"({"x":300,"y":700,"maxEdge":1000,"height":true})"},
        {"/move", R"({"x":100,"y":200,"fraction":0})"},
        {"/swipe", R"({"x1":0.5,"y1":0.9,"x2":0.52,"y2":0.2,"fraction":1})"},
        {"/swipe", R"({"x1":100,"y1":2000,"x2":5000,"y2":-30,"width":1000,"maxEdge":0.9e3})"},
        {"/move", R"({"x":0.9,"y":0.1,"fraction":1,"maxEdge":10})"},
    };
    const auto read = [&](const std::string& path, const Json& body) {
        Routes::Reading reading = Routes::read(HTTPRequest{"POST", path, {}, body}, *bench.registry, hosts);
        EXPECT_TRUE(std::holds_alternative<PhoneAction>(reading)) << path << " " << body;
        return std::get<PhoneAction>(reading);
    };
    const auto pointerReports = [&] { return radio.host(hostID(1)).reports(ReportID::absolutePointer); };
    for (const auto& [path, body] : requests) {
        const PhoneAction action = read(path, Json::parse(body));
        const std::size_t before = pointerReports().size();
        ASSERT_EQ(Routes::play(action, *bench.registry).status, 200) << body;
        settle();
        const auto reports = pointerReports();
        ASSERT_GT(reports.size(), before) << body;
        std::vector<Position> received = {positionIn(reports[before])};
        if (path == "/swipe") received.push_back(positionIn(reports.back()));
        EXPECT_EQ(judged(action), received) << body;
    }
    // A click given as 1 is a click, judged where the last move left the pointer: where the phone clicks.
    const auto click = GateRequest::action(read("/nudge", Json{{"click", 1}}), ScreenPoint{0.9, 0.1});
    ASSERT_TRUE(click);
    EXPECT_EQ(sentAs({*click->action.x, *click->action.y}), positionIn(pointerReports().back()));
}

TEST_F(RoutesOnPeripheralTest, AProbingMatchMovesTheRealPointer) {
    auto answer = bench.call("POST", "/match", R"({"probe":true})");
    EXPECT_EQ(Json::parse(answer.body)["matched"], (Json{{"s1", hostID(1).text()}}));
    settle();
    auto pointer = phone->pointer();
    ASSERT_TRUE(pointer);
    EXPECT_NEAR(pointer->first, 0.70 * 1179, 1);
    EXPECT_NEAR(pointer->second, 0.65 * 2556, 1);
}

// Pauses that hold every gesture at its first pause until the test lets them all go.
class HeldPauses final : public Sleeper {
public:
    void sleep(Seconds) override {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    void waitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
};

TEST(ClientLeftConcurrencyTest, ATapWhoseClientGaveUpBehindALongSwipeIsNeverPlayed) {
    SimulatedBluetooth radio;
    HIDPeripheral peripheral{"Pocket Run", radio.factory()};
    HeldPauses pauses;
    PeripheralHosts hosts{peripheral, pauses};
    PhoneBench bench{&hosts}; // no USB screen: every action goes to the one host
    const auto settle = [&] {
        for (int i = 0; i < 20; ++i) peripheral.flush();
    };
    peripheral.start();
    settle();
    radio.host(hostID(1)).subscribeToInputReports();
    settle();

    std::optional<Answer> swipe;
    std::thread swiping([&] {
        swipe = bench.call("POST", "/swipe", R"({"x1":0.1,"y1":0.1,"x2":0.2,"y2":0.2,"duration":4,"fraction":true})");
    });
    pauses.waitUntilEntered();
    {
        LoopbackClient impatient(bench.port());
        const std::string body = R"({"x":0.5,"y":0.5,"fraction":true})";
        ASSERT_TRUE(impatient.send("POST /tap HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
        // Gives its request time to queue behind the swipe, as a client's 1 s time-out would, then leaves.
        EXPECT_TRUE(impatient.staysSilent(std::chrono::milliseconds(200)));
    }
    ::testing::internal::CaptureStderr();
    pauses.release();
    swiping.join();
    const Answer later = bench.call("POST", "/tap", R"({"x":0.75,"y":0.75,"fraction":true})");
    settle();
    const std::string logged = ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->status, 200);
    EXPECT_EQ(later.status, 200);
    std::vector<std::vector<std::uint8_t>> pointer;
    for (const auto& received : radio.host(hostID(1)).received())
        if (received.reportID == ReportID::absolutePointer) pointer.push_back(received.value);
    const std::vector<std::uint8_t> middle{0, 0x00, 0x40, 0x00, 0x40}; // 16384 = 0.5 of the screen
    EXPECT_EQ(std::count(pointer.begin(), pointer.end(), middle), 0) << "the abandoned tap was played";
    const std::vector<std::uint8_t> threeQuarters{0, 0xFF, 0x5F, 0xFF, 0x5F}; // 24575
    EXPECT_EQ(std::count(pointer.begin(), pointer.end(), threeQuarters), 1);
    EXPECT_NE(logged.find("input: tap for " + hostID(1).text() + " dropped: its client left before it began"), std::string::npos)
        << logged;
}

} // namespace
} // namespace velotrine
