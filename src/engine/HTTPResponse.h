// One answer of the engine: status, content type, extra headers and body bytes.
#pragma once

#include <map>
#include <string>

#include "util/JsonWriter.h"

namespace velotrine {

struct HTTPResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers;
    std::string body;

    // The value as compact JSON with sorted keys; an empty body when it cannot be written.
    static HTTPResponse json(const Json& value, int status = 200);
    // {"error": message}.
    static HTTPResponse error(const std::string& message, int status = 400);
};

} // namespace velotrine
