// A throw-away home folder for one test, with the AI-app paths and this copy's helper path fixed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <sys/stat.h>

#include "connect/AIConnect.h"
#include "engine/AppInfo.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {

namespace AIConnect {
inline void PrintTo(const Link& link, std::ostream* out) {
    const char* kinds[] = {"missing", "current", "other"};
    *out << kinds[static_cast<int>(link.kind())];
    if (link.kind() == Link::Kind::other) *out << "(\"" << link.command() << "\")";
}
inline void PrintTo(const Result& result, std::ostream* out) {
    *out << "(" << (result.ok ? "true" : "false") << ", \"" << result.message << "\")";
}
} // namespace AIConnect

inline const std::string helperPath = "/Applications/Velotrine.app/Contents/MacOS/velotrine";

class ScratchHome {
public:
    explicit ScratchHome(std::string bundle = "/Applications/Velotrine.app") : path(folder.path()) {
        AIConnect::setHomeOverride(path);
        AppInfo::setDisplayPathOverride(bundle);
    }
    ~ScratchHome() {
        AIConnect::setHomeOverride(std::nullopt);
        AppInfo::setDisplayPathOverride(std::nullopt);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    void write(const std::string& file, const std::string& contents, mode_t mode = 0644) const {
        Files::makeFolders(std::filesystem::path(file).parent_path().string());
        Files::writeAtomically(file, contents);
        ::chmod(file.c_str(), mode);
    }
    std::string read(const std::string& file) const { return Files::read(file).value_or("<unreadable>"); }

    // The names in a folder that contain `part`, sorted.
    std::vector<std::string> namesIn(const std::string& folder, const std::string& part = "") const {
        std::vector<std::string> names;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::string name = it->path().filename().string();
            if (name.find(part) != std::string::npos) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    testing::TemporaryFolder folder;

public:
    const std::string path;
};

} // namespace velotrine
