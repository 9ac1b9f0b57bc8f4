// The quarantine mark that a download leaves on a file: the "user.com.apple.quarantine" extended attribute.
#pragma once

#include <optional>
#include <string>

namespace velotrine::Quarantine {

inline constexpr const char* attributeName = "user.com.apple.quarantine";

// The attribute's bytes on the file or folder at `path` (symbolic links followed); nothing when
// it is absent or empty, cannot be read, or changes size while it is read.
std::optional<std::string> attribute(const std::string& path);

} // namespace velotrine::Quarantine
