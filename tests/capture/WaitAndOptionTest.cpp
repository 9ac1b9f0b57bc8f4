// The tools' wait for a condition (in virtual time) and their option reader.
#include <cmath>

#include <gtest/gtest.h>

#include "capture/Option.h"
#include "capture/WaitFor.h"

namespace velotrine {
namespace {

TEST(WaitForTest, ATrueConditionEndsTheWaitAtOnce) {
    ManualClock clock;
    int looks = 0;
    EXPECT_TRUE(waitFor(5, [&] { return ++looks > 0; }, clock, clock));
    EXPECT_EQ(looks, 1);
    EXPECT_TRUE(clock.sleeps().empty());
}

TEST(WaitForTest, NoTimeLeftMeansExactlyOneLook) {
    for (double timeout : {0.0, -2.0, std::nan("")}) {
        ManualClock clock;
        int looks = 0;
        EXPECT_FALSE(waitFor(timeout, [&] { return ++looks < 0; }, clock, clock));
        EXPECT_EQ(looks, 1) << timeout;
        EXPECT_TRUE(clock.sleeps().empty());
    }
}

TEST(WaitForTest, LooksEveryTenthOfASecondUntilTheTimeOutThenOnceMore) {
    ManualClock clock;
    int looks = 0;
    EXPECT_FALSE(waitFor(0.35, [&] { return ++looks < 0; }, clock, clock));
    auto sleeps = clock.sleeps();
    ASSERT_EQ(sleeps.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(sleeps[i].count(), 0.1, 1e-9);
    EXPECT_NEAR(sleeps[3].count(), 0.05, 1e-9);
    EXPECT_EQ(looks, 5);

    ManualClock later;
    EXPECT_TRUE(waitFor(3, [&] { return later.elapsed() >= Seconds(0.25); }, later, later));
    EXPECT_NEAR(later.elapsed().count(), 0.3, 1e-9);
}

TEST(OptionTest, GivesTheItemAfterTheFirstOccurrence) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(option(Args{"--max", "800", "--max", "50"}, "--max"), "800");
    EXPECT_EQ(option(Args{"out.png", "--max"}, "--max"), std::nullopt);
    EXPECT_EQ(option(Args{"--device", "--max"}, "--device"), "--max");
    EXPECT_EQ(option(Args{"out.png"}, "--device"), std::nullopt);
    EXPECT_EQ(option(Args{"--MAX", "1"}, "--max"), std::nullopt);
}

} // namespace
} // namespace velotrine
