// Claude Desktop's JSON settings file, and Claude Code's, which is only read.
#pragma once

#include <string>

#include "connect/AIConnect.h"

namespace velotrine::AIConnect {

std::string claudeDesktopConfig();
std::string claudeCodeConfig();

// This app's entry ("mcpServers"."velotrine"."command") in each file.
Link claudeDesktopLink();
Link claudeCodeLink();
// The entry's state in a JSON settings file of that shape.
Link jsonLink(const std::string& path);

// Sets "mcpServers"."velotrine" to {"command": helper, "args": ["mcp"]}, every other setting kept,
// after a backup of the old file; a file that is not a JSON object is left as it is.
Result addToClaudeDesktop(const Clock& clock = SystemClock::shared());

// The entry as one member of a JSON object, for pasting by hand.
std::string desktopSnippet();

} // namespace velotrine::AIConnect
