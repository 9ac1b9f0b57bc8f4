// Reads the [Desktop Entry] group and splits Exec by the quoting rules of the desktop entry format.
#include "platform/workspace/DesktopEntry.h"

#include <cstdlib>
#include <sstream>

#include "util/Files.h"
#include "util/Numbers.h"

namespace velotrine {

namespace {

// The escapes of a string value: \s \n \t \r \\.
std::string unescapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (char next = value[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += next; break;
        }
    }
    return out;
}

// Splits an Exec line: blanks separate arguments; inside double quotes a backslash escapes one of
// " ` $ \ and blanks are kept.
std::optional<std::vector<std::string>> splitExec(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') quoted = false;
            else if (c == '\\' && i + 1 < line.size()) word += line[++i];
            else word += c;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == '"') quoted = true;
            else word += c;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.push_back(word);
    return words;
}

// One argument of an Exec line: quoted when it holds a reserved character, and then with a
// backslash before each of " ` $ \.
std::string quotedArgument(const std::string& argument) {
    std::string text;
    for (char c : argument) text += c == '%' ? "%%" : std::string(1, c);
    if (!text.empty() && text.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The escapes of a string value in the file.
std::string escapedValue(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string DesktopEntry::execValue(const std::vector<std::string>& arguments) {
    std::string line;
    for (const auto& argument : arguments) line += (line.empty() ? "" : " ") + quotedArgument(argument);
    return escapedValue(line);
}

std::optional<DesktopEntry> DesktopEntry::read(const std::string& path) {
    auto text = Files::read(path);
    if (!text) return std::nullopt;
    DesktopEntry entry;
    entry.path = path;
    bool inMainGroup = false;
    bool isApplication = false;
    bool hidden = false;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        auto equals = line.find('=');
        if (!inMainGroup || equals == std::string::npos) continue;
        std::string key(Numbers::trimBlanks(std::string_view(line).substr(0, equals)));
        std::string value = unescapeValue(Numbers::trimBlanks(std::string_view(line).substr(equals + 1)));
        if (key == "Type") isApplication = value == "Application";
        else if (key == "Name") entry.name = value;
        else if (key == "Exec") entry.exec = value;
        else if (key == "TryExec") entry.tryExec = value;
        else if (key == "Hidden") hidden = value == "true";
    }
    if (!isApplication || hidden || entry.exec.empty()) return std::nullopt;
    return entry;
}

std::vector<std::string> DesktopEntry::commandLine() const {
    auto words = splitExec(exec);
    if (!words) return {};
    std::vector<std::string> arguments;
    for (const auto& word : *words) {
        if (word.size() == 2 && word[0] == '%' && std::string_view("fFuUdDnNvmi").find(word[1]) != std::string_view::npos) {
            continue;
        }
        std::string argument;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] != '%' || i + 1 == word.size()) {
                argument += word[i];
                continue;
            }
            char code = word[++i];
            if (code == '%') argument += '%';
            else if (code == 'c') argument += name;
            else if (code == 'k') argument += path;
        }
        arguments.push_back(argument);
    }
    return arguments;
}

std::optional<std::string> DesktopEntry::program() const {
    std::string command = tryExec;
    if (command.empty()) {
        auto arguments = commandLine();
        if (arguments.empty()) return std::nullopt;
        command = arguments.front();
    }
    return findProgram(command);
}

std::optional<std::string> DesktopEntry::findProgram(const std::string& command) {
    if (command.empty()) return std::nullopt;
    if (command.find('/') != std::string::npos) {
        return Files::isExecutableFile(command) ? std::optional(command) : std::nullopt;
    }
    const char* searchPath = std::getenv("PATH");
    std::istringstream folders(searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        std::string candidate = folder + "/" + command;
        if (Files::isExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

} // namespace velotrine
