// The quick phone test end to end: this process's state and test against the built program serving
// the simulated phone, over real loopback HTTP, with the phone's frames read by Tesseract.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "AppFakes.h"
#include "app/EngineStatus.h"
#include "platform/defaults/FileDefaults.h"
#include "platform/paths/Paths.h"
#include "platform/vision/TextRecognizer.h"
#include "support/ChildProcess.h"
#include "support/LoopbackClient.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"

namespace velotrine {
namespace {

using Mark = PhoneTest::Mark;
using Line = PhoneTest::Line;

using namespace std::chrono_literals;

// Only ends a run that hangs: every wait below ends as soon as what it waits for has happened.
constexpr auto patience = 3min;

// The program with a home of its own, serving the simulated phone on free ports. Its own app
// state asks a port where nothing listens, so that it never adopts or writes the pause switch:
// the state of this test is then the only one that writes the settings file the engine reads.
class SimulatedPhone {
public:
    SimulatedPhone() : program_({testing::programPath()}, environment()) {}

    std::string engineURL() const { return "http://127.0.0.1:" + std::to_string(engine_); }
    std::string airplayURL() const { return "http://127.0.0.1:" + std::to_string(airplay_); }
    // The program's own settings, where its pause switch lives (in the simulation's folder).
    std::string settingsFile() const {
        return Paths::underHome(home_.path()).simulated().defaultsFile(Defaults::standardDomain);
    }

    // The engine's status once its phone is matched to its Bluetooth host.
    std::optional<Json> matchedStatus() const {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto result = HTTPClient::get(engineURL() + "/status", Seconds(2), Seconds(2));
            if (result.response) {
                Json status = Json::parse(result.response->body, nullptr, false);
                const auto parsed = EngineStatus::parse(status);
                if (!parsed.phones.empty() && parsed.phones.front().bluetooth) return status;
            }
            std::this_thread::sleep_for(100ms);
        }
        return std::nullopt;
    }

private:
    std::vector<std::string> environment() const {
        auto entries = testing::offscreenApp(home_.path());
        entries.insert(entries.end(), {"VELOTRINE_PLATFORM=sim", "VELOTRINE_SIM_SETTINGS_SCREEN=" VELOTRINE_FIXTURES "/settings-light.png",
                                       "VELOTRINE_ENGINE_PORT=" + std::to_string(engine_), "VELOTRINE_AIRPLAY_PORT=" + std::to_string(airplay_),
                                       "VELOTRINE_ENGINE_URL=http://127.0.0.1:1"});
        return entries;
    }

    testing::TemporaryFolder home_;
    std::uint16_t engine_ = testing::freePort();
    std::uint16_t airplay_ = [this] {
        std::uint16_t port = testing::freePort();
        while (port == engine_) port = testing::freePort();
        return port;
    }();
    testing::ChildProcess program_;
};

// The live kinds of services, pointed at the program: real HTTP, real time, real threads.
struct LiveClient {
    explicit LiveClient(const SimulatedPhone& phone) : defaults(phone.settingsFile()) {
        main.setWaker([this] {
            std::lock_guard lock(mutex);
            ++given;
            workGiven.notify_all();
        });
        fakes.engine.base = phone.engineURL();
        fakes.engine.airplay = phone.airplayURL();
        services = fakes.services();
        services.main = &main;
        services.background = onNewThread;
        services.sleeper = &SystemClock::shared();
        services.clock = &SystemClock::shared();
        services.get = [](const std::string& url, Seconds timeout) { return HTTPClient::get(url, timeout, timeout); };
        services.post = [this](const std::string& url, const std::string& json, Seconds timeout) {
            ++posts;
            return HTTPClient::post(url, json, "application/json", timeout, timeout);
        };
        services.recognizer = &TextRecognizer::shared();
        state = std::make_unique<AppState>(services, defaults);
    }

    // Runs the quick test, and what it hands to the main queue as it comes, until it has finished.
    void runTest() {
        state->test.run(*state);
        const auto deadline = std::chrono::steady_clock::now() + patience;
        std::unique_lock lock(mutex);
        while (state->test.running()) {
            const std::uint64_t seen = given;
            lock.unlock();
            main.runDue();
            lock.lock();
            if (!state->test.running()) break;
            if (!workGiven.wait_until(lock, deadline, [&] { return given != seen; })) break;
        }
        lock.unlock();
        main.runDue();
    }

    testing::FakeApp fakes;
    MainQueue main;
    std::mutex mutex;
    std::condition_variable workGiven;
    std::uint64_t given = 0; // pieces of work handed to the main queue so far
    FileDefaults defaults;
    std::atomic<int> posts{0};
    AppServices services;
    std::unique_ptr<AppState> state;
};

TEST(QuickTestOnSimulatedPhoneTest, PassesOnTheSimulatedPhoneAndDoesNothingWhilePaused) {
    SimulatedPhone phone;
    const auto status = phone.matchedStatus();
    ASSERT_TRUE(status) << "the simulated phone was never matched";
    LiveClient client(phone);
    AppState& state = *client.state;
    state.phones = EngineStatus::parse(*status).phones;

    state.setPaused(true); // the program's own pause switch, as the menu sets it
    client.runTest();
    EXPECT_EQ(state.test.lines(), (std::vector<Line>{{0, "Control is on", Mark::failed,
                                                     "Control is paused. Turn it back on in the Velotrine menu, then test again."}}));
    EXPECT_EQ(state.test.summary(), "Nothing was done on the iPhone.");
    EXPECT_EQ(client.posts, 0) << "no action reaches the engine";
    const auto paused = HTTPClient::get(phone.engineURL() + "/status", Seconds(2), Seconds(2));
    ASSERT_TRUE(paused.response);
    EXPECT_EQ(Json::parse(paused.response->body)["paused"], true);

    state.perform(Fix::resume);
    client.runTest();
    const auto& lines = state.test.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].title, "See the iPhone's screen");
    EXPECT_EQ(lines[0].mark, Mark::ok);
    EXPECT_EQ(lines[0].detail.value_or("").rfind("USB cable", 0), 0u) << lines[0].detail.value_or("");
    EXPECT_EQ(lines[1], (Line{1, "Press Home", Mark::ok, std::nullopt}));
    EXPECT_EQ(lines[2], (Line{2, "Move the pointer", Mark::ok, "AssistiveTouch is on"}));
    EXPECT_EQ(lines[3], (Line{3, "Open Settings by typing", Mark::ok, std::nullopt}));
    EXPECT_EQ(lines[4], (Line{4, "Back to the Home screen", Mark::ok, std::nullopt}));
    EXPECT_EQ(state.test.passed(), true);
    EXPECT_EQ(state.test.summary(), "Everything works. Ask your AI something like \u201COpen Settings on my iPhone and tell "
                                    "me which iOS version it has.\u201D");
    EXPECT_TRUE(state.testPassed());
    EXPECT_TRUE(state.assistiveTouchOn());
    EXPECT_EQ(state.screenState(), PhoneScreen::awake);
}

} // namespace
} // namespace velotrine
