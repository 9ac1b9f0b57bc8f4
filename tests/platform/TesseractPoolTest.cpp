// The pool's engines in virtual time: warm while work keeps several busy, the spares given back a
// minute after it last did, started again when it does, and what they read the same throughout.
#include <gtest/gtest.h>

#include <latch>

#include "platform/image/ImageCodec.h"
#include "platform/vision/TesseractPool.h"
#include "platform/vision/TesseractRecognizer.h"

namespace velotrine {
namespace {

using namespace std::chrono_literals;

class TesseractPoolConcurrencyTest : public ::testing::Test {
protected:
    // Runs `engines` jobs that each wait until all of them run: it returns only once that many
    // engines serve side by side.
    void runSideBySide(int engines) {
        std::latch together(engines);
        std::vector<TesseractPool::Job> jobs(static_cast<std::size_t>(engines),
                                             [&together](TesseractEngine&) { together.arrive_and_wait(); });
        ASSERT_FALSE(pool.run(std::move(jobs)));
    }
    void runAlone() { ASSERT_FALSE(pool.run({[](TesseractEngine&) {}})); }
    void after(Seconds time) {
        clock.advance(time);
        timers.runDue();
    }

    ManualClock clock;
    MainQueue timers{clock};
    TesseractPool pool{3, clock, timers};
};

TEST_F(TesseractPoolConcurrencyTest, SpareEnginesGoAMinuteAfterParallelWorkAndStartAgainWhenItComes) {
    runSideBySide(3);
    EXPECT_EQ(pool.serving(), 3);
    after(59s);
    EXPECT_EQ(pool.serving(), 3);
    after(1s);
    EXPECT_EQ(pool.serving(), 1);

    // Work for one engine at a time is served by the one kept, and starts no other.
    for (int i = 0; i < 3; ++i) runAlone();
    after(1s);
    EXPECT_EQ(pool.serving(), 1);

    runSideBySide(3);
    EXPECT_EQ(pool.serving(), 3);
    after(60s);
    EXPECT_EQ(pool.serving(), 1);
}

TEST_F(TesseractPoolConcurrencyTest, ParallelWorkWithinTheMinutePutsTheGivingBackOff) {
    runSideBySide(3);
    after(30s);
    runSideBySide(2);
    after(30s);
    EXPECT_EQ(pool.serving(), 3);
    // One engine's work at a time keeps none of the others warm.
    runAlone();
    after(29s);
    EXPECT_EQ(pool.serving(), 3);
    after(1s);
    EXPECT_EQ(pool.serving(), 1);
}

TEST_F(TesseractPoolConcurrencyTest, APendingLookFindsThePoolGone) {
    auto passing = std::make_unique<TesseractPool>(2, clock, timers);
    ASSERT_FALSE(passing->run({[](TesseractEngine&) {}, [](TesseractEngine&) {}}));
    passing.reset();
    after(60s); // the look it left on the timers does nothing
}

std::vector<std::string> readings(const TextRecognitionResult& result) {
    std::vector<std::string> read;
    for (const TextObservation& observation : result.observations) {
        const NormalisedBox& box = observation.box;
        read.push_back(observation.candidates.at(0).string + " " + std::to_string(box.minX) + "," + std::to_string(box.minY) +
                       "," + std::to_string(box.width) + "," + std::to_string(box.height));
    }
    return read;
}

// The engines given back and started again, or one reading alone, read every line as before.
TEST(TesseractRecognizerConcurrencyTest, EnginesStartedAgainReadAlike) {
    ManualClock clock;
    MainQueue timers(clock);
    TesseractRecognizer recognizer(3, clock, timers);
    const Image image = *ImageCodec::load(std::string(VELOTRINE_FIXTURES) + "/checkout-light.png");
    const auto first = readings(recognizer.perform(image));
    ASSERT_FALSE(first.empty());
    clock.advance(60s);
    timers.runDue();
    EXPECT_EQ(readings(recognizer.performInBackground(image)), first);
    EXPECT_EQ(readings(recognizer.perform(image)), first);
}

} // namespace
} // namespace velotrine
