// Reading the environment, and logging each unusable value once.
#include "platform/system/Environment.h"

#include <cstdlib>
#include <mutex>
#include <set>

#include "log/Log.h"
#include "util/Utf8.h"

namespace velotrine::Environment {

std::optional<std::string> text(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

void reportUnusable(std::string_view name, std::string_view value, std::string_view wanted, std::string_view used) {
    static auto* mutex = new std::mutex;
    static auto* reported = new std::set<std::pair<std::string, std::string>>;
    {
        std::lock_guard lock(*mutex);
        if (!reported->emplace(name, value).second) return;
    }
    log(fmt::format("environment: {}={} can't be used ({}); using {}", name, Utf8::debugForm(value), wanted, used));
}

} // namespace velotrine::Environment
