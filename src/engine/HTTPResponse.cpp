// JSON answers go through the one wire writer.
#include "engine/HTTPResponse.h"

namespace velotrine {

HTTPResponse HTTPResponse::json(const Json& value, int status) {
    HTTPResponse response;
    response.status = status;
    response.body = JsonWriter::wire(value);
    return response;
}

HTTPResponse HTTPResponse::error(const std::string& message, int status) {
    return json(Json{{"error", message}}, status);
}

} // namespace velotrine
