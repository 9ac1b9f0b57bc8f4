// File locations: XDG variables for the real user, their defaults under a home override.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/paths/Paths.h"

namespace velotrine {
namespace {

TEST(PathsTest, FollowsTheXDGVariables) {
    std::string realHome = std::getenv("HOME");
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_STATE_HOME", "/var/state", 1);
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    Paths paths = Paths::current();
    EXPECT_EQ(paths.logFile(), "/var/state/velotrine/Velotrine.log");
    EXPECT_EQ(paths.pairingsFile("pocketRun"), "/home/ann/.local/share/pocketRun/pairings.json");
    EXPECT_EQ(paths.approvalsLog(), "/home/ann/.local/share/Velotrine/approvals.jsonl");
    EXPECT_EQ(paths.defaultsFile("com.quintfold.velotrine"), "/home/ann/.config/velotrine/com.quintfold.velotrine.json");
    EXPECT_EQ(paths.installTarget(), "/home/ann/Applications/Velotrine.app");
    EXPECT_EQ(paths.autostartEntry(), "/home/ann/.config/autostart/velotrine.desktop");
    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", realHome.c_str(), 1);
}

// The program's own files move to one folder; other programs' files and the desktop's folders stay.
TEST(PathsTest, TheSimulatedPlatformKeepsTheProgramsOwnFilesInAFolderOfTheirOwn) {
    const Paths real = Paths::underHome("/home/ann");
    const Paths simulated = real.simulated();
    const std::string folder = "/home/ann/.local/share/velotrine-sim";
    EXPECT_EQ(simulated.simulationFolder(), folder);
    EXPECT_EQ(simulated.logFile(), folder + "/Velotrine.log");
    EXPECT_EQ(simulated.pairingsFile("pocketRun"), folder + "/pocketRun/pairings.json");
    EXPECT_EQ(simulated.approvalsLog(), folder + "/Velotrine/approvals.jsonl");
    EXPECT_EQ(simulated.defaultsFile("com.quintfold.velotrine"), folder + "/com.quintfold.velotrine.json");
    EXPECT_EQ(simulated.autostartEntry(), folder + "/velotrine.desktop");
    for (const auto& [inSimulation, real] : {std::pair{simulated.claudeDesktopConfig(), real.claudeDesktopConfig()},
                                      {simulated.codexConfig(), real.codexConfig()},
                                      {simulated.installTarget(), real.installTarget()},
                                      {simulated.trashFolder(), real.trashFolder()},
                                      {simulated.applicationEntryFolders().front(), real.applicationEntryFolders().front()}}) {
        EXPECT_EQ(inSimulation, real);
    }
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

TEST(PathsTest, ToolPlacesAndDesktopFoldersFollowTheHome) {
    setenv("XDG_DATA_DIRS", "/opt/share::relative", 1);
    Paths paths = Paths::current();
    EXPECT_EQ(paths.applicationEntryFolders(),
              (std::vector<std::string>{paths.dataHome() + "/applications", "/opt/share/applications"}));
    unsetenv("XDG_DATA_DIRS");
    Paths scratch = Paths::forHome(std::string("/tmp/scratch"));
    EXPECT_EQ(scratch.applicationEntryFolders(),
              (std::vector<std::string>{"/tmp/scratch/.local/share/applications", "/usr/local/share/applications",
                                        "/usr/share/applications"}));
    EXPECT_EQ(scratch.claudeToolCandidates().front(), "/tmp/scratch/.claude/local/claude");
    EXPECT_EQ(scratch.codexToolCandidates().back(), "/tmp/scratch/.npm-global/bin/codex");
    EXPECT_EQ(scratch.trashFolder(), "/tmp/scratch/.local/share/Trash");
}

} // namespace
} // namespace velotrine
