// The built program without arguments: the engine host serving the simulated phone until it is told to stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/defaults/FileDefaults.h"
#include "platform/image/ImageCodec.h"
#include "platform/paths/Paths.h"
#include "support/ChildProcess.h"
#include "support/LoopbackClient.h"
#include "support/NestedJson.h"
#include "support/PrivateBus.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "util/Files.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

using testing::bodyOf;

struct Ports {
    Ports() {
        while (airplay == engine) airplay = testing::freePort();
    }
    std::uint16_t engine = testing::freePort();
    std::uint16_t airplay = testing::freePort();
};

const std::string simulated = "VELOTRINE_PLATFORM=sim";

// Files by their path in the home folder, and what they hold.
using HomeFiles = std::map<std::string, std::string>;

// The program on its own, with a home of its own, stopped with SIGTERM at the end.
class RunningProgram {
public:
    // `environment` holds "NAME=value" entries for the program; `files` are in its home before it starts.
    explicit RunningProgram(std::vector<std::string> environment, Ports ports = {}, const HomeFiles& files = {})
        : ports_(ports), paths_(pathsFor(environment)),
          program_({testing::programPath()}, withPortsAndHome(std::move(environment), files)) {}
    ~RunningProgram() { stop(); }

    // The answer of one request, once the engine listens (it starts within a few seconds).
    std::string request(const std::string& text) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (auto answer = testing::exchange(ports_.engine, text)) return *answer;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return "";
    }
    std::string post(const std::string& path, const std::string& body) {
        return request("POST " + path + " HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    }
    Json status() { return Json::parse(bodyOf(request("GET /status HTTP/1.1\r\n\r\n")), nullptr, false); }
    std::optional<Image> screenshot() {
        return ImageCodec::decode(bodyOf(request("GET /screenshot?format=png HTTP/1.1\r\n\r\n")));
    }
    int stop() {
        program_.terminate();
        return program_.waitForExit();
    }
    // The program's log once it holds `text` (lines reach the file shortly after they are logged).
    std::string logOnceItHolds(const std::string& text) const {
        std::string log;
        for (int attempt = 0; attempt < 400 && log.find(text) == std::string::npos; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            log = Files::read(paths_.logFile()).value_or("");
        }
        return log;
    }
    const testing::TemporaryFolder& home() const { return home_; }
    const Ports& ports() const { return ports_; }
    // Where the program keeps its files: under its home, in the simulation's folder when it runs the simulated phone.
    const Paths& paths() const { return paths_; }

private:
    Paths pathsFor(const std::vector<std::string>& environment) const {
        const Paths paths = Paths::underHome(home_.path());
        const bool simulating = std::find(environment.begin(), environment.end(), simulated) != environment.end();
        return simulating ? paths.simulated() : paths;
    }
    std::vector<std::string> withPortsAndHome(std::vector<std::string> environment, const HomeFiles& files) const {
        for (const auto& [path, contents] : files) {
            Files::makeFolders(std::filesystem::path(home_ / path).parent_path());
            EXPECT_EQ(Files::writeAtomically(home_ / path, contents), std::nullopt) << path;
        }
        environment.push_back("VELOTRINE_ENGINE_PORT=" + std::to_string(ports_.engine));
        environment.push_back("VELOTRINE_AIRPLAY_PORT=" + std::to_string(ports_.airplay));
        for (auto& entry : testing::offscreenApp(home_.path())) environment.push_back(entry);
        return environment;
    }

    testing::TemporaryFolder home_;
    Ports ports_;
    Paths paths_;
    testing::ChildProcess program_;
};

std::string header(const std::string& answer, const std::string& name) {
    const std::size_t at = answer.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    const std::size_t start = at + name.size() + 4;
    return answer.substr(start, answer.find("\r\n", start) - start);
}

// The status once every simulated phone is paired (the program's own pass runs 1.5 s after the hosts connect).
Json pairedStatus(RunningProgram& program, std::size_t phones) {
    Json status;
    for (int attempt = 0; attempt < 200; ++attempt) {
        status = program.status();
        std::size_t paired = 0;
        if (status.is_object())
            for (const auto& device : status["devices"]) paired += device["bluetooth"] == true ? 1 : 0;
        if (paired == phones && status["devices"].size() == phones) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

const std::string checkoutScreen = "VELOTRINE_SIM_SCREEN=" + std::string(VELOTRINE_FIXTURES) + "/checkout-light.png";

TEST(EngineProcessTest, ServesTheSimulatedPhonesStatusAndScreenshots) {
    RunningProgram program({simulated});
    const Json body = program.status();
    ASSERT_TRUE(body.is_object());
    ASSERT_EQ(body["devices"].size(), 1u) << body;
    EXPECT_EQ(body["devices"][0]["name"], "iPhone");
    EXPECT_EQ(body["app"], "Velotrine");
    EXPECT_EQ(body["paused"], false);
    EXPECT_EQ(body["paymentGuard"], true);
    // "/" answers the same object, and a request the routes do not know keeps its 404; both
    // compact with sorted keys.
    const std::string root = bodyOf(program.request("GET / HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(root, JsonWriter::wire(Json::parse(root))) << root;
    EXPECT_EQ(Json::parse(root)["app"], "Velotrine");
    const std::string unknown = program.request("POST /status HTTP/1.1\r\n\r\n");
    EXPECT_EQ(unknown.substr(0, unknown.find("\r\n")), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(bodyOf(unknown), JsonWriter::wire(Json{{"app", "Velotrine"}, {"error", "not found"}, {"paused", false},
                                                     {"paymentGuard", true}, {"version", body["version"]}}));

    const std::string shot = program.request("GET /screenshot?maxEdge=1000 HTTP/1.1\r\n\r\n");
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
    EXPECT_EQ(program.stop(), 0);
}

TEST(EngineProcessTest, TheSimulatedPhoneIsPairedAndShowsWhereItWasTapped) {
    RunningProgram program({simulated});
    const Json status = pairedStatus(program, 1);
    ASSERT_EQ(status["unmatchedHosts"], Json::array()) << status;
    EXPECT_EQ(status["hosts"].size(), 1u);

    EXPECT_EQ(bodyOf(program.post("/tap", R"({"x":300,"y":700})")), R"({"device":"SIM-IPHONE-1","ok":true})");
    // The phone drew its pointer where the tap's reports put it.
    std::optional<Image> image;
    for (int attempt = 0; attempt < 100; ++attempt) {
        image = program.screenshot();
        if (image && image->pixel(300, 700)[1] < 60) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(image);
    EXPECT_LT(image->pixel(300, 700)[1], 60);
}

TEST(EngineProcessTest, BodiesNestedAMillionLevelsDeepAreNoBodies) {
    RunningProgram program({simulated});
    ASSERT_EQ(pairedStatus(program, 1)["hosts"].size(), 1u);
    const std::string deep = testing::nestedJson(1'000'000);
    const auto post = [&](const std::string& path, const std::string& headers, const std::string& body) {
        return bodyOf(program.request("POST " + path + " HTTP/1.1\r\nContent-Type: text/plain\r\n" + headers +
                                      "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
    };
    // What any web page can send without asking first.
    EXPECT_EQ(post("/tap", "Origin: https://example.com\r\n", R"({"x":0.5,"y":0.5,"a":)" + deep + "}"),
              R"({"error":"forbidden"})");
    for (const std::string key : {"host", "device", "modifiers"}) {
        EXPECT_EQ(post("/key", "", R"({"key":"a",")" + key + R"(":)" + deep + "}"), R"({"error":"key is required"})") << key;
    }
    EXPECT_EQ(pairedStatus(program, 1)["devices"][0]["id"], "SIM-IPHONE-1");
    EXPECT_EQ(program.stop(), 0);
}

TEST(EngineProcessTest, TwoPhonesInCrossedOrderArePairedByOneProbingPass) {
    RunningProgram program({simulated, "VELOTRINE_SIM_PHONES=2"});
    const Json status = pairedStatus(program, 2);
    ASSERT_EQ(status["hosts"].size(), 2u) << status;
    program.stop();
    auto saved = Files::read(program.paths().pairingsFile("pocketRun"));
    ASSERT_TRUE(saved);
    // The first host to connect belongs to the phone whose screen is listed last.
    EXPECT_EQ(Json::parse(*saved), (Json{{"SIM-IPHONE-2", status["hosts"][0]}, {"SIM-IPHONE-1", status["hosts"][1]}}));
    auto log = Files::read(program.paths().logFile());
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("probe "), std::string::npos);
}

TEST(EngineProcessTest, WithoutCaptureDevicesTheEngineRunsAndSaysSo) {
    RunningProgram program({});
    const std::string status = program.request("GET /status HTTP/1.1\r\n\r\n");
    EXPECT_NE(bodyOf(status).find(R"("devices":[])"), std::string::npos) << status;
    const std::string log = program.logOnceItHolds("no iPhone screen yet");
    EXPECT_NE(log.find("no iPhone screen yet (plug in over USB and trust this Mac)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("engine: listening on http://127.0.0.1:"), std::string::npos);
}

TEST(EngineProcessTest, WhilePausedATapIsRefusedAndStatusAndMatchingGoOn) {
    RunningProgram program({simulated});
    pairedStatus(program, 1);
    const auto before = program.screenshot();
    FileDefaults settings(program.paths().defaultsFile("com.quintfold.velotrine"));
    ASSERT_FALSE(settings.set("paused", true));

    const std::string tap = program.post("/tap", R"({"x":300,"y":700})");
    EXPECT_EQ(tap.substr(0, tap.find("\r\n")), "HTTP/1.1 423 Error");
    EXPECT_EQ(Json::parse(bodyOf(tap), nullptr, false).value("error", ""),
              "Velotrine is paused: the owner turned off control in the Velotrine menu (menu bar \u203A Resume control)");
    // The tap never reached the phone: its screen is as it was.
    const auto after = program.screenshot();
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->pixels, before->pixels);

    const std::string match = program.post("/match", R"({"force":true})");
    EXPECT_EQ(match.substr(0, match.find("\r\n")), "HTTP/1.1 200 OK");
    EXPECT_EQ(program.status()["paused"], true);
}

TEST(EngineProcessTest, LookReadsTheSimulatedCheckoutAndTheGuardRefusesPayingWithoutTheOwner) {
    // The approval panel asks; nobody answers it here, so the question times out at the shortest time-out.
    RunningProgram program({simulated, checkoutScreen, "VELOTRINE_GUARD_TIMEOUT=3"});
    pairedStatus(program, 1);
    const Json look = Json::parse(bodyOf(program.request("GET /look?format=png HTTP/1.1\r\n\r\n")), nullptr, false);
    ASSERT_TRUE(look.is_object()) << look;
    EXPECT_EQ(look["mimeType"], "image/png");
    EXPECT_GT(look["image"].get<std::string>().size(), 10'000u);
    EXPECT_EQ(look["x-device"], "SIM-IPHONE-1");
    EXPECT_EQ(look["x-image-width"], 1206);
    std::string texts;
    for (const auto& line : look["ocr"]) texts += line["text"].get<std::string>() + "\n";
    EXPECT_NE(texts.find("Pay Now\n"), std::string::npos) << texts;

    const auto before = program.screenshot();
    const std::string tap = program.post("/tap", R"({"x":627,"y":1701})");
    EXPECT_EQ(tap.substr(0, tap.find("\r\n")), "HTTP/1.1 403 Error");
    const std::string refusal = Json::parse(bodyOf(tap), nullptr, false).value("error", "");
    EXPECT_EQ(refusal.rfind("Not done: the owner didn't answer the payment request on their Mac within 3 seconds "
                            "(tap \u201CPay Now\u201D: ",
                            0),
              0u)
        << tap;
    const auto after = program.screenshot();
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->pixels, before->pixels);
}

// The program's settings file once it holds `key` (it writes what it learns within a tick or two).
Json settingsOnceTheyHold(const RunningProgram& program, const std::string& key) {
    Json settings;
    for (int attempt = 0; attempt < 400 && !settings.contains(key); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        settings = Json::parse(Files::read(program.paths().defaultsFile("com.quintfold.velotrine")).value_or("{}"), nullptr, false);
    }
    return settings;
}

// Trying the simulated phone writes nothing of it into the owner's own files: its settings, the
// phone it saved, what the payment guard decided and its log go to the simulation's folder.
TEST(EngineProcessTest, ASimulatedRunLeavesTheOwnersFilesAsTheyWere) {
    const Paths owners = Paths::underHome("");
    const auto place = [&](const std::string& path) { return path.substr(1); }; // relative to the home
    const HomeFiles files{
        {place(owners.defaultsFile("com.quintfold.velotrine")), "{\n  \"link\" : \"cable\",\n  \"setupDone\" : true\n}\n"},
        {place(owners.pairingsFile("pocketRun")), R"({"OWNERS-IPHONE":"6F0D4E52-0C4B-4E8A-9C1D-3A2B1C0D9E8F"})"},
        {place(owners.approvalsLog()), R"({"at":"2026-12-17T10:55:30Z","detail":"tap","event":"approved"})" "\n"},
        {place(owners.logFile()), "[2026-12-17T10:55:30] engine: listening on http://127.0.0.1:7390\n"},
    };
    RunningProgram program({simulated, checkoutScreen, "VELOTRINE_GUARD_TIMEOUT=3"}, {}, files);
    pairedStatus(program, 1);
    const std::string tap = program.post("/tap", R"({"x":627,"y":1701})");
    EXPECT_EQ(tap.substr(0, tap.find("\r\n")), "HTTP/1.1 403 Error") << "the guard refused paying";
    EXPECT_EQ(settingsOnceTheyHold(program, "phoneWorked").value("phoneWorked", false), true);
    EXPECT_EQ(program.stop(), 0);

    for (const auto& [path, contents] : files) EXPECT_EQ(Files::read(program.home() / path), contents) << path;
    const Paths& simulation = program.paths();
    EXPECT_NE(Files::read(simulation.pairingsFile("pocketRun")).value_or("").find("SIM-IPHONE-1"), std::string::npos);
    EXPECT_NE(Files::read(simulation.approvalsLog()).value_or("").find("\"event\":\"asked\""), std::string::npos);
    EXPECT_NE(Files::read(simulation.logFile()).value_or("").find("engine: listening"), std::string::npos);
}

// The status once its Bluetooth state begins with `state`.
Json statusOnceBluetoothIs(RunningProgram& program, const std::string& state) {
    Json status;
    for (int attempt = 0; attempt < 400; ++attempt) {
        status = program.status();
        if (status.is_object() && status.value("bluetooth", "").starts_with(state)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

// With no bluetoothd on the system bus the engine says Bluetooth is unavailable, as the setup's
// "Try again" needs, and the log says why; once bluetoothd starts, the engine advertises.
TEST(EngineProcessTest, WithoutBluetoothdBluetoothIsUnavailableUntilItStarts) {
    const testing::PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    RunningProgram program({"DBUS_SYSTEM_BUS_ADDRESS=" + bus.address()});
    EXPECT_EQ(statusOnceBluetoothIs(program, "bluetooth unavailable")["bluetooth"], "bluetooth unavailable (2)");
    const std::string why = "bluez: bluetoothd is not reachable on the system bus (";
    EXPECT_NE(program.logOnceItHolds(why).find(why), std::string::npos);

    const auto bluetoothd = bus.playBluetoothd("on");
    ASSERT_TRUE(bluetoothd) << "the scripted bluetoothd did not start";
    EXPECT_EQ(statusOnceBluetoothIs(program, "advertising as ")["bluetooth"].get<std::string>().rfind("advertising as ", 0), 0u);
    const std::string log = program.logOnceItHolds("advertising as ");
    EXPECT_EQ(log.find(why), log.rfind(why)) << "said once: " << log;
}

TEST(EngineProcessTest, ASecondCopyOnTheSamePortsAdoptsTheFirstAndServesNothing) {
    RunningProgram first({simulated});
    ASSERT_TRUE(first.status().is_object());
    RunningProgram second({simulated}, first.ports());
    const std::string adopted = "engine: port " + std::to_string(first.ports().engine) + " is served by Velotrine; using it\n";
    const std::string log = second.logOnceItHolds(adopted);
    EXPECT_NE(log.find(adopted), std::string::npos) << log;
    EXPECT_EQ(log.find("engine: listening"), std::string::npos) << log;
    EXPECT_EQ(second.stop(), 0);
    EXPECT_EQ(first.status()["app"], "Velotrine");
}

} // namespace
} // namespace velotrine
