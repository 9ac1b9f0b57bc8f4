// One request to the engine, as its handlers see it.
#pragma once

#include <map>
#include <string>

#include "util/JsonWriter.h"

namespace velotrine {

struct HTTPRequest {
    std::string method;                        // exactly as sent
    std::string path;                          // percent-decoded; the raw target when it is not a URL
    std::map<std::string, std::string> query;  // percent-decoded; "" for an item without a value
    Json body = Json::object();                // the JSON object sent as the body, else empty
};

} // namespace velotrine
