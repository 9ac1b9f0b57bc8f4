// The engine's routes over HTTP against simulated phones: answers, error texts and conversions byte for byte.
#include <gtest/gtest.h>

#include "engine/PhoneBench.h"
#include "engine/Routes.h"
#include "platform/image/ImageCodec.h"
#include "support/SameColours.h"
#include "util/Utf8.h"

namespace velotrine {
namespace {

using testing::hostID;
using testing::PhoneBench;

const std::string h1 = "00000001-0000-4000-8000-000000000001";
const std::string h2 = "00000002-0000-4000-8000-000000000002";

struct Exchange {
    std::string method, target, body;
    int status;
    std::string answer;
};

void expectAnswers(PhoneBench& bench, const std::vector<Exchange>& table) {
    for (const Exchange& e : table) {
        auto answer = bench.call(e.method, e.target, e.body);
        EXPECT_EQ(answer.status, e.status) << e.method << " " << e.target << " " << e.body;
        EXPECT_EQ(answer.body, e.answer) << e.method << " " << e.target << " " << e.body;
    }
}

TEST(RoutesTest, StatusWithoutPhonesAndUnknownRoutes) {
    PhoneBench bench;
    const std::string status =
        R"({"bluetooth":"advertising as Pocket Run","devices":[],"hostInput":true,"hosts":[],"unmatchedHosts":[]})";
    expectAnswers(bench, {
                             {"GET", "/", "", 200, status},
                             {"GET", "/status", "", 200, status},
                             {"GET", "/devices", "", 200, R"({"devices":[]})"},
                             {"GET", "/tap", "", 404, R"({"error":"not found"})"},
                             {"POST", "/status", "", 404, R"({"error":"not found"})"},
                             {"get", "/status", "", 404, R"({"error":"not found"})"},
                             {"GET", "/nothing", "", 404, R"({"error":"not found"})"},
                         });
}

TEST(RoutesTest, StatusListsPhonesHostsAndUnmatchedHosts) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    bench.addDarkScreen("s2", "Other");
    bench.hosts.connect(hostID(2), nullptr);
    bench.registry->pair(bench.registry->find("s1"), hostID(1));
    bench.clock.advance(Seconds(0.25));
    expectAnswers(bench, {{"GET", "/status", "", 200,
                           R"({"bluetooth":"advertising as Pocket Run","devices":[{"bluetooth":false,"id":"s2","name":"Other"},)"
                           R"({"bluetooth":true,"frameAge":0.3,"height":2556,"id":"s1","name":"iPhone","width":1179}],)"
                           R"("hostInput":true,"hosts":[")" + h1 + R"(",")" + h2 + R"("],"unmatchedHosts":[")" + h2 + R"("]})"}});
}

TEST(RoutesTest, HostOnlyActionsWithoutAUSBScreen) {
    PhoneBench bench;
    const std::string noPhone = R"({"error":"no iPhone connected over Bluetooth and no screen on USB: pair \"Pocket Run\" in its Bluetooth settings"})";
    expectAnswers(bench, {{"POST", "/tap", R"({"x":0.5,"y":0.5,"fraction":true})", 400, noPhone}});
    bench.hosts.connect(hostID(1), nullptr);
    expectAnswers(bench, {
        {"POST", "/tap", R"({"x":0.5,"y":0.5,"fraction":true})", 200, R"({"device":")" + h1 + R"(","ok":true})"},
        {"POST", "/tap", R"({"x":0.5,"y":0.5})", 400, R"({"error":"without a USB screen, x\/y must be fractions (0-1) with fraction: true"})"},
        {"POST", "/swipe", R"({"x1":0,"y1":0,"x2":1,"y2":1,"fraction":1})", 200, R"({"device":")" + h1 + R"(","ok":true})"},
        {"POST", "/home", "", 200, R"({"device":")" + h1 + R"(","ok":true})"},
    });
    EXPECT_EQ(bench.hosts.calls(hostID(1)), (std::vector<std::string>{"tap 0.5 0.5 0.08", "swipe 0 0 1 1 0.3", "consumer 547"}));
    bench.hosts.connect(hostID(2), nullptr);
    expectAnswers(bench, {
        {"POST", "/home", "", 400, R"j({"error":"2 Bluetooth hosts are connected and no screen is on USB, pass host (one of \/status hosts)"})j"},
        {"POST", "/home", R"({"host":")" + Utf8::lowercased(h2) + R"("})", 200, R"({"device":")" + h2 + R"(","ok":true})"},
        {"POST", "/home", R"({"device":")" + h2 + R"("})", 200, R"({"device":")" + h2 + R"(","ok":true})"},
    });
}

TEST(RoutesTest, ANamedHostMustBeConnectedAndTakesFractionsOnly) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    expectAnswers(bench, {
        {"POST", "/move", R"({"host":"nobody","x":1,"y":1})", 400, R"({"error":"no connected Bluetooth host nobody"})"},
        {"POST", "/move", R"({"host":5,"x":1,"y":1})", 400, R"({"error":"no connected Bluetooth host 5"})"},
        {"POST", "/move", R"({"host":")" + h1 + R"(","x":590,"y":1278})", 400,
         R"({"error":"without a USB screen, x\/y must be fractions (0-1) with fraction: true"})"},
    });
}

TEST(RoutesTest, PixelCoordinatesFollowTheNewestFrameOrTheGivenSizes) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    struct Case {
        std::string body;
        std::string call;
    };
    const Case cases[] = {
        {R"({"x":590,"y":1278})", "tap 0.5004240882103478 0.5 0.08"},
        {R"({"x":230.5,"y":500,"maxEdge":1000})", "tap 0.5 0.5 0.08"},
        {R"({"x":589.5,"y":250,"maxEdge":1000,"width":1179})", "tap 0.5 0.25 0.08"},
        {R"({"x":0.25,"y":0.75,"fraction":true,"hold":1.5})", "tap 0.25 0.75 1.5"},
        {R"({"x":10,"y":20,"width":100,"height":200})", "tap 0.1 0.1 0.08"},
        {R"({"x":0.5,"y":true,"fraction":1})", "tap 0.5 1 0.08"},        // Booleans read as 1
        {R"({"x":1.5,"y":-0.2,"fraction":true})", "tap 1 0 0.08"},       // the driver sends nothing beyond the edges
        {R"({"x":461,"y":500,"maxEdge":1000.9})", "tap 1 0.5 0.08"},     // "maxEdge" cut to a whole number
    };
    for (const Case& c : cases) {
        const std::size_t before = bench.hosts.calls(hostID(1)).size();
        auto answer = bench.call("POST", "/tap", c.body);
        EXPECT_EQ(answer.body, R"({"device":"s1","ok":true})") << c.body;
        auto calls = bench.hosts.calls(hostID(1));
        ASSERT_EQ(calls.size(), before + 1) << c.body;
        EXPECT_EQ(calls.back(), c.call) << c.body;
    }
}

TEST(RoutesTest, ActionErrorsPlayNothing) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    bench.addDarkScreen("s2", "Dark");
    bench.hosts.connect(hostID(2), nullptr);
    bench.registry->pair(bench.registry->find("s2"), hostID(2));
    bench.registry->pair(bench.registry->find("s1"), hostID(1));
    const std::string s2 = R"("device":"s2",)";
    expectAnswers(bench, {
        {"POST", "/tap", R"({"device":"s1","y":3})", 400, R"({"error":"x and y are required"})"},
        {"POST", "/tap", R"({"device":"s1","x":"1","y":3})", 400, R"({"error":"x and y are required"})"},
        {"POST", "/swipe", R"({"device":"s1","x1":1,"y1":1})", 400, R"({"error":"x2 and y2 are required"})"},
        {"POST", "/tap", "{" + s2 + R"("x":1,"y":1})", 400, R"({"error":"no frame yet from Dark"})"},
        {"POST", "/type", R"({"device":"s1"})", 400, R"({"error":"text is required"})"},
        {"POST", "/type", R"({"device":"s1","text":5})", 400, R"({"error":"text is required"})"},
        {"POST", "/key", R"({"device":"s1","key":["a"]})", 400, R"({"error":"key is required"})"},
        {"POST", "/tap", R"({"device":"s1","x":1,"y":1,"hold":61})", 400, R"({"error":"hold must be between 0 and 60 seconds"})"},
        {"POST", "/tap", R"({"device":"s1","x":1,"y":1,"hold":-1})", 400, R"({"error":"hold must be between 0 and 60 seconds"})"},
        {"POST", "/swipe", R"({"device":"s1","x1":1,"y1":1,"x2":2,"y2":2,"duration":1e9})", 400,
         R"({"error":"duration must be between 0 and 60 seconds"})"},
        {"POST", "/tap", R"({"device":"s1","x":1,"y":1,"width":0})", 400, R"({"error":"width must be a number of at least 1"})"},
        {"POST", "/tap", R"({"device":"s1","x":1,"y":1,"maxEdge":0.5})", 400, R"({"error":"maxEdge must be a number of at least 1"})"},
        {"POST", "/nudge", R"({"device":"s1","dx":40000})", 400, R"({"error":"dx and dy must be within ±32767"})"},
        {"POST", "/tap", R"({"device":"zz","x":1,"y":1})", 400,
         R"j({"error":"no phone matches \"zz\". Phones: Dark (s2), iPhone (s1)"})j"},
        {"POST", "/tap", R"({"x":1,"y":1})", 400,
         R"j({"error":"2 phones are connected, pass device. Phones: Dark (s2), iPhone (s1)"})j"},
    });
    EXPECT_EQ(bench.hosts.calls(hostID(1)), std::vector<std::string>{});
    EXPECT_EQ(bench.hosts.calls(hostID(2)), std::vector<std::string>{});
}

TEST(RoutesTest, NudgeTypeKeyAndHomeTakeTheirParameters) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    const std::string ok = R"({"device":"s1","ok":true})";
    expectAnswers(bench, {
        {"POST", "/nudge", "", 200, ok},
        {"POST", "/nudge", R"({"dx":-5,"dy":1.5,"click":1})", 200, ok},
        {"POST", "/type", R"({"text":""})", 200, ok},
        {"POST", "/key", R"({"key":"return","modifiers":["cmd","shift"]})", 200, ok},
        {"POST", "/key", R"({"key":"a","modifiers":"cmd"})", 200, ok},
        {"POST", "/home", R"({"device":"S1"})", 200, ok},
        {"POST", "/move", R"({"x":0,"y":2556})", 200, ok},
    });
    EXPECT_EQ(bench.hosts.calls(hostID(1)),
              (std::vector<std::string>{"nudge 0 0 false", "nudge -5 0 true", "type", "key 28/0A", "key 04/00",
                                        "consumer 547", "move 0 1"}));
}

TEST(RoutesTest, ScreenshotsCarryTheFrameAndImageSizes) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    struct Case {
        std::string query;
        std::string type;
        int width, height;
    };
    const Case cases[] = {
        {"?maxEdge=1000", "image/jpeg", 461, 1000},
        {"?maxEdge=5000", "image/jpeg", 1179, 2556},
        {"?format=PNG&maxWidth=100", "image/jpeg", 100, 217},
        {"?format=png&maxEdge=0&maxWidth=abc", "image/png", 1179, 2556},
        {"?device=s1&maxWidth=-3&maxEdge=1280", "image/jpeg", 590, 1280},
    };
    for (const Case& c : cases) {
        auto answer = bench.call("GET", "/screenshot" + c.query);
        ASSERT_EQ(answer.status, 200) << c.query << answer.body;
        EXPECT_EQ(answer.headers["Content-Type"], c.type);
        EXPECT_EQ(answer.headers["X-Device"], "s1");
        EXPECT_EQ(answer.headers["X-Screen-Width"], "1179");
        EXPECT_EQ(answer.headers["X-Screen-Height"], "2556");
        EXPECT_EQ(answer.headers["X-Image-Width"], std::to_string(c.width)) << c.query;
        EXPECT_EQ(answer.headers["X-Image-Height"], std::to_string(c.height)) << c.query;
        auto image = ImageCodec::decode(answer.body);
        ASSERT_TRUE(image) << c.query;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
    }
    bench.addDarkScreen("s2", "Dark");
    expectAnswers(bench, {
        {"GET", "/screenshot?device=s2", "", 503, R"({"error":"no frame yet from Dark: unlock it"})"},
        {"GET", "/screenshot", "", 400, R"j({"error":"2 phones are connected, pass device. Phones: Dark (s2), iPhone (s1)"})j"},
    });
}

TEST(RoutesTest, TheScreenshotsPixelsAreHandedOverAsTheRouteEncodesThem) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    bench.addPhone("s2", "Other", hostID(2), 603, 1311);
    const std::map<std::string, std::string> queries[] = {
        {{"device", "s1"}}, {{"device", "s1"}, {"maxEdge", "1000"}}, {{"device", "s2"}, {"maxWidth", "300"}}};
    for (const auto& asked : queries) {
        std::string query;
        for (const auto& [name, value] : asked) query += (query.empty() ? "" : "&") + name + "=" + value;
        const HTTPRequest request{"GET", "/screenshot", asked, Json::object()};
        std::string chosen;
        auto reading = Routes::picture(request, *bench.registry, [&](const Screen& screen) {
            chosen = screen.id();
            return screen.frame();
        });
        ASSERT_TRUE(std::holds_alternative<Routes::Picture>(reading)) << query;
        const Routes::Picture& picture = std::get<Routes::Picture>(reading);
        EXPECT_EQ(chosen, asked.at("device")) << query;
        EXPECT_EQ(picture.device.id(), chosen) << query;
        ASSERT_TRUE(picture.image) << query;
        if (asked.size() == 1) {
            EXPECT_EQ(picture.image, picture.frame) << "the frame itself, not a copy of it";
        }
        auto png = ImageCodec::decode(bench.call("GET", "/screenshot?format=png&" + query).body);
        ASSERT_TRUE(png) << query;
        EXPECT_TRUE(testing::sameColours(*picture.image, *png)) << query;
    }
    const HTTPRequest unnamed{"GET", "/screenshot", {}, Json::object()};
    auto refused = Routes::picture(unnamed, *bench.registry, Routes::newestFrame);
    ASSERT_TRUE(std::holds_alternative<HTTPResponse>(refused));
    EXPECT_EQ(std::get<HTTPResponse>(refused).status, 400);
    EXPECT_EQ(std::get<HTTPResponse>(refused).body, bench.call("GET", "/screenshot").body);
}

TEST(RoutesTest, MatchAndPair) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    const std::string device = R"({"bluetooth":true,"frameAge":0,"height":2556,"id":"s1","name":"iPhone","width":1179})";
    expectAnswers(bench, {
        {"POST", "/match", "not json", 200, R"({"devices":[)" + device + R"(],"matched":{"s1":")" + h1 + R"("},"unmatchedHosts":[]})"},
        {"POST", "/match", "", 200, R"({"devices":[)" + device + R"(],"matched":{},"unmatchedHosts":[]})"},
        {"POST", "/pair", R"({"host":5})", 400, R"j({"error":"host is required (a UUID from unmatchedHosts)"})j"},
        {"POST", "/pair", R"({"host":"00000002-0000-4000-8000-00000000000"})", 400,
         R"j({"error":"host is required (a UUID from unmatchedHosts)"})j"},
        {"POST", "/pair", R"({"host":")" + Utf8::lowercased(h2) + R"(","device":"nope"})", 400,
         R"j({"error":"no phone matches \"nope\". Phones: iPhone (s1)"})j"},
        {"POST", "/pair", R"({"host":")" + Utf8::lowercased(h2) + R"("})", 200,
         R"({"devices":[{"bluetooth":false,"frameAge":0,"height":2556,"id":"s1","name":"iPhone","width":1179}]})"},
    });
    EXPECT_TRUE(bench.hosts.calls(hostID(1)).empty()); // paired directly, no probe
}

} // namespace
} // namespace velotrine
