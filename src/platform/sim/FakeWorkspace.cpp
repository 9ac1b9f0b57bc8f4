// The scripted workspace: nothing here touches a real process.
#include "platform/sim/FakeWorkspace.h"

#include <filesystem>

namespace velotrine {

void FakeWorkspace::addRunning(RunningApplication application, int quitsAfterChecks) {
    std::lock_guard lock(mutex_);
    running_.push_back({std::move(application), quitsAfterChecks});
}

void FakeWorkspace::addRunningThatRefusesToQuit(RunningApplication application) {
    std::lock_guard lock(mutex_);
    running_.push_back({std::move(application), -1, true});
}

void FakeWorkspace::setKnownLocation(const std::string& bundleIdentifier, const std::string& location) {
    std::lock_guard lock(mutex_);
    known_[bundleIdentifier] = location;
}

std::vector<pid_t> FakeWorkspace::terminateRequests() const {
    std::lock_guard lock(mutex_);
    return terminateRequests_;
}

std::vector<pid_t> FakeWorkspace::forcedTerminations() const {
    std::lock_guard lock(mutex_);
    return forcedTerminations_;
}

std::vector<std::string> FakeWorkspace::opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

std::vector<std::string> FakeWorkspace::trashed() const {
    std::lock_guard lock(mutex_);
    return trashed_;
}

std::vector<FakeWorkspace::Started> FakeWorkspace::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

FakeWorkspace::Script* FakeWorkspace::find(pid_t pid) {
    for (auto& script : running_) {
        if (script.application.pid == pid) return &script;
    }
    return nullptr;
}

std::optional<std::string> FakeWorkspace::applicationLocation(const std::string& bundleIdentifier) {
    std::lock_guard lock(mutex_);
    auto known = known_.find(bundleIdentifier);
    if (known == known_.end()) return std::nullopt;
    return known->second;
}

std::vector<Workspace::RunningApplication> FakeWorkspace::runningApplications() {
    std::lock_guard lock(mutex_);
    std::vector<RunningApplication> applications;
    for (const auto& script : running_) {
        if (!script.terminated) applications.push_back(script.application);
    }
    return applications;
}

bool FakeWorkspace::terminate(const RunningApplication& application) {
    std::lock_guard lock(mutex_);
    terminateRequests_.push_back(application.pid);
    Script* script = find(application.pid);
    if (!script || script->terminated || script->refusesToQuit) return false;
    script->asked = true;
    return true;
}

void FakeWorkspace::forceTerminate(const RunningApplication& application) {
    std::lock_guard lock(mutex_);
    forcedTerminations_.push_back(application.pid);
    if (Script* script = find(application.pid)) script->terminated = true;
}

bool FakeWorkspace::isTerminated(const RunningApplication& application) {
    std::lock_guard lock(mutex_);
    Script* script = find(application.pid);
    if (!script || script->terminated) return true;
    if (!script->asked || script->quitsAfterChecks < 0) return false;
    script->terminated = script->checks++ >= script->quitsAfterChecks;
    return script->terminated;
}

std::optional<std::string> FakeWorkspace::openApplication(const std::string& location) {
    std::lock_guard lock(mutex_);
    opened_.push_back(location);
    return openError_;
}

std::optional<std::string> FakeWorkspace::moveToTrash(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (trashError_) return trashError_;
    trashed_.push_back(path);
    if (trashFolder_.empty()) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(trashFolder_, error);
    std::filesystem::rename(path, trashFolder_ + "/" + std::filesystem::path(path).filename().string(), error);
    if (error) return error.message();
    return std::nullopt;
}

std::optional<std::string> FakeWorkspace::spawnDetached(const std::string& program,
                                                        const std::vector<std::string>& arguments) {
    std::lock_guard lock(mutex_);
    started_.push_back({program, arguments});
    return spawnError_;
}

} // namespace velotrine
