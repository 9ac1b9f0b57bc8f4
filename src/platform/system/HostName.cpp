// systemd keeps the pretty host name in /etc/machine-info as a shell-style assignment.
#include "platform/system/HostName.h"

#include <sstream>

#include <unistd.h>

#include "util/Files.h"

namespace velotrine::HostName {

namespace {
std::string unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        out += value[i];
    }
    return out;
}
} // namespace

std::optional<std::string> prettyName(const std::string& machineInfo) {
    std::istringstream lines(machineInfo);
    std::string line;
    const std::string key = "PRETTY_HOSTNAME=";
    std::optional<std::string> found;
    while (std::getline(lines, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = unquoted(line.substr(key.size()));
        found = value.empty() ? std::nullopt : std::optional(value);
    }
    return found;
}

std::optional<std::string> localized() {
    if (auto info = Files::read("/etc/machine-info")) {
        if (auto name = prettyName(*info)) return name;
    }
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') return std::string(name);
    return std::nullopt;
}

} // namespace velotrine::HostName
