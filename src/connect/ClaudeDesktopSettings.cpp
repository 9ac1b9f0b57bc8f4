// Reads and merges the "mcpServers" object of a JSON settings file; the file changes only in the
// final atomic write, so every failure before it leaves the owner's file as it was.
#include "connect/ClaudeDesktopSettings.h"

#include <filesystem>

#include "engine/AppInfo.h"
#include "util/Files.h"
#include "util/JsonReader.h"

namespace velotrine::AIConnect {

namespace {

Result writeFailure(const std::string& reason) { return {false, "Couldn't write the settings file: " + reason}; }

} // namespace

std::string claudeDesktopConfig() { return paths().claudeDesktopConfig(); }
std::string claudeCodeConfig() { return paths().claudeCodeConfig(); }

Link jsonLink(const std::string& path) {
    auto settings = readJSON(path);
    if (!settings) return Link::missing();
    auto servers = settings->find("mcpServers");
    if (servers == settings->end() || !servers->is_object()) return Link::missing();
    auto entry = servers->find(serverName);
    if (entry == servers->end()) return Link::missing();
    std::string command;
    if (entry->is_object()) {
        auto text = entry->find("command");
        if (text != entry->end() && text->is_string()) command = text->get<std::string>();
    }
    return link(command);
}

Link claudeDesktopLink() { return jsonLink(claudeDesktopConfig()); }
Link claudeCodeLink() { return jsonLink(claudeCodeConfig()); }

Result addToClaudeDesktop(const Clock& clock) {
    const std::string target = claudeDesktopConfig();
    Json settings = Json::object();
    std::optional<std::string> backupName;

    if (Files::exists(target)) {
        auto bytes = Files::read(target);
        if (!bytes) return {false, "Couldn't read " + target + "."};
        if (!bytes->empty()) {
            auto parsed = JsonReader::object(*bytes);
            if (!parsed) {
                return {false, "Claude Desktop's settings file isn't valid JSON, so it was left as is. Add this by hand "
                               "under \"mcpServers\":\n" +
                                   desktopSnippet()};
            }
            settings = std::move(*parsed);
        }
        auto backup = makeBackup(target, clock);
        if (backup.error) return {false, "Couldn't back up the settings file: " + *backup.error};
        backupName = std::filesystem::path(backup.path).filename().string();
    } else {
        Files::makeFolders(std::filesystem::path(target).parent_path().string());
    }

    Json& servers = settings["mcpServers"];
    if (!servers.is_object()) servers = Json::object();
    servers[serverName] = Json{{"command", AppInfo::cliPath()}, {"args", Json::array({"mcp"})}};

    auto text = JsonWriter::write(settings, JsonWriter::Style::pretty);
    if (!text) return writeFailure("the settings hold a number JSON can't represent.");
    if (auto error = Files::writeAtomically(target, *text)) return writeFailure(*error + ".");

    if (!backupName) return {true, "Added."};
    return {true, "Added (previous settings saved as " + *backupName + ")."};
}

std::string desktopSnippet() {
    return "\"velotrine\": { \"command\": \"" + backslashEscaped(AppInfo::cliPath()) + "\", \"args\": [\"mcp\"] }";
}

} // namespace velotrine::AIConnect
