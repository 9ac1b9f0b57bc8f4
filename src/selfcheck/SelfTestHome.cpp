// The scratch home: made private to this user, checked before any editor runs, and always removed.
#include "selfcheck/SelfTestHome.h"

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "connect/AIConnect.h"
#include "connect/ClaudeDesktopSettings.h"
#include "connect/CodexSettings.h"
#include "util/Files.h"
#include "util/UUID.h"

namespace velotrine {

namespace fs = std::filesystem;

namespace {

fs::path temporaryFolder() {
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    if (error || folder.empty()) folder = "/tmp";
    return fs::absolute(folder, error);
}

// The path with every link of its existing part resolved and "." and ".." taken out.
fs::path resolved(const std::string& path) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::path(path).lexically_normal() : real;
}

bool inside(const fs::path& path, const fs::path& folder) {
    auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && rest != path.end();
}

} // namespace

SelfTestHome::SelfTestHome() {
    const fs::path parent = temporaryFolder();
    path_ = (parent / (std::string(prefix) + UUID::random().text())).string();
    Files::makeFolders(parent.string());
    ::mkdir(path_.c_str(), 0700);
    AIConnect::setHomeOverride(path_);
}

SelfTestHome::~SelfTestHome() {
    AIConnect::setHomeOverride(std::nullopt);
    std::error_code error;
    fs::remove_all(path_, error);
}

std::optional<std::string> SelfTestHome::outsideWrite() const {
    const std::string desktop = AIConnect::claudeDesktopConfig();
    const std::string codex = AIConnect::codexConfig();
    return outside({desktop, AIConnect::backupURL(desktop), codex, AIConnect::backupURL(codex),
                    AIConnect::claudeCodeConfig()});
}

std::optional<std::string> SelfTestHome::outside(const std::vector<std::string>& paths) const {
    const fs::path folder = resolved(path_);
    for (const std::string& path : paths) {
        if (!inside(resolved(path), folder)) {
            return "not run: " + path + " lies outside the scratch folder " + path_;
        }
    }
    return std::nullopt;
}

} // namespace velotrine
