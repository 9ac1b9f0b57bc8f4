// The sound of a payment question, played by the running program on a machine without a sound
// device: the sound library's own error lines stay out of what the program prints.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "support/ChildProcess.h"
#include "support/LoopbackClient.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

using namespace std::chrono_literals;

std::optional<std::string> request(std::uint16_t port, const std::string& text) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (auto answer = testing::exchange(port, text)) return answer;
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

bool simulatedPhonePaired(std::uint16_t port) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        auto answer = request(port, "GET /status HTTP/1.1\r\n\r\n");
        Json status = answer ? Json::parse(testing::bodyOf(*answer), nullptr, false) : Json();
        if (status.is_object() && status["devices"].size() == 1 && status["devices"][0]["bluetooth"] == true) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

TEST(ApprovalSoundTest, QuestionsWithoutASoundDevicePrintOneLineAboutItAndNothingOfTheLibrarys) {
    testing::TemporaryFolder home;
    const std::uint16_t engine = testing::freePort();
    std::uint16_t airplay = testing::freePort();
    while (airplay == engine) airplay = testing::freePort();
    auto environment = testing::offscreenApp(home.path());
    environment.insert(environment.end(),
                       {"VELOTRINE_PLATFORM=sim", "VELOTRINE_SIM_SCREEN=" + std::string(VELOTRINE_FIXTURES) + "/checkout-light.png",
                        "VELOTRINE_GUARD_TIMEOUT=3", "VELOTRINE_ENGINE_PORT=" + std::to_string(engine),
                        "VELOTRINE_AIRPLAY_PORT=" + std::to_string(airplay),
                        // The sound library's ALSA driver, on a sound card that no machine has.
                        "CANBERRA_DRIVER=alsa", "ALSA_CARD=VelotrineNoSuchCard"});
    testing::ChildProcess program({testing::programPath()}, environment);
    ASSERT_TRUE(simulatedPhonePaired(engine));
    // Two questions about the checkout's pay button, each unanswered until its time-out.
    const std::string body = R"({"x":627,"y":1701})";
    const std::string tap = "POST /tap HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    for (int question = 0; question < 2; ++question) {
        auto answer = request(engine, tap);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->substr(0, answer->find("\r\n")), "HTTP/1.1 403 Error") << *answer;
    }
    program.terminate();
    const std::string printed = program.collectOutputs("").err;
    EXPECT_EQ(program.waitForExit(), 0);

    std::vector<std::string> soundLines;
    int alsaLines = 0;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        alsaLines += line.find("ALSA lib") != std::string::npos ? 1 : 0;
        if (line.find("] sound: ") != std::string::npos) soundLines.push_back(line.substr(line.find("] ") + 2));
    }
    EXPECT_EQ(alsaLines, 0) << printed;
    EXPECT_EQ(soundLines, std::vector<std::string>{"sound: can't play \"message-new-instant\": File or data not found "
                                                   "(ALSA: cannot find card 'VelotrineNoSuchCard')"})
        << printed;
}

} // namespace
} // namespace velotrine
