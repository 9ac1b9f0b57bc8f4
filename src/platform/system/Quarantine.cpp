// Reading the attribute in two steps, its size and then its bytes, as the system gives it.
#include "platform/system/Quarantine.h"

#include <sys/xattr.h>

namespace velotrine::Quarantine {

std::optional<std::string> attribute(const std::string& path) {
    const ssize_t size = ::getxattr(path.c_str(), attributeName, nullptr, 0);
    if (size <= 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t read = ::getxattr(path.c_str(), attributeName, bytes.data(), bytes.size());
    if (read != size) return std::nullopt;
    return bytes;
}

} // namespace velotrine::Quarantine
