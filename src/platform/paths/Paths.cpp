// The XDG base directories with their defaults, and the program's files within them.
#include "platform/paths/Paths.h"

#include <cstdlib>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include "platform/sim/Simulation.h"

namespace velotrine {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string currentHome() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

// The XDG rule: a variable that is unset, empty or not an absolute path is ignored.
std::string xdgFolder(const char* variable, const std::string& fallback) {
    std::string value = environment(variable);
    return !value.empty() && value.front() == '/' ? value : fallback;
}

// A function, not a global: paths are asked for by threads that may still run while globals are destroyed at exit.
std::vector<std::string> defaultDataDirs() { return {"/usr/local/share", "/usr/share"}; }

// $XDG_DATA_DIRS: a colon-separated list whose relative or empty members are ignored.
std::vector<std::string> xdgDataDirs() {
    std::vector<std::string> folders;
    std::string value = environment("XDG_DATA_DIRS");
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find(':', start);
        if (end == std::string::npos) end = value.size();
        std::string folder = value.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
        start = end + 1;
    }
    return folders.empty() ? defaultDataDirs() : folders;
}

} // namespace

Paths::Paths(std::string home, std::string configHome, std::string dataHome, std::string stateHome,
             std::vector<std::string> dataDirs)
    : home_(std::move(home)), configHome_(std::move(configHome)), dataHome_(std::move(dataHome)),
      stateHome_(std::move(stateHome)), dataDirs_(std::move(dataDirs)) {}

std::string Paths::runtimeFolder() { return xdgFolder("XDG_RUNTIME_DIR", "/tmp/velotrine-" + std::to_string(getuid())); }

std::string Paths::instanceLock(const std::string& key) { return runtimeFolder() + "/velotrine-" + key + ".lock"; }

std::string Paths::instanceSocket(const std::string& key) { return runtimeFolder() + "/velotrine-" + key + ".socket"; }

Paths Paths::current() {
    std::string home = currentHome();
    Paths paths(home, xdgFolder("XDG_CONFIG_HOME", home + "/.config"), xdgFolder("XDG_DATA_HOME", home + "/.local/share"),
                xdgFolder("XDG_STATE_HOME", home + "/.local/state"), xdgDataDirs());
    return Simulation::enabled() ? paths.simulated() : paths;
}

Paths Paths::underHome(std::string home) {
    return Paths(home, home + "/.config", home + "/.local/share", home + "/.local/state", defaultDataDirs());
}

Paths Paths::forHome(const std::optional<std::string>& home) {
    return home ? underHome(*home) : current();
}

Paths Paths::simulated() const {
    Paths paths = *this;
    paths.simulated_ = true;
    return paths;
}

std::string Paths::simulationFolder() const { return dataHome_ + "/velotrine-sim"; }

std::string Paths::ownFolder(std::string real) const { return simulated_ ? simulationFolder() : real; }

std::string Paths::logFile() const { return ownFolder(stateHome_ + "/velotrine") + "/Velotrine.log"; }
std::string Paths::supportFolder(const std::string& name) const { return ownFolder(dataHome_) + "/" + name; }
std::string Paths::pairingsFile(const std::string& supportFolderName) const {
    return supportFolder(supportFolderName) + "/pairings.json";
}
std::string Paths::approvalsLog() const { return supportFolder("Velotrine") + "/approvals.jsonl"; }
std::string Paths::defaultsFile(const std::string& domain) const {
    return ownFolder(configHome_ + "/velotrine") + "/" + domain + ".json";
}
std::string Paths::autostartEntry() const { return ownFolder(configHome_ + "/autostart") + "/velotrine.desktop"; }
std::string Paths::claudeDesktopConfig() const { return configHome_ + "/Claude/claude_desktop_config.json"; }
std::string Paths::claudeCodeConfig() const { return home_ + "/.claude.json"; }
std::string Paths::codexFolder() const { return home_ + "/.codex"; }
std::string Paths::codexConfig() const { return codexFolder() + "/config.toml"; }

std::vector<std::string> Paths::claudeToolCandidates() const {
    return {home_ + "/.claude/local/claude", home_ + "/.local/bin/claude", "/opt/homebrew/bin/claude",
            "/usr/local/bin/claude",         home_ + "/.npm-global/bin/claude", home_ + "/.bun/bin/claude"};
}

std::vector<std::string> Paths::codexToolCandidates() const {
    return {"/opt/homebrew/bin/codex", "/usr/local/bin/codex", home_ + "/.local/bin/codex",
            home_ + "/.npm-global/bin/codex"};
}

std::vector<std::string> Paths::applicationEntryFolders() const {
    std::vector<std::string> folders{dataHome_ + "/applications"};
    for (const auto& folder : dataDirs_) folders.push_back(folder + "/applications");
    return folders;
}

std::string Paths::trashFolder() const { return dataHome_ + "/Trash"; }
std::string Paths::userApplications() const { return home_ + "/Applications"; }
std::string Paths::installTarget() const { return userApplications() + "/Velotrine.app"; }

} // namespace velotrine
