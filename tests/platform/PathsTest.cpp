// File locations: XDG variables for the real user, their defaults under a home override.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/paths/Paths.h"

namespace velotrine {
namespace {

TEST(PathsTest, FollowsTheXDGVariables) {
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_STATE_HOME", "/var/state", 1);
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    Paths paths = Paths::current();
    EXPECT_EQ(paths.logFile(), "/var/state/velotrine/Velotrine.log");
    EXPECT_EQ(paths.pairingsFile("pocketRun"), "/home/ann/.local/share/pocketRun/pairings.json");
    EXPECT_EQ(paths.approvalsLog(), "/home/ann/.local/share/Velotrine/approvals.jsonl");
    EXPECT_EQ(paths.defaultsFile("com.quintfold.velotrine"), "/home/ann/.config/velotrine/com.quintfold.velotrine.json");
    EXPECT_EQ(paths.installTarget(), "/home/ann/Applications/Velotrine.app");
    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_DATA_HOME");
}

TEST(PathsTest, AHomeOverrideIgnoresTheXDGVariables) {
    setenv("XDG_CONFIG_HOME", "/elsewhere", 1);
    Paths paths = Paths::forHome(std::string("/tmp/scratch"));
    EXPECT_EQ(paths.claudeDesktopConfig(), "/tmp/scratch/.config/Claude/claude_desktop_config.json");
    EXPECT_EQ(paths.claudeCodeConfig(), "/tmp/scratch/.claude.json");
    EXPECT_EQ(paths.codexConfig(), "/tmp/scratch/.codex/config.toml");
    EXPECT_EQ(Paths::forHome(std::nullopt).claudeDesktopConfig(), "/elsewhere/Claude/claude_desktop_config.json");
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace velotrine
