// The line rules of the Codex editor. toml++ never rewrites the owner's text: it only recognises
// table headers that the narrow header rule misses, and checks that an edit keeps every setting of
// the owner's as Codex reads it.
#include "connect/CodexSettings.h"

#include <filesystem>
#include <memory>
#include <vector>

#include <toml++/toml.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "engine/AppInfo.h"
#include "util/Files.h"
#include "util/Numbers.h"
#include "util/Utf8.h"

namespace velotrine::AIConnect {

namespace {

const std::string ourTable = "mcp_servers.velotrine";

// Compiled once; each use makes its own matcher, which is what makes a pattern safe to share.
const icu::RegexPattern& pattern(const char* expression) {
    UErrorCode status = U_ZERO_ERROR;
    auto* compiled = icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(expression), 0, status);
    if (U_FAILURE(status)) std::abort();
    return *compiled;
}

const icu::RegexPattern& headerPattern() {
    static const icu::RegexPattern& compiled =
        pattern("^\\[\\[?\\s*[A-Za-z0-9_\\-.\"' ]+\\s*\\]\\]?\\s*(#.*)?$");
    return compiled;
}

const icu::RegexPattern& serversOutsideTablesPattern() {
    static const icu::RegexPattern& compiled = pattern("(?m)^\\s*mcp_servers\\s*[=.]");
    return compiled;
}

bool containsMatch(const icu::RegexPattern& compiled, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled.matcher(text, status));
    return U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status);
}

// Trims spaces, tabs and the other space separators, but not line breaks.
icu::UnicodeString trimmedOfBlanks(const icu::UnicodeString& text) {
    int32_t start = 0;
    int32_t end = text.length();
    while (start < end && u_isblank(text.char32At(start))) start = text.moveIndex32(start, 1);
    while (end > start && u_isblank(text.char32At(text.moveIndex32(end, -1)))) end = text.moveIndex32(end, -1);
    return icu::UnicodeString(text, start, end - start);
}

std::string trimmedOfSpacesAndTabs(std::string_view text) { return std::string(Numbers::trimBlanks(text)); }

std::vector<std::string> splitAtDots(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('.', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string> splitAtLineFeeds(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Splits at every line-break character (LF, VT, FF, CR, NEL, LS, PS), each one on its own: a
// CR LF pair gives an empty line between.
std::vector<std::string> splitAtLineBreaks(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (c == '\n' || c == '\v' || c == '\f' || c == '\r') length = 1;
        else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) length = 2;
        else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            length = 3;
        }
        if (length == 0) {
            line += text[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
        i += length - 1;
    }
    lines.push_back(line);
    return lines;
}

std::optional<toml::table> parsedToml(const std::string& text) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
}

bool sameValue(const toml::node* a, const toml::node* b) {
    return toml::node_view<const toml::node>(a) == toml::node_view<const toml::node>(b);
}

// Every table and key of `before` but our own entry stands in `after` with an equal value.
bool keepsAllButOurEntry(const toml::table& before, const toml::table& after) {
    for (const auto& [key, node] : before) {
        const toml::node* kept = after.get(key);
        if (key.str() != "mcp_servers" || !node.is_table() || !kept || !kept->is_table()) {
            if (!sameValue(&node, kept)) return false;
            continue;
        }
        for (const auto& [server, entry] : *node.as_table()) {
            if (server.str() != "velotrine" && !sameValue(&entry, kept->as_table()->get(server))) return false;
        }
    }
    return true;
}

// The line rules can't see every form TOML allows (a header inside a multi-line string, a quoted
// name holding a dot, an inline entry inside an [mcp_servers] table): an edit is made only when
// Codex would read everything of the owner's as before. A file Codex can't read at all leaves
// nothing to compare, and only our own tables are taken out of it.
bool keepsOwnersSettings(const std::string& text, const std::string& merged) {
    auto before = parsedToml(text);
    if (!before) return true;
    auto after = parsedToml(merged);
    return after && keepsAllButOurEntry(*before, *after);
}

// A header TOML itself accepts on one line but the narrow rule does not (a quoted key holding "/",
// say): its dotted name, read from the one chain of tables it declares.
std::optional<std::string> parsedHeader(const std::string& line) {
    std::string trimmed = trimmedOfSpacesAndTabs(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    toml::table root;
    try {
        root = toml::parse(trimmed);
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
    std::string name;
    const toml::table* table = &root;
    while (table && table->size() == 1) {
        auto only = table->begin(); // the iterator owns the key-value pair it hands out
        const auto& [key, value] = *only;
        name += (name.empty() ? "" : ".") + std::string(key.str());
        if (const toml::array* array = value.as_array()) {
            table = array->size() == 1 ? (*array)[0].as_table() : nullptr;
            break;
        }
        table = value.as_table();
    }
    if (name.empty() || !table || !table->empty()) return std::nullopt;
    return name;
}

// The carriage return of a CR LF line end is no part of the header.
std::optional<std::string> mergeHeader(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto name = tomlHeader(line)) return name;
    return parsedHeader(line);
}

// The value of a "command = ..." line: a basic string's body with \\ and \" undone, or the raw text.
std::string commandValue(const std::string& line) {
    std::string value = trimmedOfSpacesAndTabs(std::string_view(line).substr(line.find('=') + 1));
    if (!value.empty() && value.front() == '"') {
        for (std::size_t i = 1; i < value.size(); ++i) {
            if (value[i] == '\\') ++i;
            else if (value[i] == '"') {
                value = value.substr(1, i - 1);
                break;
            }
        }
    }
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == '\\' || value[i + 1] == '"')) {
            out += value[++i];
        } else {
            out += value[i];
        }
    }
    return out;
}

Result refusal(const std::string& target) {
    return {false, "Codex's settings file lists its tools in a way Velotrine can't safely edit. Copy the setup below "
                   "and paste it at the end of " +
                       target + "."};
}

} // namespace

std::string codexConfig() { return paths().codexConfig(); }

std::optional<std::string> tomlHeader(const std::string& line) {
    icu::UnicodeString trimmed = trimmedOfBlanks(icu::UnicodeString::fromUTF8(line));
    // Searched, not matched whole: its "$" also stands before the line break that ends the text,
    // so a header with a comment still counts in a file with CR LF line ends.
    if (!containsMatch(headerPattern(), trimmed)) return std::nullopt;
    std::string text;
    trimmed.toUTF8String(text);
    std::size_t start = text.find_first_not_of('[');
    std::string inside = text.substr(start, text.find(']', start) - start);
    std::string unquoted;
    for (char c : inside) {
        if (c != '"' && c != '\'') unquoted += c;
    }
    std::string name;
    for (const auto& piece : splitAtDots(unquoted)) {
        if (!name.empty()) name += '.';
        name += trimmedOfSpacesAndTabs(piece);
    }
    return name;
}

bool isOurTable(const std::string& name) {
    return name == ourTable || name.compare(0, ourTable.size() + 1, ourTable + ".") == 0;
}

std::string tomlEscape(const std::string& text) { return backslashEscaped(text); }

std::string codexSnippet(const std::string& command) {
    return "[mcp_servers.velotrine]\ncommand = \"" + tomlEscape(command) + "\"\nargs = [\"mcp\"]";
}

std::string codexSnippet() { return codexSnippet(AppInfo::cliPath()); }

std::string mergeCodex(const std::string& text, const std::string& command) {
    std::vector<std::string> kept;
    bool insideOurs = false;
    for (const auto& line : splitAtLineFeeds(text)) {
        if (auto name = mergeHeader(line)) insideOurs = isOurTable(*name);
        if (!insideOurs) kept.push_back(line);
    }
    while (!kept.empty() && trimmedOfSpacesAndTabs(kept.back()).empty()) kept.pop_back();
    std::string merged;
    for (std::size_t i = 0; i < kept.size(); ++i) merged += (i ? "\n" : "") + kept[i];
    if (!merged.empty()) merged += "\n\n";
    return merged + codexSnippet(command) + "\n";
}

Link codexLink(const std::string& text) {
    bool inside = false;
    bool seen = false;
    for (const auto& line : splitAtLineBreaks(text)) {
        if (auto name = tomlHeader(line)) {
            inside = *name == ourTable;
            seen = seen || inside;
            continue;
        }
        if (!inside) continue;
        std::string trimmed = trimmedOfSpacesAndTabs(line);
        if (trimmed.rfind("command", 0) == 0 && trimmed.find('=') != std::string::npos) {
            return link(commandValue(trimmed));
        }
    }
    return seen ? Link::other("") : Link::missing();
}

Link codexLink() {
    auto text = Files::read(codexConfig());
    if (!text || !Utf8::isValid(*text)) return Link::missing();
    return codexLink(*text);
}

Result addToCodex(const Clock& clock) {
    const std::string target = codexConfig();
    std::string text;
    bool existed = Files::exists(target);
    if (existed) {
        auto bytes = Files::read(target);
        if (!bytes || !Utf8::isValid(*bytes)) return {false, "Couldn't read " + target + "."};
        text = std::move(*bytes);
        if (containsMatch(serversOutsideTablesPattern(), icu::UnicodeString::fromUTF8(text))) return refusal(target);
    }

    std::string merged = mergeCodex(text, AppInfo::cliPath());
    if (!keepsOwnersSettings(text, merged)) return refusal(target);

    std::optional<std::string> backupName;
    if (existed) {
        auto backup = makeBackup(target, clock);
        if (backup.error) return {false, "Couldn't back up Codex's settings: " + *backup.error};
        backupName = std::filesystem::path(backup.path).filename().string();
    } else {
        Files::makeFolders(std::filesystem::path(target).parent_path().string());
    }

    if (auto error = Files::writeAtomically(target, merged)) return {false, "Couldn't write Codex's settings: " + *error + "."};
    if (!backupName) return {true, "Added. Start a new Codex session to use it."};
    return {true, "Added (previous settings saved as " + *backupName + "). Start a new Codex session to use it."};
}

} // namespace velotrine::AIConnect
