// The checks of the AI-app settings editors: Codex's text editor, then real files in a scratch home.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "connect/AIConnect.h"
#include "connect/ClaudeCodeRegistration.h"
#include "connect/ClaudeDesktopSettings.h"
#include "connect/CodexSettings.h"
#include "engine/AppInfo.h"
#include "selfcheck/SelfTest.h"
#include "selfcheck/SelfTestHome.h"
#include "util/Files.h"

namespace velotrine::SelfTest {

namespace {

using AIConnect::Link;

const std::string thisCopy = "/Applications/Velotrine.app/Contents/MacOS/velotrine";

// An older Codex settings text: another server, an earlier entry of ours with a sub-table, a profile.
const std::string olderCodexSettings = "model = \"o4\"\n"
                                       "\n"
                                       "[mcp_servers.other]\n"
                                       "command = \"/usr/bin/other\"\n"
                                       "\n"
                                       "[mcp_servers.velotrine]\n"
                                       "command = \"/Users/me/Downloads/Velotrine.app/Contents/MacOS/velotrine\"\n"
                                       "args = [\"mcp\"]\n"
                                       "\n"
                                       "[mcp_servers.velotrine.env]\n"
                                       "X = \"1\"\n"
                                       "\n"
                                       "[profiles.fast]\n"
                                       "model = \"mini\"";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Plain whole-file writes; an error shows up in the checks that follow.
void write(const std::string& path, const std::string& text) { Files::writeAtomically(path, text); }

std::vector<std::string> backupsIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (contains(name, ".backup-")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The checks on files, in the order they run; a guard that finds a path outside the scratch
// folder fails them all with its reason, and no editor runs.
const std::vector<const char*> fileCheckNames{
    "desktop: added",
    "desktop: other settings kept",
    "desktop: points at this copy",
    "desktop: seen as added",
    "desktop: backup kept",
    "desktop: broken file left alone",
    "desktop: broken file unchanged",
    "codex file: missing at first",
    "codex file: created",
    "codex file: old copy seen",
    "codex file: updated in place",
    "codex file: inline table left alone",
    "claude code: a copy on the disk image is another copy",
};

// Points every AI-app path at a folder of its own inside the scratch home while it lives.
class FreshHome {
public:
    FreshHome(const SelfTestHome& home, const std::string& name) : home_(home) {
        AIConnect::setHomeOverride(home.path() + "/" + name);
    }
    ~FreshHome() { AIConnect::setHomeOverride(home_.path()); }
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

private:
    const SelfTestHome& home_;
};

// Writes the file, and the folders it needs.
void writeWithFolders(const std::string& path, const std::string& text) {
    Files::makeFolders(std::filesystem::path(path).parent_path().string());
    write(path, text);
}

void desktopChecks(SelfTestReport& report, const SelfTestHome& home, const SelfTest::DesktopEditor& addToClaudeDesktop) {
    const std::string config = AIConnect::claudeDesktopConfig();
    const std::string folder = std::filesystem::path(config).parent_path().string();
    writeWithFolders(config, R"({"mcpServers":{"other":{"command":"/x"}},"theme":"dark"})");

    const AIConnect::Result added = addToClaudeDesktop();
    const Json root = AIConnect::readJSON(config).value_or(Json::object());
    const Json servers = root.contains("mcpServers") && root["mcpServers"].is_object() ? root["mcpServers"]
                                                                                        : Json::object();
    report.check(added.ok, fileCheckNames[0], [&] { return added.message; });
    report.check(servers.contains("other") && root.contains("theme") && root["theme"] == "dark", fileCheckNames[1]);
    const bool pointsHere = servers.contains("velotrine") && servers["velotrine"].is_object() &&
                            servers["velotrine"].contains("command") &&
                            servers["velotrine"]["command"] == AppInfo::cliPath();
    report.check(pointsHere, fileCheckNames[2]);
    report.check(AIConnect::claudeDesktopLink() == Link::current(), fileCheckNames[3]);
    const std::vector<std::string> backups = backupsIn(folder);
    report.check(backups.size() == 1, fileCheckNames[4], [&] { return SelfTestReport::quotedList(backups); });

    // The broken file is a file of its own: beside the first one, the backup just made may hold
    // the name (to the second) that a backup of the broken file would take, and the editor would
    // then refuse it for that alone, whether or not it looks at what the file holds.
    const FreshHome own(home, "broken");
    const std::string brokenConfig = AIConnect::claudeDesktopConfig();
    writeWithFolders(brokenConfig, "{not json");
    const AIConnect::Result broken = addToClaudeDesktop();
    report.check(!broken.ok, fileCheckNames[5]);
    report.check(Files::read(brokenConfig) == std::string("{not json"), fileCheckNames[6]);
}

void codexFileChecks(SelfTestReport& report) {
    const std::string config = AIConnect::codexConfig();
    report.check(AIConnect::codexLink() == Link::missing(), fileCheckNames[7]);

    const AIConnect::Result created = AIConnect::addToCodex();
    report.check(created.ok && AIConnect::codexLink() == Link::current(), fileCheckNames[8],
                 [&] { return created.message; });

    write(config, "model = \"o4\"\n\n[mcp_servers.velotrine]\ncommand = \"/old/velotrine\"\nargs = [\"mcp\"]\n");
    report.check(AIConnect::codexLink() == Link::other("/old/velotrine"), fileCheckNames[9]);

    const AIConnect::Result updated = AIConnect::addToCodex();
    const std::string text = Files::read(config).value_or("");
    report.check(updated.ok && AIConnect::codexLink() == Link::current() && text.starts_with("model = \"o4\""),
                 fileCheckNames[10], [&] { return text; });

    write(config, "mcp_servers = { velotrine = { command = \"/x\" } }\n");
    report.check(!AIConnect::addToCodex().ok, fileCheckNames[11]);
}

void claudeCodeChecks(SelfTestReport& report, const SelfTestHome& home) {
    const std::string onDiskImage = "/Volumes/Velotrine/Velotrine.app/Contents/MacOS/velotrine";
    write(home.path() + "/.claude.json",
          R"({"mcpServers":{"velotrine":{"type":"stdio","command":")" + onDiskImage + R"(","args":["mcp"]}}})");
    report.check(AIConnect::claudeCodeLink() == Link::other(onDiskImage), fileCheckNames[12]);
}

} // namespace

void codex(SelfTestReport& report) {
    const std::string fresh = AIConnect::mergeCodex("", thisCopy);
    report.check(fresh == "[mcp_servers.velotrine]\ncommand = \"" + thisCopy + "\"\nargs = [\"mcp\"]\n", "codex: new file",
                 [&] { return fresh; });

    const std::string merged = AIConnect::mergeCodex(olderCodexSettings, thisCopy);
    auto showMerged = [&] { return merged; };
    report.check(contains(merged, "[mcp_servers.other]\ncommand = \"/usr/bin/other\""), "codex: other servers kept",
                 showMerged);
    report.check(contains(merged, "[profiles.fast]\nmodel = \"mini\""), "codex: tables after ours kept", showMerged);
    report.check(!contains(merged, "Downloads") && !contains(merged, "X = \"1\""),
                 "codex: old entry and its sub-table removed", showMerged);
    const std::string header = "[mcp_servers.velotrine]";
    const std::size_t first = merged.find(header);
    report.check(first != std::string::npos && merged.find(header, first + 1) == std::string::npos, "codex: one entry",
                 showMerged);

    report.check(AIConnect::codexLink(olderCodexSettings) ==
                     Link::other("/Users/me/Downloads/Velotrine.app/Contents/MacOS/velotrine"),
                 "codex: old path seen as another copy");
    report.check(AIConnect::codexLink("model = \"x\"\n") == Link::missing(), "codex: missing");
    const std::string odd = AIConnect::mergeCodex("", "/Apps/My \"Odd\" Folder/velotrine");
    report.check(contains(odd, R"(command = "/Apps/My \"Odd\" Folder/velotrine")"), "codex: quotes escaped",
                 [&] { return odd; });

    report.check(AIConnect::tomlHeader("[[ arrays.of.tables ]]") == std::string("arrays.of.tables"),
                 "toml: array table header");
    report.check(AIConnect::tomlHeader(R"(  ["mcp_servers".'velotrine']  # comment)") ==
                     std::string("mcp_servers.velotrine"),
                 "toml: quoted header");
    report.check(!AIConnect::tomlHeader("args = [\"mcp\"]"), "toml: an array value isn't a header");
}

void settingsFiles(SelfTestReport& report) {
    const SelfTestHome home;
    settingsFiles(report, home);
}

void settingsFiles(SelfTestReport& report, const SelfTestHome& home, const DesktopEditor& addToClaudeDesktop) {
    if (auto outside = home.outsideWrite()) {
        for (const char* name : fileCheckNames) report.fail(name, *outside);
        return;
    }
    desktopChecks(report, home, addToClaudeDesktop);
    codexFileChecks(report);
    claudeCodeChecks(report, home);
}

} // namespace velotrine::SelfTest
