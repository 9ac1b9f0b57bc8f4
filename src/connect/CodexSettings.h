// Codex's TOML settings file, edited line by line so that the owner's text, comments and order stay.
#pragma once

#include <optional>
#include <string>

#include "connect/AIConnect.h"

namespace velotrine::AIConnect {

std::string codexConfig();

// The dotted table name of a table header line ("[a.b]", "[[a.b]]", quoted keys, a trailing
// comment), else nothing.
std::optional<std::string> tomlHeader(const std::string& line);
// "mcp_servers.velotrine" and its sub-tables.
bool isOurTable(const std::string& name);
// A text as the body of a TOML basic string: backslashes doubled, then double quotes escaped.
std::string tomlEscape(const std::string& text);

// Our table, without a line feed at the end.
std::string codexSnippet(const std::string& command);
std::string codexSnippet();

// The text with our tables (and their sub-tables) removed and one fresh table at its end.
std::string mergeCodex(const std::string& text, const std::string& command);
// Our entry's state in a settings text, and in the file.
Link codexLink(const std::string& text);
Link codexLink();

// Puts our table into the file after a backup of the old one; a file whose servers are written in
// a form the line editor can't safely change is left as it is.
Result addToCodex(const Clock& clock = SystemClock::shared());

} // namespace velotrine::AIConnect
