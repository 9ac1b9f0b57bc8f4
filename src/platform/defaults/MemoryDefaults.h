// User defaults kept in memory only: a store that nothing outside this object ever sees.
#pragma once

#include <mutex>

#include "platform/defaults/Defaults.h"

namespace velotrine {

class MemoryDefaults final : public Defaults {
public:
    std::optional<Json> value(const std::string& key) const override;
    std::optional<std::string> set(const std::string& key, const Json& value) override;
    std::optional<std::string> remove(const std::string& key) override;
    std::optional<std::string> removePersistentDomain() override;

private:
    mutable std::mutex mutex_;
    Json values_ = Json::object();
};

} // namespace velotrine
