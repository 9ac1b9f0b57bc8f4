// The engine host's start-up against loopback servers on free ports: who serves each port, what starts, what is logged.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "app/EngineBench.h"
#include "platform/sim/FakeWorkspace.h"
#include "support/LoopbackClient.h"
#include "support/RawListener.h"

namespace velotrine {
namespace {

using Mode = Engine::Mode;
using testing::AnsweringServer;
using testing::bodyOf;
using testing::freePort;
using testing::RawListener;

const char* const sshGreeting = "SSH-2.0-OpenSSH_9.2\r\n";

class EngineStartTest : public ::testing::Test {
protected:
    // start() and what it logged.
    static std::string started(Engine& engine) {
        ::testing::internal::CaptureStderr();
        engine.start();
        return ::testing::internal::GetCapturedStderr();
    }
    static std::string get(std::uint16_t port, const std::string& target) {
        return testing::exchange(port, "GET " + target + " HTTP/1.1\r\n\r\n").value_or("");
    }

    testing::EngineBench bench;
};

TEST_F(EngineStartTest, AnAnsweringEnginePortIsAdoptedUnderTheNameItGives) {
    struct Case {
        HTTPResponse answer;
        const char* name;
    };
    const Case cases[] = {
        {HTTPResponse::json(Json{{"app", "velotrine-mirror"}}), "Velotrine Mirror"},
        {HTTPResponse::json(Json{{"app", "Other Engine"}, {"bluetooth", "on"}}), "Other Engine"},
        {HTTPResponse::json(Json{{"app", 5}, {"bluetooth", nullptr}}), "Pocket Run"},
        {HTTPResponse{404, "text/html", {}, "<html><body>Not Found</body></html>"}, "another app"},
        {HTTPResponse::json(Json::array({1, 2})), "another app"},
    };
    for (const Case& c : cases) {
        AnsweringServer other(c.answer);
        auto engine = bench.makeEngine({other.port(), freePort()});
        const std::string logged = started(*engine);
        EXPECT_EQ(engine->mode(), Mode::external(c.name));
        EXPECT_NE(logged.find("engine: port " + std::to_string(other.port()) + " is served by " + c.name + "; using it\n"),
                  std::string::npos)
            << logged;
        EXPECT_EQ(other.targets(), std::vector<std::string>{"/status"});
        // Whoever has the engine port, the free AirPlay port is served here.
        EXPECT_EQ(engine->airplayMode(), Mode::own());
    }
    EXPECT_TRUE(bench.link.calls().empty());
}

TEST_F(EngineStartTest, AnotherCopyThatKeepsAnsweringIsAskedSevenTimesThenAdopted) {
    AnsweringServer copy(HTTPResponse::json(Json{{"app", "Velotrine"}}));
    auto engine = bench.makeEngine({copy.port(), freePort()});
    started(*engine);
    EXPECT_EQ(engine->mode(), Mode::external("Velotrine"));
    EXPECT_EQ(copy.targets().size(), 7u);
    EXPECT_EQ(bench.clock.sleeps(), std::vector<Seconds>(6, Seconds(0.5)));
}

TEST_F(EngineStartTest, AFreePortIsServedHereWithThePartsWhosePermissionIsGranted) {
    bench.link.bluetoothAllowed = true;
    auto engine = bench.makeEngine();
    const std::string logged = started(*engine);
    EXPECT_EQ(engine->mode(), Mode::own());
    EXPECT_EQ(engine->airplayMode(), Mode::own());
    EXPECT_NE(logged.find("engine: listening on http://127.0.0.1:" + std::to_string(engine->port()) + "\n"),
              std::string::npos)
        << logged;
    EXPECT_EQ(bench.link.calls(), (std::vector<std::string>{"start registry", "start bluetooth"}));

    // The camera is granted later: the screens start once, and nothing starts twice.
    engine->startScreens();
    engine->startScreens();
    engine->startBluetooth();
    EXPECT_EQ(bench.link.calls(), (std::vector<std::string>{"start registry", "start bluetooth", "start screens"}));

    EXPECT_NE(bodyOf(get(engine->port(), "/status")).find(R"("app":"Velotrine")"), std::string::npos);
    const auto requests = bench.link.requests();
    engine->start(); // decided already: probes nothing
    EXPECT_EQ(bench.link.requests(), requests);
    EXPECT_EQ(engine->mode(), Mode::own());
}

TEST_F(EngineStartTest, APortHeldByAnotherKindOfServerCannotBeListenedOn) {
    RawListener engineSide(sshGreeting), airplaySide(sshGreeting);
    auto engine = bench.makeEngine({engineSide.port(), airplaySide.port()});
    const std::string logged = started(*engine);
    auto failure = [](std::uint16_t port) {
        return Mode::failed("can't listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use");
    };
    EXPECT_EQ(engine->mode(), failure(engineSide.port()));
    EXPECT_EQ(engine->airplayMode(), failure(airplaySide.port()));
    EXPECT_EQ(logged.find("engine:"), std::string::npos) << logged;
    EXPECT_TRUE(bench.link.calls().empty());
    EXPECT_FALSE(engine->airplayServer());
}

TEST_F(EngineStartTest, OnlyTheNoEngineValueOneStartsAndProbesNothing) {
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"true", false}, {"0", false}, {"", false}, {" 1", false}};
    for (const auto& [value, disabled] : cases) {
        ::setenv("VELOTRINE_NO_ENGINE", value, 1);
        AnsweringServer pocketRun(HTTPResponse::json(Json{{"bluetooth", "on"}}));
        AnsweringServer mirror(HTTPResponse::json(Json{{"app", "velotrine-mirror"}}));
        auto engine = bench.makeEngine({pocketRun.port(), mirror.port()});
        started(*engine);
        if (disabled) {
            EXPECT_EQ(engine->mode(), Mode::failed("engine disabled (VELOTRINE_NO_ENGINE=1)"));
            EXPECT_EQ(engine->airplayMode(), Mode::stopped());
            EXPECT_TRUE(pocketRun.targets().empty());
            EXPECT_TRUE(mirror.targets().empty());
        } else {
            EXPECT_EQ(engine->mode(), Mode::external("Pocket Run")) << '"' << value << '"';
            EXPECT_EQ(engine->airplayMode(), Mode::external("Velotrine Mirror")) << '"' << value << '"';
        }
    }
    ::unsetenv("VELOTRINE_NO_ENGINE");
}

TEST_F(EngineStartTest, TheProbeGivesUpOnAServerThatNeverAnswers) {
    RawListener silent;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Engine::whoAnswers(silent.port()), std::nullopt);
    // Its wait is 1.2 s; a probe without a hard limit would hang start-up for good.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
}

TEST_F(EngineStartTest, QuitOnTheInProcessAirPlayServerDropsOnlyItsCapture) {
    bench.windows.addWindow(1, "AirPlay", "iPhone", 120, 260);
    bench.windows.paint(1, Image::blank(240, 520));
    auto engine = bench.makeEngine();
    started(*engine);
    ASSERT_EQ(engine->airplayMode(), Mode::own());
    EXPECT_NE(get(engine->airplayPort(), "/frame.jpg").find("image/jpeg"), std::string::npos);
    EXPECT_EQ(bench.windows.streamsStarted(), 1);

    const std::string quit = get(engine->airplayPort(), "/quit");
    EXPECT_EQ(quit.substr(0, quit.find("\r\n")), "HTTP/1.1 200 OK");
    EXPECT_EQ(bodyOf(quit), R"({"ok":true})");
    // Still serving, from a new capture.
    EXPECT_NE(get(engine->airplayPort(), "/frame.jpg").find("image/jpeg"), std::string::npos);
    EXPECT_EQ(bench.windows.streamsStarted(), 2);
}

TEST_F(EngineStartTest, TheKeepWarmTickCapturesOnlyForAnAirPlayLinkWithScreenRecording) {
    bench.windows.addWindow(1, "AirPlay", "iPhone", 120, 260);
    bench.windows.paint(1, Image::blank(240, 520));
    auto engine = bench.makeEngine();
    started(*engine);
    auto tick = [&] {
        bench.clock.advance(Seconds(1.5));
        bench.main.runDue();
    };
    tick();
    EXPECT_EQ(bench.windows.streamsStarted(), 0); // the link is the cable
    ASSERT_FALSE(bench.defaults.set("link", "airplay"));
    bench.windows.setAllowed(false);
    tick();
    EXPECT_EQ(bench.windows.streamsStarted(), 0);
    bench.windows.setAllowed(true);
    tick();
    EXPECT_EQ(bench.windows.streamsStarted(), 1);
    tick();
    EXPECT_EQ(bench.windows.streamsStarted(), 1); // the live capture is kept
}

TEST_F(EngineStartTest, ReconnectRestartsWhatWasStartedAndMatchesFourSecondsLater) {
    bench.link.bluetoothAllowed = true;
    auto engine = bench.makeEngine();
    started(*engine);
    ::testing::internal::CaptureStderr();
    engine->reconnect();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("engine: reconnect\n"), std::string::npos);
    EXPECT_EQ(bench.link.calls(), (std::vector<std::string>{"start registry", "start bluetooth", "restart bluetooth"}));
    bench.clock.advance(Seconds(3.9));
    bench.main.runDue();
    EXPECT_EQ(bench.link.calls().back(), "restart bluetooth");
    bench.clock.advance(Seconds(0.1));
    bench.main.runDue();
    EXPECT_EQ(bench.link.calls().back(), "match");
}

TEST_F(EngineStartTest, AHostThatDoesNotOwnTheEngineStartsAndReconnectsNothing) {
    bench.link.bluetoothAllowed = true;
    bench.link.cameraAllowed = true;
    AnsweringServer other(HTTPResponse::json(Json{{"app", "Pocket Run"}}));
    auto engine = bench.makeEngine({other.port(), freePort()});
    started(*engine);
    ::testing::internal::CaptureStderr();
    engine->startBluetooth();
    engine->startScreens();
    engine->reconnect();
    bench.clock.advance(Seconds(5));
    bench.main.runDue();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(bench.link.calls().empty());
}

TEST(EnginePortsTest, PortsAreDigitsFromOneTo65535) {
    const std::pair<const char*, std::optional<std::uint16_t>> cases[] = {
        {"7400", 7400},       {"+7400", 7400},        {"007400", 7400},       {"65535", 65535},
        {"1", 1},             {"0", std::nullopt},    {"+0", std::nullopt},   {"65536", std::nullopt},
        {"7400 ", std::nullopt}, {" 7400", std::nullopt}, {"abc", std::nullopt}, {"70000", std::nullopt},
        {"", std::nullopt},   {"+", std::nullopt},    {"-1", std::nullopt},   {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, port] : cases) EXPECT_EQ(Engine::parsePort(text), port) << '"' << text << '"';
}

TEST(EnginePortsTest, AnUnusableSettingFallsBackToTheDefaultAndIsLoggedOnce) {
    ::setenv("VELOTRINE_ENGINE_PORT", "0", 1);
    ::setenv("VELOTRINE_AIRPLAY_PORT", "+7401", 1);
    ::setenv("VELOTRINE_ENGINE_URL", "127.0.0.1:7390", 1);
    ::setenv("VELOTRINE_AIRPLAY_URL", "http://127.0.0.1:8000/frames", 1);
    ::testing::internal::CaptureStderr();
    const Engine::Ports ports = Engine::portsFromEnvironment();
    testing::EngineBench bench;
    auto engine = bench.makeEngine(ports);
    const std::string first = engine->baseURL();
    const std::string second = engine->baseURL();
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ports.engine, 7390);
    EXPECT_EQ(ports.airplay, 7401);
    EXPECT_EQ(first, "http://127.0.0.1:7390");
    EXPECT_EQ(second, first);
    EXPECT_EQ(engine->airplayURL(), "http://127.0.0.1:8000/frames");
    EXPECT_NE(logged.find("VELOTRINE_ENGINE_PORT=\"0\" can't be used (a port number from 1 to 65535); using 7390\n"), std::string::npos) << logged;
    const std::string urlComplaint = "VELOTRINE_ENGINE_URL=\"127.0.0.1:7390\" can't be used (an http:// or https:// address); using http://127.0.0.1:7390\n";
    EXPECT_NE(logged.find(urlComplaint), std::string::npos) << logged;
    EXPECT_EQ(logged.find(urlComplaint), logged.rfind(urlComplaint)) << logged;

    ::setenv("VELOTRINE_ENGINE_URL", "", 1);
    ::unsetenv("VELOTRINE_AIRPLAY_URL");
    EXPECT_EQ(engine->baseURL(), "http://127.0.0.1:7390");
    EXPECT_EQ(engine->airplayURL(), "http://127.0.0.1:7401");
    for (const char* name : {"VELOTRINE_ENGINE_PORT", "VELOTRINE_AIRPLAY_PORT", "VELOTRINE_ENGINE_URL"}) ::unsetenv(name);
}

TEST(QuitOtherEnginesTest, OtherCopiesAndSiblingsAreAskedToQuitAndForcedWhenTheyRefuse) {
    FakeWorkspace workspace;
    auto app = [](pid_t pid, std::string identifier, std::string name) {
        return Workspace::RunningApplication{pid, 1, std::move(identifier), std::move(name), std::nullopt};
    };
    workspace.addRunning(app(::getpid(), "com.quintfold.velotrine", "Velotrine")); // this process
    workspace.addRunning(app(101, "com.quintfold.velotrine", "Velotrine"));
    workspace.addRunning(app(102, "org.example.editor", "Editor"));
    workspace.addRunningThatRefusesToQuit(app(103, "ai.tide-mill.pocket-run", "Pocket Run"));
    workspace.addRunning(app(104, "com.quintfold.velotrine-mirror", ""));
    workspace.addRunning(app(105, "", "No Identifier"));

    EXPECT_EQ(Engine::quitOtherEngines(workspace),
              (std::vector<std::string>{"Velotrine", "Pocket Run", "com.quintfold.velotrine-mirror"}));
    EXPECT_EQ(workspace.terminateRequests(), (std::vector<pid_t>{101, 103, 104}));
    EXPECT_EQ(workspace.forcedTerminations(), std::vector<pid_t>{103});
}

} // namespace
} // namespace velotrine
