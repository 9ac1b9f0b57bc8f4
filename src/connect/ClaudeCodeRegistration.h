// Claude Code keeps its servers itself: this app registers the helper through the `claude` tool.
#pragma once

#include <optional>
#include <string>

#include "connect/AIConnect.h"

namespace velotrine::AIConnect {

// The first executable `claude` of the usual install places, else what the user's login shell
// finds with "command -v claude" (its whole output must be that one path). May take about 8 s.
std::optional<std::string> findClaude();
std::optional<std::string> findClaude(const std::string& loginShell);
// The user's login shell from the password database, else $SHELL, else /bin/sh.
std::string loginShell();

// Removes any earlier user-scope "velotrine" entry, then adds ours. Takes up to about 90 s.
Result addToClaudeCode(const std::string& claude);

// The registration as a command line to type by hand.
std::string claudeCodeCommand();
// The text as one word of a POSIX shell.
std::string shellQuote(const std::string& text);

} // namespace velotrine::AIConnect
