// The process runner: both output streams in order, and the time limit with its kill.
#include <gtest/gtest.h>

#include "platform/system/ProcessRunner.h"
#include "support/ClockTicker.h"

namespace velotrine {
namespace {

TEST(ProcessRunnerTest, CollectsBothStreamsInOrderAndAllOfALongOutput) {
    auto result = ProcessRunner::run("/bin/sh", {"-c", "echo one; echo two >&2; echo three; printf '\\377\\n'"}, 10);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.signaled);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.output, "one\ntwo\nthree\n\xef\xbf\xbd");

    auto long_ = ProcessRunner::run("/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x; exit 4"}, 10);
    EXPECT_EQ(long_.status, 4);
    EXPECT_EQ(long_.output, std::string(300000, 'x'));
}

// Runs `command` under a manual clock that a second thread moves on until the run returns.
ProcessRunner::RunResult runInVirtualTime(const std::string& command, double limit) {
    ManualClock clock;
    testing::ClockTicker ticker(clock);
    return ProcessRunner::run("/bin/sh", {"-c", command}, limit, clock);
}

TEST(ProcessRunnerTest, ChildPastTheLimitIsTerminatedAndWhatItWroteKept) {
    auto result = runInVirtualTime("echo started; sleep 600 & wait", 8);
    EXPECT_EQ(result.status, 15);
    EXPECT_TRUE(result.signaled);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.output, "started");
}

TEST(ProcessRunnerTest, ChildThatIgnoresTheRequestIsKilledWithItsGroup) {
    auto result = runInVirtualTime("trap '' TERM; echo stubborn; sleep 600", 8);
    EXPECT_EQ(result.status, 9);
    EXPECT_EQ(result.output, "stubborn");
}

} // namespace
} // namespace velotrine
