// The built program without arguments: the engine host serving the simulated phone until it is told to stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "app/RunningProgram.h"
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

namespace velotrine {
namespace {

using testing::bodyOf;
using testing::header;
using testing::HomeFiles;
using testing::pairedStatus;
using testing::RunningProgram;
using testing::simulated;
using testing::statusLine;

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
    EXPECT_EQ(statusLine(unknown), "HTTP/1.1 404 Not Found");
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
    // The phone received the pointer at (8338, 8974) of 32767, a press and a release, and wrote them down.
    const std::vector<std::string> tapReports = {"SIM-IPHONE-1 2 00 92 20 0E 23", "SIM-IPHONE-1 3 01 00 00 00",
                                                 "SIM-IPHONE-1 3 00 00 00 00"};
    const std::vector<std::string> reports = program.reportsOnceTheyEndWith(tapReports.back());
    ASSERT_GE(reports.size(), tapReports.size());
    EXPECT_EQ(std::vector<std::string>(reports.end() - 3, reports.end()), tapReports);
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
    EXPECT_EQ(statusLine(tap), "HTTP/1.1 423 Error");
    EXPECT_EQ(Json::parse(bodyOf(tap), nullptr, false).value("error", ""),
              "Velotrine is paused: the owner turned off control in the Velotrine menu (menu bar \u203A Resume control)");
    // The tap never reached the phone: its screen is as it was.
    const auto after = program.screenshot();
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->pixels, before->pixels);

    const std::string match = program.post("/match", R"({"force":true})");
    EXPECT_EQ(statusLine(match), "HTTP/1.1 200 OK");
    EXPECT_EQ(program.status()["paused"], true);
}

TEST(EngineProcessTest, APauseStopsATypingInFlight) {
    RunningProgram program({simulated, "VELOTRINE_SIM_SETTINGS_SCREEN=" + std::string(VELOTRINE_FIXTURES) + "/settings-light.png"});
    pairedStatus(program, 1);
    FileDefaults settings(program.paths().defaultsFile("com.quintfold.velotrine"));
    const auto keyboardReports = [&] {
        std::vector<std::string> keys;
        for (const std::string& line : program.reports())
            if (line.rfind("SIM-IPHONE-1 1 ", 0) == 0) keys.push_back(line);
        return keys;
    };

    // Spotlight opens, and the typing's first line opens Settings, with 291 characters still to
    // come (over 17 s of typing) when the owner pauses.
    ASSERT_EQ(bodyOf(program.post("/key", R"({"key":"space","modifiers":["cmd"]})")), R"({"device":"SIM-IPHONE-1","ok":true})");
    const std::size_t beforeTyping = keyboardReports().size();
    std::string typed;
    std::thread typing([&] { typed = program.post("/type", JsonWriter::wire(Json{{"text", "settings\n" + std::string(291, 'x')}})); });
    constexpr std::size_t typedSoFar = 40; // reports: "settings", Return and a few x's
    for (int attempt = 0; attempt < 400 && keyboardReports().size() < beforeTyping + typedSoFar; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(settings.set("paused", true)); // as the menu's "Pause control" stores it
    const std::size_t atThePause = keyboardReports().size();
    typing.join();

    EXPECT_EQ(typed.substr(0, typed.find("\r\n")), "HTTP/1.1 423 Error") << typed;
    EXPECT_EQ(Json::parse(bodyOf(typed), nullptr, false).value("error", ""),
              "Velotrine is paused: the owner turned off control in the Velotrine menu (menu bar \u203A Resume control)");
    const std::string log = program.logOnceItHolds("stopped part way");
    EXPECT_NE(log.find("input: typing for 00000001-5349-4D00-8000-000000000001 stopped part way"), std::string::npos) << log;
    // Within a few reports of the pause the typing stopped, and the phone holds no key.
    const auto keys = keyboardReports();
    EXPECT_GE(atThePause, beforeTyping + typedSoFar);
    EXPECT_LE(keys.size(), atThePause + 4);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), "SIM-IPHONE-1 1 00 00 00 00 00 00 00 00");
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

    const std::size_t before = program.reports().size();
    const std::string tap = program.post("/tap", R"({"x":627,"y":1701})");
    EXPECT_EQ(statusLine(tap), "HTTP/1.1 403 Error");
    const std::string refusal = Json::parse(bodyOf(tap), nullptr, false).value("error", "");
    EXPECT_EQ(refusal.rfind("Not done: the owner didn't answer the payment request on their Mac within 3 seconds "
                            "(tap \u201CPay Now\u201D: ",
                            0),
              0u)
        << tap;
    // The phone was sent no press: the only reports since are of the gate parking its pointer.
    const std::vector<std::string> reports = program.reports();
    for (std::size_t i = before; i < reports.size(); ++i) EXPECT_EQ(reports[i].rfind("SIM-IPHONE-1 2 00 ", 0), 0u) << reports[i];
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
