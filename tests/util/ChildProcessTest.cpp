// The tests' own way of starting programs: what it passes them, what it reads back, and how they end.
#include <gtest/gtest.h>

#include "support/ChildProcess.h"

namespace velotrine {
namespace {

using testing::ChildProcess;

TEST(ChildProcessTest, ExtraEnvironmentReplacesOursAndBothOutputsAreRead) {
    ChildProcess shell({"/bin/sh", "-c", "read line; echo \"$line $HOME $EXTRA\"; echo complaint >&2; exit 3"},
                       {"HOME=/elsewhere", "EXTRA=added"});
    shell.writeLine("hello");
    EXPECT_EQ(shell.readLine(), "hello /elsewhere added");
    EXPECT_EQ(shell.readErrorLine(), "complaint");
    EXPECT_EQ(shell.waitForExit(), 3);
}

TEST(ChildProcessTest, ClosingTheInputEndsAReaderAndTerminatingEndsASleeper) {
    ChildProcess cat({"/bin/cat"});
    cat.writeLine("echo");
    EXPECT_EQ(cat.readLine(), "echo");
    cat.closeInput();
    EXPECT_EQ(cat.readLine(), std::nullopt);
    EXPECT_EQ(cat.waitForExit(), 0);

    ChildProcess sleeper({"/bin/sleep", "600"});
    sleeper.terminate();
    EXPECT_EQ(sleeper.waitForExit(), -1);
}

// More than the pipes hold either way: writing must not wait for a program that waits to be read.
TEST(ChildProcessTest, CollectsOutputsWhileFeedingInputLargerThanAPipe) {
    const std::string input(3 << 20, 'x');
    ChildProcess cat({"/bin/cat"});
    ChildProcess::Outputs outputs = cat.collectOutputs(input);
    EXPECT_EQ(outputs.out.size(), input.size());
    EXPECT_EQ(outputs.out, input);
    EXPECT_EQ(cat.waitForExit(), 0);
}

} // namespace
} // namespace velotrine
