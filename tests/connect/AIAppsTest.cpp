// Claude Desktop's restart and the "installed" checks, against the scripted workspace.
#include <gtest/gtest.h>

#include "connect/AIApps.h"
#include "platform/sim/FakeWorkspace.h"
#include "ScratchHome.h"

namespace velotrine {
namespace {

using App = Workspace::RunningApplication;

App claude(pid_t pid, std::optional<std::string> location = "/opt/Claude/claude.desktop") {
    return App{pid, 1000u + static_cast<unsigned>(pid), AIConnect::claudeDesktopBundleID, "Claude", std::move(location)};
}

TEST(AIAppsTest, RestartWaitsForTheQuitThenOpensTheSameApp) {
    FakeWorkspace workspace;
    workspace.addRunning(claude(10), 4);
    workspace.addRunning(App{11, 5, "org.other", "Other", "/other"});
    ManualClock clock;
    EXPECT_TRUE(AIConnect::claudeDesktopRunning(workspace));
    EXPECT_TRUE(AIConnect::restartClaudeDesktop(workspace, clock));
    EXPECT_EQ(workspace.terminateRequests(), std::vector<pid_t>{10});
    EXPECT_EQ(clock.sleeps(), std::vector<Seconds>(4, Seconds(0.25)));
    EXPECT_EQ(workspace.opened(), std::vector<std::string>{"/opt/Claude/claude.desktop"});
}

TEST(AIAppsTest, ClaudeThatWillNotQuitIsLeftRunningAndNotOpenedAgain) {
    FakeWorkspace workspace;
    workspace.addRunning(claude(10), -1);
    ManualClock clock;
    EXPECT_FALSE(AIConnect::restartClaudeDesktop(workspace, clock));
    EXPECT_EQ(clock.sleeps(), std::vector<Seconds>(40, Seconds(0.25)));
    EXPECT_TRUE(workspace.opened().empty());
    EXPECT_TRUE(AIConnect::claudeDesktopRunning(workspace));
}

TEST(AIAppsTest, TwoCopiesBothQuitAndTheFirstsLocationOpensOnce) {
    FakeWorkspace workspace;
    workspace.addRunning(claude(10, "/first/Claude.app"), 1);
    workspace.addRunning(claude(12, "/second/Claude.app"), 2);
    workspace.setKnownLocation(AIConnect::claudeDesktopBundleID, "/known/Claude.app");
    workspace.setOpenError("the application is damaged");
    ManualClock clock;
    EXPECT_TRUE(AIConnect::restartClaudeDesktop(workspace, clock));
    EXPECT_EQ(workspace.terminateRequests(), (std::vector<pid_t>{10, 12}));
    EXPECT_EQ(workspace.opened(), std::vector<std::string>{"/first/Claude.app"});
}

TEST(AIAppsTest, RestartWithoutARunningCopyOpensWhatTheSystemKnows) {
    const struct {
        std::optional<std::string> runningLocation; // a running copy that reports no location, or none running
        std::optional<std::string> known;
        bool result;
        std::vector<std::string> opened;
    } cases[] = {
        {std::nullopt, "/known/claude.desktop", true, {"/known/claude.desktop"}},
        {std::nullopt, std::nullopt, false, {}},
    };
    for (bool withRunningCopy : {false, true}) {
        for (const auto& test : cases) {
            FakeWorkspace workspace;
            if (withRunningCopy) workspace.addRunning(claude(10, std::nullopt));
            if (test.known) workspace.setKnownLocation(AIConnect::claudeDesktopBundleID, *test.known);
            ManualClock clock;
            EXPECT_EQ(AIConnect::restartClaudeDesktop(workspace, clock), test.result);
            EXPECT_TRUE(clock.sleeps().empty());
            EXPECT_EQ(workspace.opened(), test.opened);
        }
    }
}

TEST(AIAppsTest, InstalledChecks) {
    ScratchHome home;
    FakeWorkspace workspace;
    EXPECT_FALSE(AIConnect::claudeDesktopInstalled(workspace));
    EXPECT_FALSE(AIConnect::codexInstalled(workspace));

    workspace.setKnownLocation(AIConnect::claudeDesktopBundleID, "/x/claude.desktop");
    EXPECT_TRUE(AIConnect::claudeDesktopInstalled(workspace));
    EXPECT_FALSE(AIConnect::claudeDesktopRunning(workspace));
    workspace.setKnownLocation(AIConnect::codexBundleID, "/x/codex.desktop");
    EXPECT_TRUE(AIConnect::codexInstalled(workspace));
}

TEST(AIAppsTest, CodexToolOrSettingsFolderCountsAsInstalled) {
    FakeWorkspace workspace;
    const struct {
        std::string file;
        mode_t mode;
        bool installed;
    } cases[] = {
        {".local/bin/codex", 0755, true},
        {".npm-global/bin/codex", 0755, true},
        {".local/bin/codex", 0644, false},
        {"bin/codex", 0755, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        ScratchHome home;
        home.write(home.path + "/" + test.file, "#!/bin/sh\n", test.mode);
        EXPECT_EQ(AIConnect::codexInstalled(workspace), test.installed);
    }
    ScratchHome home;
    Files::makeFolders(home.path + "/.codex");
    EXPECT_TRUE(AIConnect::codexInstalled(workspace));
}

} // namespace
} // namespace velotrine
