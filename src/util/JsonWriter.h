// The one JSON writer for bytes that leave the program: the engine's answers and files others read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velotrine {

using Json = nlohmann::json;

namespace JsonWriter {

enum class Style {
    compact, // {"a":1,"b":"x\/y"}
    pretty,  // two-space indent, "key" : value, one member a line, "/" as is
};

// Arrays and objects inside more levels than this cannot be written: writing recurses once per level.
constexpr int deepestNesting = 256;

// Keys sorted, "/" written as "\/" in the compact form, whole-number doubles without a fraction (3.0 → 3),
// invalid UTF-8 replaced with U+FFFD. Nothing when the value holds a number JSON cannot
// represent (NaN or an infinity) or nests deeper than `deepestNesting`. Never throws.
std::optional<std::string> write(const Json& value, Style style = Style::compact);

// `write`, or the empty text when the value cannot be written.
std::string wire(const Json& value);

// `object`, the compact text of an object as `write` writes it, with `members` (an object) set
// in it: the bytes `write` gives for the parsed object with those members set, made without
// parsing or writing again what it already holds. Nothing when `object` is not such a text (or
// `members` cannot be written): the caller then parses it.
std::optional<std::string> withMembers(std::string_view object, const Json& members);

} // namespace JsonWriter
} // namespace velotrine
