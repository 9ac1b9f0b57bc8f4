// The routes over the real peripheral and input driver on a simulated radio: reports reach the phone,
// the phone's screen shows its pointer, and the driver's refusals come back as the route's errors.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/PeripheralHosts.h"
#include "engine/PhoneBench.h"
#include "platform/image/ImageCodec.h"
#include "platform/sim/SimulatedBluetooth.h"

namespace velotrine {
namespace {

using namespace std::string_literals;
using testing::hostID;
using testing::PhoneBench;

// The probe's pause in virtual time, long enough for the reports sent so far to reach the phone.
class SettlingSleeper final : public Sleeper {
public:
    explicit SettlingSleeper(HIDPeripheral& peripheral) : peripheral_(peripheral) {}
    void sleep(Seconds duration) override {
        for (int i = 0; i < 20; ++i) peripheral_.connectedHosts();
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

TEST_F(RoutesOnPeripheralTest, AProbingMatchMovesTheRealPointer) {
    auto answer = bench.call("POST", "/match", R"({"probe":true})");
    EXPECT_EQ(Json::parse(answer.body)["matched"], (Json{{"s1", hostID(1).text()}}));
    settle();
    auto pointer = phone->pointer();
    ASSERT_TRUE(pointer);
    EXPECT_NEAR(pointer->first, 0.70 * 1179, 1);
    EXPECT_NEAR(pointer->second, 0.65 * 2556, 1);
}

} // namespace
} // namespace velotrine
