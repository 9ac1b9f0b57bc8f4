// The one reader of JSON that comes from outside the program: request bodies and files others write.
#pragma once

#include <optional>
#include <string_view>

#include "util/JsonWriter.h"

namespace velotrine::JsonReader {

// No body or file we read nests anywhere near this deep. A deeper value is refused before it is built:
// copying, comparing and writing a value recurse once per level, so depth from outside must stay small.
constexpr int deepestNesting = 64;
static_assert(deepestNesting < JsonWriter::deepestNesting, "what is read must stay writable");

// The object `text` holds; nothing when it is not one JSON object (fragments and comments are not
// JSON, nor is anything after the value) or nests deeper than `deepestNesting`.
std::optional<Json> object(std::string_view text);

} // namespace velotrine::JsonReader
