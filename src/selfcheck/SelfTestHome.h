// The self test's scratch home folder: every AI-app settings path points into it while it exists.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velotrine {

class SelfTestHome {
public:
    // Makes "velotrine-selftest-" + a new upper-case UUID in the temporary folder (a failure is
    // left for the checks to show) and points `AIConnect::homeOverride` at it.
    SelfTestHome();
    // Clears the override and removes the folder with everything in it, however the group ended.
    ~SelfTestHome();
    SelfTestHome(const SelfTestHome&) = delete;
    SelfTestHome& operator=(const SelfTestHome&) = delete;

    const std::string& path() const { return path_; }

    // The first of the files the editors will write (the Claude Desktop and Codex settings,
    // Claude Code's file, and the backups beside them) that would not lie inside the folder, as a
    // sentence for the report; nothing when all of them do.
    std::optional<std::string> outsideWrite() const;
    // The same for a given list of paths.
    std::optional<std::string> outside(const std::vector<std::string>& paths) const;

    // The folder's name starts with this.
    static constexpr const char* prefix = "velotrine-selftest-";

private:
    std::string path_;
};

} // namespace velotrine
