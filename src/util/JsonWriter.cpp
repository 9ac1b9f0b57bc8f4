// Serialises JSON the way the engine's clients expect it, byte for byte.
#include "util/JsonWriter.h"

#include <cmath>
#include <utility>
#include <vector>

#include "util/JsonTextScanner.h"

namespace velotrine::JsonWriter {

namespace {

// Whether every array and object of `value` lies within `limit` levels. Counted without recursion:
// this check is what keeps the recursive steps below from meeting a deep value.
bool nestsWithin(const Json& value, int limit) {
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}}; // a value and how many levels enclose it
    while (!pending.empty()) {
        const auto [json, enclosing] = pending.back();
        pending.pop_back();
        if (!json->is_structured()) continue;
        if (enclosing == limit) return false;
        for (const Json& element : *json) pending.emplace_back(&element, enclosing + 1);
    }
    return true;
}

// Replaces whole-number doubles by integers and reports whether every number is finite.
bool normalise(Json& value) {
    switch (value.type()) {
    case Json::value_t::number_float: {
        double number = value.get<double>();
        if (!std::isfinite(number)) return false;
        constexpr double limit = 9223372036854775808.0; // 2^63
        if (number == std::trunc(number) && number > -limit && number < limit) {
            value = static_cast<std::int64_t>(number);
        }
        return true;
    }
    case Json::value_t::object:
    case Json::value_t::array:
        for (auto& element : value) {
            if (!normalise(element)) return false;
        }
        return true;
    default:
        return true;
    }
}

// Outside strings JSON never holds a solidus, so every one of them is inside a string.
std::string escapeSolidus(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '/') out += "\\/";
        else out += c;
    }
    return out;
}

// nlohmann writes `"key": value`; the pretty form of our files has a blank on both sides.
std::string spaceColons(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    JsonTextScanner scanner;
    for (char c : text) {
        if (scanner.isStructure(c) && c == ':') out += " :";
        else out += c;
    }
    return out;
}

} // namespace

std::optional<std::string> write(const Json& value, Style style) {
    try {
        if (!nestsWithin(value, deepestNesting)) return std::nullopt;
        Json copy = value;
        if (!normalise(copy)) return std::nullopt;
        if (style == Style::compact) {
            return escapeSolidus(copy.dump(-1, ' ', false, Json::error_handler_t::replace));
        }
        // Files people and other programs read keep paths legible: no escaped slashes.
        return spaceColons(copy.dump(2, ' ', false, Json::error_handler_t::replace));
    } catch (...) {
        return std::nullopt;
    }
}

std::string wire(const Json& value) {
    return write(value).value_or(std::string());
}

} // namespace velotrine::JsonWriter
