// Turns an engine answer into the bytes sent on the connection.
#pragma once

#include <string>

#include "engine/HTTPResponse.h"

namespace velotrine::HTTPResponseWriter {

// "OK", "Bad Request", "Not Found", "Service Unavailable", or "Error" for any other status.
const char* reasonPhrase(int status);
// Status line, Content-Type, Content-Length, "Connection: close", the extra headers, a blank line, the body.
std::string serialize(const HTTPResponse& response);

} // namespace velotrine::HTTPResponseWriter
