// The in-memory store; safe to use from several threads, as the file store is.
#include "platform/defaults/MemoryDefaults.h"

namespace velotrine {

std::optional<Json> MemoryDefaults::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return *found;
}

std::optional<std::string> MemoryDefaults::set(const std::string& key, const Json& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    return std::nullopt;
}

std::optional<std::string> MemoryDefaults::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
    return std::nullopt;
}

std::optional<std::string> MemoryDefaults::removePersistentDomain() {
    std::lock_guard lock(mutex_);
    values_ = Json::object();
    return std::nullopt;
}

} // namespace velotrine
