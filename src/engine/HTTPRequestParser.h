// Reads one engine request out of the bytes received so far.
#pragma once

#include <optional>
#include <string_view>

#include "engine/HTTPRequest.h"
#include "util/LoopbackPolicy.h"

namespace velotrine {

struct ParsedRequest {
    HTTPRequest request;
    ClientHeaders client; // for the loopback rule; no handler sees them
};

namespace HTTPRequestParser {

// The request, once the head and all Content-Length bytes of the body have arrived; nothing
// while more bytes are needed (or ever will be: a head that is not UTF-8, a request line of
// fewer than two words).
std::optional<ParsedRequest> parse(std::string_view buffer);

} // namespace HTTPRequestParser
} // namespace velotrine
