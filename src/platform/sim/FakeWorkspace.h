// A workspace in memory for tests: scripted applications that quit (or not) when asked, and a log
// of everything opened, trashed and started.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/workspace/Workspace.h"

namespace velotrine {

class FakeWorkspace final : public Workspace {
public:
    using Workspace::runningApplications;

    struct Started {
        std::string program;
        std::vector<std::string> arguments;
        bool operator==(const Started&) const = default;
    };

    // An application that is running; after it was asked to quit it reports itself terminated on
    // the `quitsAfterChecks`-th look (0: at once); a negative count never quits.
    void addRunning(RunningApplication application, int quitsAfterChecks = 0);
    // A running application that refuses the polite request to quit; only force ends it.
    void addRunningThatRefusesToQuit(RunningApplication application);
    void setKnownLocation(const std::string& bundleIdentifier, const std::string& location);
    void setOpenError(std::optional<std::string> error) { openError_ = std::move(error); }
    // Where trashed items go (renamed into this folder), or the error every trash reports.
    void setTrashFolder(std::string folder) { trashFolder_ = std::move(folder); }
    void setTrashError(std::optional<std::string> error) { trashError_ = std::move(error); }
    void setSpawnError(std::optional<std::string> error) { spawnError_ = std::move(error); }

    std::vector<pid_t> terminateRequests() const;
    std::vector<pid_t> forcedTerminations() const;
    std::vector<std::string> opened() const;
    std::vector<std::string> trashed() const;
    std::vector<Started> started() const;

    std::optional<std::string> applicationLocation(const std::string& bundleIdentifier) override;
    std::vector<RunningApplication> runningApplications() override;
    bool terminate(const RunningApplication& application) override;
    void forceTerminate(const RunningApplication& application) override;
    bool isTerminated(const RunningApplication& application) override;
    std::optional<std::string> openApplication(const std::string& location) override;
    std::optional<std::string> moveToTrash(const std::string& path) override;
    std::optional<std::string> spawnDetached(const std::string& program,
                                             const std::vector<std::string>& arguments) override;

private:
    struct Script {
        RunningApplication application;
        int quitsAfterChecks = 0;
        bool refusesToQuit = false;
        bool asked = false;
        int checks = 0;
        bool terminated = false;
    };

    Script* find(pid_t pid);

    mutable std::mutex mutex_;
    std::vector<Script> running_;
    std::map<std::string, std::string> known_;
    std::optional<std::string> openError_;
    std::string trashFolder_;
    std::optional<std::string> trashError_;
    std::optional<std::string> spawnError_;
    std::vector<pid_t> terminateRequests_;
    std::vector<pid_t> forcedTerminations_;
    std::vector<std::string> opened_;
    std::vector<std::string> trashed_;
    std::vector<Started> started_;
};

} // namespace velotrine
