// Typed reading of route parameters: a value of the wrong type counts as missing.
#include "engine/RouteParameters.h"

#include <cmath>
#include <limits>

#include "util/Numbers.h"

namespace velotrine::RouteParameters {
namespace {

const Json* member(const Json& body, const std::string& key) {
    if (!body.is_object()) return nullptr;
    auto found = body.find(key);
    return found == body.end() ? nullptr : &*found;
}

} // namespace

std::optional<std::string> selector(const HTTPRequest& request) {
    if (auto device = text(request.body, "device")) return device;
    if (auto device = request.query.find("device"); device != request.query.end()) return device->second;
    return std::nullopt;
}

std::optional<double> number(const Json& body, const std::string& key) {
    const Json* value = member(body, key);
    if (!value) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
    if (value->is_number()) return value->get<double>();
    return std::nullopt;
}

std::optional<bool> boolean(const Json& body, const std::string& key) {
    const Json* value = member(body, key);
    if (!value) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) {
        const double n = value->get<double>();
        if (n == 1) return true;
        if (n == 0) return false;
    }
    return std::nullopt;
}

std::optional<double> wholeNumber(const Json& body, const std::string& key) {
    const Json* value = member(body, key);
    if (!value || !value->is_number()) return std::nullopt;
    const double n = value->get<double>();
    if (!std::isfinite(n) || std::trunc(n) != n) return std::nullopt;
    return n;
}

std::optional<std::string> text(const Json& body, const std::string& key) {
    const Json* value = member(body, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<std::vector<std::string>> texts(const Json& body, const std::string& key) {
    const Json* value = member(body, key);
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const Json& element : *value) {
        if (!element.is_string()) return std::nullopt;
        out.push_back(element.get<std::string>());
    }
    return out;
}

std::optional<int> queryLimit(const HTTPRequest& request, const std::string& key) {
    auto item = request.query.find(key);
    if (item == request.query.end()) return std::nullopt;
    auto value = Numbers::parseInteger(item->second);
    if (!value || *value < 1) return std::nullopt;
    return static_cast<int>(std::min<std::int64_t>(*value, std::numeric_limits<int>::max()));
}

} // namespace velotrine::RouteParameters
