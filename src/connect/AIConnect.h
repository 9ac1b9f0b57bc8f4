// What the connections of the helper program to the AI apps share: the home folder, the link
// state of one app, the backups of edited settings files and the clipboard.
#pragma once

#include <optional>
#include <string>

#include "platform/paths/Paths.h"
#include "util/Clock.h"
#include "util/JsonWriter.h"

namespace velotrine::AIConnect {

// The key of this app's entry in every AI app's configuration.
inline constexpr const char* serverName = "velotrine";

// A scratch home folder for the self test; every path built under the home folder follows it.
std::optional<std::string> homeOverride();
void setHomeOverride(std::optional<std::string> folder);
std::string home();
// The locations under `home()`, at the moment of the call.
Paths paths();

// The state of this app's entry in one AI app.
class Link {
public:
    enum class Kind { missing, current, other };

    static Link missing() { return Link(Kind::missing, {}); }
    static Link current() { return Link(Kind::current, {}); }
    static Link other(std::string command) { return Link(Kind::other, std::move(command)); }

    Kind kind() const { return kind_; }
    // The registered command of an `other` entry (empty when it has no text command).
    const std::string& command() const { return command_; }
    bool added() const { return kind_ != Kind::missing; }
    bool operator==(const Link&) const = default;

private:
    Link(Kind kind, std::string command) : kind_(kind), command_(std::move(command)) {}
    Kind kind_;
    std::string command_;
};

// An edit of another app's settings: the message is a sentence for the owner, on success too.
struct Result {
    bool ok = false;
    std::string message;
    bool operator==(const Result&) const = default;
};

// No command → missing; this copy's helper path (`AppInfo::cliPath`, compared as Unicode text,
// canonically equivalent forms equal) → current; anything else → other(command).
Link link(const std::optional<std::string>& command);

// The file parsed as JSON when its top level is an object; nothing otherwise.
std::optional<Json> readJSON(const std::string& path);

// The file's own name + ".backup-" + the time in UTC to the second, colons as dashes, beside it.
std::string backupURL(const std::string& file, const Clock& clock = SystemClock::shared());

// A copy of the file's bytes at `backupURL`, with the file's mode; never over an existing file.
struct Backup {
    std::string path;
    std::optional<std::string> error; // the reason as a sentence
};
Backup makeBackup(const std::string& file, const Clock& clock);

// Every backslash doubled, then every double quote preceded by a backslash: the body of a JSON
// string or of a TOML basic string.
std::string backslashEscaped(const std::string& text);

// Puts the text on the clipboard in place of whatever it held.
void copy(const std::string& text);

} // namespace velotrine::AIConnect
