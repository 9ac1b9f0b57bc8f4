// The process-wide workspace and the filters every backend shares.
#include "platform/workspace/Workspace.h"

#include <atomic>

#include "platform/workspace/LinuxWorkspace.h"

namespace velotrine {

namespace {
std::atomic<Workspace*> installed{nullptr};
}

Workspace& Workspace::shared() {
    if (Workspace* workspace = installed.load()) return *workspace;
    static auto* desktop = new LinuxWorkspace();
    return *desktop;
}

void Workspace::install(Workspace* workspace) { installed.store(workspace); }

std::vector<Workspace::RunningApplication> Workspace::runningApplications(const std::string& bundleIdentifier) {
    std::vector<RunningApplication> matching;
    for (auto& application : runningApplications()) {
        if (application.bundleIdentifier == bundleIdentifier) matching.push_back(std::move(application));
    }
    return matching;
}

} // namespace velotrine
