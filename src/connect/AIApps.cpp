// The checks ask the workspace and the file system; the restart never forces an application to quit.
#include "connect/AIApps.h"

#include <algorithm>

#include "connect/AIConnect.h"
#include "util/Files.h"

namespace velotrine::AIConnect {

namespace {
constexpr int quitChecks = 40;
constexpr Seconds quitCheckInterval{0.25};
} // namespace

bool claudeDesktopInstalled(Workspace& workspace) {
    return workspace.applicationLocation(claudeDesktopBundleID) || Files::exists(Paths::claudeDesktopBundle());
}

bool claudeDesktopRunning(Workspace& workspace) { return !workspace.runningApplications(claudeDesktopBundleID).empty(); }

bool codexInstalled(Workspace& workspace) {
    if (workspace.applicationLocation(codexBundleID)) return true;
    if (Files::exists(Paths::codexBundle())) return true;
    Paths under = paths();
    if (Files::exists(under.codexFolder())) return true;
    auto tools = under.codexToolCandidates();
    return std::any_of(tools.begin(), tools.end(), [](const std::string& tool) { return Files::isExecutableFile(tool); });
}

bool restartClaudeDesktop(Workspace& workspace, Sleeper& sleeper) {
    auto running = workspace.runningApplications(claudeDesktopBundleID);
    std::optional<std::string> location;
    if (!running.empty()) location = running.front().location;
    if (!location) location = workspace.applicationLocation(claudeDesktopBundleID);

    for (const auto& application : running) workspace.terminate(application);
    auto anyRunning = [&] {
        return std::any_of(running.begin(), running.end(),
                           [&](const auto& application) { return !workspace.isTerminated(application); });
    };
    for (int check = 0; check < quitChecks && anyRunning(); ++check) sleeper.sleep(quitCheckInterval);
    if (anyRunning()) return false;
    if (!location) return false;
    workspace.openApplication(*location);
    return true;
}

} // namespace velotrine::AIConnect
