// User defaults: small typed settings kept per domain and shared with the user's other processes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "util/JsonWriter.h"

namespace velotrine {

class Defaults {
public:
    virtual ~Defaults() = default;

    // The program's own domain; created on first use, never destroyed.
    static Defaults& standard();
    // A named suite: a domain of its own, stored apart from the program's. Nothing when the name
    // cannot name a domain (empty, "." or "..", or holding a slash or a NUL).
    static std::unique_ptr<Defaults> suite(const std::string& name);

    // The value stored under `key`, as it was last written by any process; nothing when absent.
    virtual std::optional<Json> value(const std::string& key) const = 0;
    // Each change is stored at once. Returns the error text when it could not be stored.
    virtual std::optional<std::string> set(const std::string& key, const Json& value) = 0;
    virtual std::optional<std::string> remove(const std::string& key) = 0;
    // Forgets every key of the domain and removes its storage.
    virtual std::optional<std::string> removePersistentDomain() = 0;

    // Typed reads: nothing when the key is absent or holds a value of another type.
    std::optional<bool> boolean(const std::string& key) const;
    std::optional<std::string> string(const std::string& key) const;
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<double> number(const std::string& key) const; // finite numbers only

    // The domain name of the program's own settings.
    static constexpr const char* standardDomain = "com.quintfold.velotrine";
};

} // namespace velotrine
