// Reads one engine request out of the bytes received so far.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/HTTPRequest.h"
#include "util/LoopbackPolicy.h"

namespace velotrine {

// A request whose head has arrived: everything but the body, and where the body stands.
struct RequestHead {
    HTTPRequest request;       // with an empty body
    ClientHeaders client;      // for the loopback rule; no handler sees them
    std::size_t bodyStart = 0; // offset of the body in the buffer, just after the blank line
    std::size_t bodyLength = 0;
};

struct ParsedRequest {
    HTTPRequest request;
    ClientHeaders client; // for the loopback rule; no handler sees them
};

namespace HTTPRequestParser {

// The head, once it has arrived; nothing while more bytes are needed (or ever will be: a head
// that is not UTF-8, a request line of fewer than two words).
std::optional<RequestHead> head(std::string_view buffer);
// Whether the buffer holds all the body bytes the head announced.
bool hasBody(const RequestHead& head, std::string_view buffer);
// The request with its body read from the buffer, once `hasBody`.
HTTPRequest request(RequestHead head, std::string_view buffer);

// The request, once the head and all Content-Length bytes of the body have arrived.
std::optional<ParsedRequest> parse(std::string_view buffer);

} // namespace HTTPRequestParser
} // namespace velotrine
