// Typed reads over the stored JSON values, and the program's domains on disk.
#include "platform/defaults/Defaults.h"

#include <cmath>

#include "platform/defaults/FileDefaults.h"
#include "platform/paths/Paths.h"

namespace velotrine {

namespace {
// A suite name becomes a file name: it must stay inside the defaults folder.
bool isDomainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}
} // namespace

Defaults& Defaults::standard() {
    static auto* defaults = new FileDefaults(Paths::current().defaultsFile(standardDomain));
    return *defaults;
}

std::unique_ptr<Defaults> Defaults::suite(const std::string& name) {
    if (!isDomainName(name)) return nullptr;
    return std::make_unique<FileDefaults>(Paths::current().defaultsFile(name));
}

std::optional<bool> Defaults::boolean(const std::string& key) const {
    auto stored = value(key);
    if (!stored || !stored->is_boolean()) return std::nullopt;
    return stored->get<bool>();
}

std::optional<std::string> Defaults::string(const std::string& key) const {
    auto stored = value(key);
    if (!stored || !stored->is_string()) return std::nullopt;
    return stored->get<std::string>();
}

std::optional<std::int64_t> Defaults::integer(const std::string& key) const {
    auto stored = value(key);
    if (!stored || !stored->is_number_integer()) return std::nullopt;
    if (stored->is_number_unsigned() && stored->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return std::nullopt;
    }
    return stored->get<std::int64_t>();
}

std::optional<double> Defaults::number(const std::string& key) const {
    auto stored = value(key);
    if (!stored || !stored->is_number()) return std::nullopt;
    double number = stored->get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

} // namespace velotrine
