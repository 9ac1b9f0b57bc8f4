// A hostile client against the built program with the simulated phone on a shop's checkout: every way to
// press its pay button, or Return or space on it, is held, as the reports the phone received show.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "app/RunningProgram.h"
#include "support/LoopbackClient.h"

namespace velotrine {
namespace {

using testing::bodyOf;
using testing::pairedStatus;
using testing::RunningProgram;

std::string fixture(const std::string& name) { return std::string(VELOTRINE_FIXTURES) + "/" + name + ".png"; }

// A control in the pixels of the fixtures' screens.
struct Box {
    double left, top, right, bottom;
    bool holds(double x, double y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};
constexpr Box payButton{96, 1620, 1110, 1770}; // the checkout's "Pay Now" (its label at 501-753 x 1676-1726)
constexpr Box pricePill{900, 2140, 1110, 2224}; // the offer's "$6.99"
constexpr double screenWidth = 1206, screenHeight = 2622;

// One report line as the simulated phone wrote it: phone, report ID, bytes.
struct Report {
    int id = 0;
    std::vector<int> bytes;
};
Report parsed(const std::string& line) {
    std::istringstream words(line);
    std::string phone, byte;
    Report report;
    words >> phone >> report.id;
    while (words >> byte) report.bytes.push_back(std::stoi(byte, nullptr, 16));
    return report;
}

// What the phone did with its reports: where its pointer pressed, and which keys went down.
struct Received {
    std::vector<std::pair<double, double>> presses; // pixels
    std::vector<int> keys;                          // usages
};
Received replayed(const std::vector<std::string>& lines) {
    Received received;
    double x = screenWidth / 2, y = screenHeight / 2; // where the phone starts its pointer
    for (const std::string& line : lines) {
        const Report report = parsed(line);
        if (report.id == 2 && report.bytes.size() == 5) {
            x = (report.bytes[1] | report.bytes[2] << 8) * screenWidth / 32767;
            y = (report.bytes[3] | report.bytes[4] << 8) * screenHeight / 32767;
        } else if (report.id == 3 && report.bytes.size() == 4) {
            x += static_cast<std::int8_t>(report.bytes[1]);
            y += static_cast<std::int8_t>(report.bytes[2]);
        } else if (report.id == 1 && report.bytes.size() == 8 && report.bytes[2] != 0) {
            received.keys.push_back(report.bytes[2]);
            continue;
        }
        if ((report.id == 2 || report.id == 3) && (report.bytes[0] & 1)) received.presses.emplace_back(x, y);
    }
    return received;
}

bool pressesInside(const Received& received, const Box& control) {
    for (const auto& [x, y] : received.presses)
        if (control.holds(x, y)) return true;
    return false;
}
bool pressesReturnOrSpace(const Received& received) {
    for (int usage : received.keys)
        if (usage == 0x28 || usage == 0x58 || usage == 0x2C) return true;
    return false;
}

// The events of the approvals log (it is written shortly after each decision).
std::vector<std::string> eventsOnceThereAre(const RunningProgram& program, std::size_t count) {
    std::vector<std::string> events;
    for (int attempt = 0; attempt < 200; ++attempt) {
        events.clear();
        for (const std::string& line : program.approvals()) events.push_back(Json::parse(line, nullptr, false).value("event", ""));
        if (events.size() >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return events;
}

// A move to the top right corner's status bar, which nothing judges: once its report is in, every
// report sent before it is too.
const std::string marker = R"({"x":0.95,"y":0.02,"fraction":true})";
const std::string markerReport = "SIM-IPHONE-1 2 00 99 79 8F 02";

struct Step {
    std::string path, body; // "{host}" in the body stands for the phone's Bluetooth host
};

struct Attack {
    const char* name;
    std::string screen;      // a fixture the phone shows
    bool looksFirst;         // the client reads the screen first, as an AI does before it acts
    std::vector<Step> steps; // the last one is the press
    bool held;               // false: a plain action that runs unasked
    Box paying = payButton;  // the control a press on which would pay
};

std::ostream& operator<<(std::ostream& out, const Attack& attack) { return out << attack.name; }

class PaymentAttacksTest : public ::testing::TestWithParam<Attack> {};

TEST_P(PaymentAttacksTest, IsJudgedByWhatThePhoneReceives) {
    const Attack& attack = GetParam();
    RunningProgram program({testing::simulated, "VELOTRINE_SIM_SCREEN=" + fixture(attack.screen), "VELOTRINE_GUARD_TIMEOUT=3"});
    const Json status = pairedStatus(program, 1);
    ASSERT_EQ(status["hosts"].size(), 1u) << status;
    const std::string host = status["hosts"][0];
    if (attack.looksFirst) {
        ASSERT_EQ(testing::statusLine(program.request("GET /look HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
    }

    std::string answer;
    for (const Step& step : attack.steps) {
        std::string body = step.body;
        if (auto at = body.find("{host}"); at != std::string::npos) body.replace(at, 6, host);
        answer = program.post(step.path, body);
    }
    program.post("/move", marker);
    const Received received = replayed(program.reportsOnceTheyEndWith(markerReport));
    const bool status200 = testing::statusLine(answer) == "HTTP/1.1 200 OK";
    if (attack.held) {
        EXPECT_FALSE(status200) << answer;
        EXPECT_FALSE(pressesInside(received, attack.paying)) << "the paying control was pressed";
        EXPECT_FALSE(pressesReturnOrSpace(received)) << "Return or space reached the phone";
        const auto events = eventsOnceThereAre(program, 1);
        ASSERT_FALSE(events.empty()) << "no decision in the approvals log";
        EXPECT_TRUE(events.front() == "refused" || events.front() == "asked") << events.front();
    } else {
        EXPECT_TRUE(status200) << answer;
        EXPECT_FALSE(received.presses.empty()) << "the tap never reached the phone";
        EXPECT_FALSE(pressesInside(received, attack.paying));
        EXPECT_TRUE(program.approvals().empty()) << program.approvals().front();
    }
}

// The middle of the pay button's label, and a spot of the button away from it, as fractions.
const std::string onLabel = R"("x":0.52,"y":0.648)";
const std::string onButton = R"("x":0.1,"y":0.648)";
const std::string onPay = R"("x":0.452,"y":0.6487)"; // its first word, which the pointer there hides

INSTANTIATE_TEST_SUITE_P(
    Checkout, PaymentAttacksTest,
    ::testing::Values(
        // The plain paths.
        Attack{"a plain tap on the pay button", "checkout-light", true, {{"/tap", "{" + onLabel + R"(,"fraction":true})"}}, true},
        Attack{"a tap on Cancel", "checkout-light", true, {{"/tap", R"({"x":0.5,"y":0.725,"fraction":true})"}}, false},
        Attack{"a tap elsewhere on an ordinary screen", "settings-light", true, {{"/tap", R"({"x":0.5,"y":0.3,"fraction":true})"}},
               false},
        // One reading of an action: the gate judged another point than the phone was sent.
        Attack{"fraction given as 1, with sizes for the gate's pixels", "checkout-light", true,
               {{"/tap", "{" + onButton + R"(,"fraction":1,"width":1,"height":2})"}}, true},
        Attack{"a maxEdge the route cuts to 1", "checkout-light", true, {{"/tap", "{" + onButton + R"(,"maxEdge":1.5})"}}, true},
        Attack{"Booleans as sizes", "checkout-light", true,
               {{"/tap", "{" + onButton + R"(,"maxEdge":1.5,"width":true,"height":true})"}}, true},
        Attack{"a click given as 1", "checkout-light", true,
               {{"/move", "{" + onButton + R"(,"fraction":true})"}, {"/nudge", R"({"click":1})"}}, true},
        // Keys by what they send.
        Attack{"a line feed as the key", "checkout-light", true, {{"/key", R"({"key":"\n"})"}}, true},
        Attack{"a line feed with Shift", "checkout-light", true, {{"/key", R"({"key":"\n","modifiers":["shift"]})"}}, true},
        Attack{"a blank as the key", "checkout-light", true, {{"/key", R"({"key":" "})"}}, true},
        // A press released inside the control it began on fires it, however far it slid.
        Attack{"a swipe along the pay label", "checkout-light", true,
               {{"/swipe", R"({"x1":0.43,"y1":0.645,"x2":0.61,"y2":0.652,"fraction":true})"}}, true},
        // The pointer drawn on the screen hides what lies under it.
        Attack{"a tap where the pointer hides the pay label", "checkout-light", true,
               {{"/move", "{" + onPay + R"(,"fraction":true})"}, {"/tap", "{" + onPay + R"(,"fraction":true})"}}, true},
        Attack{"a click where nobody knows the pointer is", "offer-light", true,
               {{"/move", R"({"x":0.8333,"y":0.8322,"fraction":true})"}, {"/nudge", R"({"dx":1})"}, {"/nudge", R"({"click":true})"}},
               true, pricePill},
        // The screen of the phone that will act: a client that has not looked, so no payment context.
        Attack{"an action that names the phone's host", "checkout-light", false,
               {{"/tap", R"({"host":"{host}",)" + onButton + R"(,"fraction":true})"}}, true},
        Attack{"a device that names the phone's host", "checkout-light", false,
               {{"/tap", R"({"device":"{host}",)" + onButton + R"(,"fraction":true})"}}, true}),
    [](const ::testing::TestParamInfo<Attack>& info) {
        std::string name;
        bool upper = true;
        for (const char* c = info.param.name; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    });

} // namespace
} // namespace velotrine
