// How the route table reads its parameters: typed values of the JSON body, limits of the query.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/HTTPRequest.h"

namespace velotrine::RouteParameters {

// The body's "device" when it is a text, else the query's "device".
std::optional<std::string> selector(const HTTPRequest& request);
// A JSON number as a double, with true and false counting as 1 and 0; texts are not numbers.
std::optional<double> number(const Json& body, const std::string& key);
// JSON true and false, and the numbers 1 and 0.
std::optional<bool> boolean(const Json& body, const std::string& key);
// A JSON number without a fractional part.
std::optional<double> wholeNumber(const Json& body, const std::string& key);
std::optional<std::string> text(const Json& body, const std::string& key);
// An array whose elements are all texts.
std::optional<std::vector<std::string>> texts(const Json& body, const std::string& key);
// A query item read as a decimal integer of at least 1; missing, empty, invalid or smaller
// values count as absent, larger ones than an int holds as the largest.
std::optional<int> queryLimit(const HTTPRequest& request, const std::string& key);

} // namespace velotrine::RouteParameters
