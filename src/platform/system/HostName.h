// The computer's name as its owner knows it.
#pragma once

#include <optional>
#include <string>

namespace velotrine::HostName {

// The "pretty" host name the owner gave the machine (/etc/machine-info), else the host name;
// nothing when the system gives neither.
std::optional<std::string> localized();

// The PRETTY_HOSTNAME value of a machine-info file's text, unquoted.
std::optional<std::string> prettyName(const std::string& machineInfo);

} // namespace velotrine::HostName
