// The one-line JSON writer of the command-line tools.
#pragma once

#include "util/JsonWriter.h"

namespace velotrine {

// Writes the value as compact JSON and a line feed to standard output, flushed at once so that a
// program reading the tool line by line sees each answer when it is given. A number JSON cannot
// hold (NaN, an infinity) is written as null rather than losing the whole line.
void out(const Json& value);

} // namespace velotrine
