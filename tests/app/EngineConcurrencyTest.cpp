// The engine host under requests that arrive while it starts and while the owner flips the pause switch.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/EngineBench.h"
#include "app/GuardFrame.h"
#include "support/LoopbackClient.h"

namespace velotrine {
namespace {

TEST(EngineConcurrencyTest, RequestsDuringStartUpAndPauseChangesGetWholeAnswers) {
    testing::EngineBench bench;
    ASSERT_FALSE(bench.defaults.set(PaymentGate::defaultsKey, false));
    auto engine = bench.makeEngine();
    std::atomic<bool> done{false};
    std::atomic<int> refused{0}, tapped{0};
    std::thread client([&] {
        const std::string body = R"({"x":0.5,"y":0.5,"fraction":true})";
        const std::string tap = "POST /tap HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        while (!done) {
            auto answer = testing::exchange(engine->port(), tap);
            if (!answer) { // not listening yet
                std::this_thread::yield();
                continue;
            }
            if (answer->rfind("HTTP/1.1 423 Error\r\n", 0) == 0) ++refused;
            else if (testing::bodyOf(*answer) == R"({"device":"SIM-1","ok":true})") ++tapped;
            else ADD_FAILURE() << *answer;
        }
    });
    std::thread reader([&] {
        // The gate's frame reader looks at the AirPlay side while start-up decides it.
        ::testing::internal::CaptureStderr();
        PhoneAction hosted; // a tap for a host of no USB screen
        hosted.kind = PhoneAction::Kind::tap;
        while (!done) {
            guardFrame(*engine, hosted, bench.clock.now());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::testing::internal::GetCapturedStderr();
    });
    engine->start();
    for (int flip = 0; flip < 200 && (refused < 5 || tapped < 5); ++flip) {
        ASSERT_FALSE(engine->setPaused(flip % 2 == 0));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    done = true;
    client.join();
    reader.join();
    EXPECT_GE(refused, 1);
    EXPECT_GE(tapped, 1);
}

} // namespace
} // namespace velotrine
