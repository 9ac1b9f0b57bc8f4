// The `claude` search, the registration's exact commands and the process runner's limits.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "connect/ClaudeCodeRegistration.h"
#include "connect/ProcessRunner.h"
#include "ScratchHome.h"

namespace velotrine {
namespace {

using AIConnect::Result;

// Writes an executable shell script.
std::string script(const ScratchHome& home, const std::string& path, const std::string& body) {
    home.write(path, "#!/bin/sh\n" + body, 0755);
    return path;
}

// A fake `claude` that records each argument on a line of its own, then a "--" line, and answers
// "mcp remove" and "mcp add" with the given shell commands.
std::string fakeClaude(const ScratchHome& home, const std::string& onRemove, const std::string& onAdd) {
    return script(home, home.path + "/bin/claude",
                  "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + home.path + "/calls\"; done\n"
                  "echo -- >> \"" + home.path + "/calls\"\n"
                  "case \"$2\" in remove) " + onRemove + ";; add) " + onAdd + ";; esac\n");
}

TEST(ClaudeCodeRegistrationTest, RunsExactlyTheRemoveThenTheAddLine) {
    ScratchHome home("/Applications/My Velotrine's.app");
    auto claude = fakeClaude(home, "echo 'no such server' >&2; exit 1", "exit 0");
    EXPECT_EQ(AIConnect::addToClaudeCode(claude),
              (Result{true, "Added. Start a new Claude Code session and ask it to look at your iPhone."}));
    EXPECT_EQ(home.read(home.path + "/calls"),
              "mcp\nremove\n-s\nuser\nvelotrine\n--\n"
              "mcp\nadd\n-s\nuser\nvelotrine\n--\n/Applications/My Velotrine's.app/Contents/MacOS/velotrine\nmcp\n--\n");
}

TEST(ClaudeCodeRegistrationTest, FailuresSayWhatTheToolSaid) {
    const struct {
        std::string onAdd;
        Result result;
    } cases[] = {
        {"printf '  Error: config is locked \\n\\n' >&2; exit 1", {false, "Error: config is locked"}},
        {"exit 2", {false, "claude exited with 2"}},
        {"echo out; echo err >&2; exit 3", {false, "out\nerr"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.onAdd);
        ScratchHome home;
        EXPECT_EQ(AIConnect::addToClaudeCode(fakeClaude(home, "exit 0", test.onAdd)), test.result);
    }
}

TEST(ClaudeCodeRegistrationTest, ToolThatCannotStartGivesTheLaunchError) {
    ScratchHome home;
    home.write(home.path + "/claude", "#!/bin/sh\n", 0644);
    for (const std::string& tool : {home.path + "/claude", home.path + "/missing"}) {
        auto result = AIConnect::addToClaudeCode(tool);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message.rfind("Couldn't start " + tool + " (", 0), 0u) << result.message;
        EXPECT_EQ(AIConnect::run(tool, {}, 5).status, -1);
    }
}

TEST(ClaudeCodeRegistrationTest, FirstCandidateIsFoundWithoutAShell) {
    ScratchHome home;
    script(home, home.path + "/.local/bin/claude", "");
    auto shell = script(home, home.path + "/shell", "touch \"" + home.path + "/shell-ran\"\n");
    EXPECT_EQ(AIConnect::findClaude(shell), home.path + "/.local/bin/claude");
    script(home, home.path + "/.claude/local/claude", "");
    EXPECT_EQ(AIConnect::findClaude(shell), home.path + "/.claude/local/claude");
    EXPECT_FALSE(Files::exists(home.path + "/shell-ran"));
}

TEST(ClaudeCodeRegistrationTest, LoginShellFallbackMustPrintOnlyAnExecutablePath) {
    ScratchHome home;
    const std::string tool = script(home, home.path + "/tools/claude", "");
    home.write(home.path + "/tools/plain", "", 0644);
    const struct {
        std::string shellBody;
        std::optional<std::string> found;
    } cases[] = {
        {"[ \"$1 $2\" = '-lc command -v claude' ] && printf '\\n%s\\n' '" + tool + "'\n", tool},
        {"echo 'Welcome back'; echo '" + tool + "'\n", std::nullopt},
        {"echo '" + home.path + "/tools/plain'\n", std::nullopt},
        {"echo 'claude'\n", std::nullopt},
        {"exit 1\n", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.shellBody);
        EXPECT_EQ(AIConnect::findClaude(script(home, home.path + "/shell", test.shellBody)), test.found);
    }
    EXPECT_EQ(AIConnect::findClaude(home.path + "/no-shell"), std::nullopt);
}

TEST(ClaudeCodeRegistrationTest, CommandLineForTypingByHand) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"/Applications/Velotrine.app/Contents/MacOS/velotrine", "/Applications/Velotrine.app/Contents/MacOS/velotrine"},
        {"/My Apps/v", "'/My Apps/v'"},
        {"/it's/v", "'/it'\\''s/v'"},
        {"/caf\xc3\xa9", "'/caf\xc3\xa9'"},
        {"a_b-c.d/e", "a_b-c.d/e"},
    };
    for (const auto& test : cases) EXPECT_EQ(AIConnect::shellQuote(test.text), test.quoted);
    ScratchHome home("/My Apps/Velotrine.app");
    EXPECT_EQ(AIConnect::claudeCodeCommand(), "claude mcp add -s user velotrine -- '/My Apps/Velotrine.app/Contents/MacOS/velotrine' mcp");
}

TEST(ProcessRunnerTest, CollectsBothStreamsInOrderAndAllOfALongOutput) {
    auto result = AIConnect::run("/bin/sh", {"-c", "echo one; echo two >&2; echo three; printf '\\377\\n'"}, 10);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "one\ntwo\nthree\n\xef\xbf\xbd");

    auto long_ = AIConnect::run("/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x; exit 4"}, 10);
    EXPECT_EQ(long_.status, 4);
    EXPECT_EQ(long_.output, std::string(300000, 'x'));
}

// Runs `command` under a manual clock that a second thread moves on until the run returns.
AIConnect::RunResult runInVirtualTime(const std::string& command, double limit) {
    ManualClock clock;
    std::atomic<bool> done{false};
    std::thread ticker([&] {
        while (!done) {
            clock.advance(Seconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    auto result = AIConnect::run("/bin/sh", {"-c", command}, limit, clock);
    done = true;
    ticker.join();
    return result;
}

TEST(ProcessRunnerTest, ChildPastTheLimitIsTerminatedAndWhatItWroteKept) {
    auto result = runInVirtualTime("echo started; sleep 600 & wait", 8);
    EXPECT_EQ(result.status, 15);
    EXPECT_EQ(result.output, "started");
}

TEST(ProcessRunnerTest, ChildThatIgnoresTheRequestIsKilledWithItsGroup) {
    auto result = runInVirtualTime("trap '' TERM; echo stubborn; sleep 600", 8);
    EXPECT_EQ(result.status, 9);
    EXPECT_EQ(result.output, "stubborn");
}

} // namespace
} // namespace velotrine
