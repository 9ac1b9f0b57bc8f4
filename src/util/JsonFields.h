// Typed looks into JSON objects that came from outside: a field of the wrong type reads as absent.
#pragma once

#include <optional>
#include <string>

#include "util/JsonWriter.h"

namespace velotrine::JsonFields {

// The member `key` of `object`; nothing when `object` is not an object or lacks it.
const Json* member(const Json& object, const char* key);
// A finite number; NaN and infinities never reach arithmetic.
std::optional<double> finiteNumber(const Json& object, const char* key);
std::optional<std::string> string(const Json& object, const char* key);
// Exactly the Boolean true.
bool isTrue(const Json& object, const char* key);

} // namespace velotrine::JsonFields
