// Finding and running the `claude` tool. The helper path goes to it as one argument; only the
// command line shown for typing by hand is quoted for a shell.
#include "connect/ClaudeCodeRegistration.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "platform/system/ProcessRunner.h"
#include "engine/AppInfo.h"
#include "util/Files.h"

namespace velotrine::AIConnect {

namespace {

bool isShellSafe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '/' || c == '-';
}

} // namespace

std::string loginShell() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_shell && entry->pw_shell[0] == '/') {
        return entry->pw_shell;
    }
    if (const char* shell = std::getenv("SHELL"); shell && shell[0] == '/') return shell;
    return "/bin/sh";
}

std::optional<std::string> findClaude() { return findClaude(loginShell()); }

std::optional<std::string> findClaude(const std::string& shell) {
    for (const auto& candidate : paths().claudeToolCandidates()) {
        if (Files::isExecutableFile(candidate)) return candidate;
    }
    std::string found = ProcessRunner::run(shell, {"-lc", "command -v claude"}, 8).output;
    if (!found.empty() && found.front() == '/' && Files::isExecutableFile(found)) return found;
    return std::nullopt;
}

Result addToClaudeCode(const std::string& claude) {
    ProcessRunner::run(claude, {"mcp", "remove", "-s", "user", serverName}, 30);
    ProcessRunner::RunResult added = ProcessRunner::run(claude, {"mcp", "add", "-s", "user", serverName, "--", AppInfo::cliPath(), "mcp"}, 60);
    if (added.status == 0) return {true, "Added. Start a new Claude Code session and ask it to look at your iPhone."};
    if (!added.output.empty()) return {false, added.output};
    return {false, "claude exited with " + std::to_string(added.status)};
}

std::string claudeCodeCommand() {
    return "claude mcp add -s user velotrine -- " + shellQuote(AppInfo::cliPath()) + " mcp";
}

std::string shellQuote(const std::string& text) {
    bool safe = true;
    for (char c : text) safe = safe && isShellSafe(c);
    if (safe) return text;
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

} // namespace velotrine::AIConnect
