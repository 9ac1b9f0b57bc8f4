// The workspace of a freedesktop.org desktop: desktop entries, /proc, signals and the XDG trash.
#pragma once

#include "platform/workspace/Workspace.h"

namespace velotrine {

// An application is known by a desktop entry named after its identifier ("<id>.desktop") or by
// an .app bundle in ~/Applications or /Applications whose Info.plist carries the identifier. A
// process belongs to the application whose bundle holds its program, or whose desktop entry
// starts that program; processes started by another process of the same application (the
// helpers of a multi-process app) are not listed again.
class LinuxWorkspace final : public Workspace {
public:
    using Workspace::runningApplications;

    std::optional<std::string> applicationLocation(const std::string& bundleIdentifier) override;
    std::vector<RunningApplication> runningApplications() override;
    bool terminate(const RunningApplication& application) override;
    void forceTerminate(const RunningApplication& application) override;
    bool isTerminated(const RunningApplication& application) override;
    std::optional<std::string> openApplication(const std::string& location) override;
    std::optional<std::string> moveToTrash(const std::string& path) override;
    std::optional<std::string> spawnDetached(const std::string& program,
                                             const std::vector<std::string>& arguments) override;
};

} // namespace velotrine
