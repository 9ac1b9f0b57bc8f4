// The `claude` search and the registration's exact commands.
#include <gtest/gtest.h>

#include "connect/ClaudeCodeRegistration.h"
#include "platform/system/ProcessRunner.h"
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
        EXPECT_EQ(ProcessRunner::run(tool, {}, 5).status, -1);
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

} // namespace
} // namespace velotrine
