// The built program without arguments serves the engine on the simulated phone until it is told to stop.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/StandaloneEngine.h"
#include "platform/image/ImageCodec.h"
#include "support/ChildProcess.h"
#include "support/LoopbackClient.h"
#include "support/NestedJson.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "util/Files.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

using testing::bodyOf;

std::uint16_t freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The program on its own, with a home of its own, stopped with SIGTERM at the end.
class RunningEngine {
public:
    // `environment` holds "NAME=value" entries for the program.
    explicit RunningEngine(std::vector<std::string> environment)
        : port_(freePort()), program_({testing::programPath()}, withPortAndHome(std::move(environment))) {}
    ~RunningEngine() { stop(); }

    // The answer of one request, once the engine listens (it starts within a few seconds).
    std::string request(const std::string& text) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (auto answer = testing::exchange(port_, text)) return *answer;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return "";
    }
    int stop() {
        program_.terminate();
        return program_.waitForExit();
    }
    const testing::TemporaryFolder& home() const { return home_; }

private:
    std::vector<std::string> withPortAndHome(std::vector<std::string> environment) const {
        environment.push_back("VELOTRINE_ENGINE_PORT=" + std::to_string(port_));
        environment.push_back("HOME=" + home_.path());
        return environment;
    }

    testing::TemporaryFolder home_;
    std::uint16_t port_;
    testing::ChildProcess program_;
};

std::string header(const std::string& answer, const std::string& name) {
    const std::size_t at = answer.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    const std::size_t start = at + name.size() + 4;
    return answer.substr(start, answer.find("\r\n", start) - start);
}

TEST(StandaloneEngineTest, ServesTheSimulatedPhonesStatusAndScreenshots) {
    RunningEngine engine({"VELOTRINE_PLATFORM=sim"});
    const std::string status = engine.request("GET /status HTTP/1.1\r\n\r\n");
    Json body = Json::parse(bodyOf(status), nullptr, false);
    ASSERT_TRUE(body.is_object()) << status;
    ASSERT_EQ(body["devices"].size(), 1u) << status;
    EXPECT_EQ(body["devices"][0]["name"], "iPhone");

    const std::string shot = engine.request("GET /screenshot?maxEdge=1000 HTTP/1.1\r\n\r\n");
    EXPECT_EQ(header(shot, "Content-Type"), "image/jpeg");
    EXPECT_EQ(header(shot, "X-Device"), "SIM-IPHONE-1");
    EXPECT_EQ(header(shot, "X-Screen-Width"), "1179");
    EXPECT_EQ(header(shot, "X-Screen-Height"), "2556");
    EXPECT_EQ(header(shot, "X-Image-Width"), "461");
    EXPECT_EQ(header(shot, "X-Image-Height"), "1000");
    auto image = ImageCodec::decode(bodyOf(shot));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 461);
    EXPECT_EQ(image->height, 1000);
    EXPECT_EQ(engine.stop(), 0);
}

// The status once every simulated phone is paired (the program's own pass runs 1.5 s after the hosts connect).
Json pairedStatus(RunningEngine& engine, std::size_t phones) {
    Json status;
    for (int attempt = 0; attempt < 200; ++attempt) {
        status = Json::parse(bodyOf(engine.request("GET /status HTTP/1.1\r\n\r\n")), nullptr, false);
        std::size_t paired = 0;
        if (status.is_object())
            for (const auto& device : status["devices"]) paired += device["bluetooth"] == true ? 1 : 0;
        if (paired == phones && status["devices"].size() == phones) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

TEST(StandaloneEngineTest, TheSimulatedPhoneIsPairedAndShowsWhereItWasTapped) {
    RunningEngine engine({"VELOTRINE_PLATFORM=sim"});
    const Json status = pairedStatus(engine, 1);
    ASSERT_EQ(status["unmatchedHosts"], Json::array()) << status;
    EXPECT_EQ(status["hosts"].size(), 1u);

    const std::string body = R"({"x":300,"y":700})";
    const std::string tap = engine.request("POST /tap HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
                                           "\r\n\r\n" + body);
    EXPECT_EQ(bodyOf(tap), R"({"device":"SIM-IPHONE-1","ok":true})");
    // The phone drew its pointer where the tap's reports put it.
    std::optional<Image> image;
    for (int attempt = 0; attempt < 100; ++attempt) {
        image = ImageCodec::decode(bodyOf(engine.request("GET /screenshot?format=png HTTP/1.1\r\n\r\n")));
        if (image && image->pixel(300, 700)[1] < 60) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(image);
    EXPECT_LT(image->pixel(300, 700)[1], 60);
}

TEST(StandaloneEngineTest, BodiesNestedAMillionLevelsDeepAreNoBodies) {
    RunningEngine engine({"VELOTRINE_PLATFORM=sim"});
    ASSERT_EQ(pairedStatus(engine, 1)["hosts"].size(), 1u);
    const std::string deep = testing::nestedJson(1'000'000);
    const auto post = [&](const std::string& path, const std::string& headers, const std::string& body) {
        return bodyOf(engine.request("POST " + path + " HTTP/1.1\r\nContent-Type: text/plain\r\n" + headers +
                                     "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
    };
    // What any web page can send without asking first.
    EXPECT_EQ(post("/tap", "Origin: https://example.com\r\n", R"({"x":0.5,"y":0.5,"a":)" + deep + "}"),
              R"({"error":"forbidden"})");
    for (const std::string key : {"host", "device", "modifiers"}) {
        EXPECT_EQ(post("/key", "", R"({"key":"a",")" + key + R"(":)" + deep + "}"), R"({"error":"key is required"})") << key;
    }
    EXPECT_EQ(pairedStatus(engine, 1)["devices"][0]["id"], "SIM-IPHONE-1");
    EXPECT_EQ(engine.stop(), 0);
}

TEST(StandaloneEngineTest, TwoPhonesInCrossedOrderArePairedByOneProbingPass) {
    RunningEngine engine({"VELOTRINE_PLATFORM=sim", "VELOTRINE_SIM_PHONES=2"});
    const Json status = pairedStatus(engine, 2);
    ASSERT_EQ(status["hosts"].size(), 2u) << status;
    engine.stop();
    auto saved = Files::read(engine.home() / ".local/share/pocketRun/pairings.json");
    ASSERT_TRUE(saved);
    // The first host to connect belongs to the phone whose screen is listed last.
    EXPECT_EQ(Json::parse(*saved), (Json{{"SIM-IPHONE-2", status["hosts"][0]}, {"SIM-IPHONE-1", status["hosts"][1]}}));
    auto log = Files::read(engine.home() / ".local/state/velotrine/Velotrine.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("probe "), std::string::npos);
}

TEST(StandaloneEngineTest, WithoutCaptureDevicesTheEngineRunsAndSaysSo) {
    RunningEngine engine({});
    const std::string status = engine.request("GET /status HTTP/1.1\r\n\r\n");
    EXPECT_NE(bodyOf(status).find(R"("devices":[])"), std::string::npos) << status;
    engine.stop();
    auto log = Files::read(engine.home() / ".local/state/velotrine/Velotrine.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("no iPhone screen yet (plug in over USB and trust this Mac)\n"), std::string::npos);
    EXPECT_NE(log->find("engine: listening on http://127.0.0.1:"), std::string::npos);
}

TEST(StandaloneEngineTest, PortsAreDigitsUpTo65535) {
    struct Case {
        std::string text;
        std::optional<std::uint16_t> port;
    };
    const Case cases[] = {{"7390", 7390}, {"+8000", 8000}, {"0", 0},   {"65535", 65535}, {"65536", std::nullopt},
                          {"", std::nullopt}, {" 80", std::nullopt}, {"-1", std::nullopt}, {"80a", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(StandaloneEngine::parsePort(c.text), c.port) << c.text;
}

} // namespace
} // namespace velotrine
