// Who may talk to a loopback server: local programs, never a web page in the owner's browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velotrine {

// The two request headers that tell a browser's request from a local program's.
struct ClientHeaders {
    std::optional<std::string> origin; // present, possibly empty, when the head names an Origin
    std::vector<std::string> hosts;    // every Host header, in order
};

namespace LoopbackPolicy {

// The Origin and Host headers of a request head (the bytes before its blank line): header names
// in any case and with blanks around them, values trimmed of blanks. The request line is skipped.
ClientHeaders clientHeaders(std::string_view head);

// A request is refused when it carries an Origin header at all (browsers send one with every
// cross-site POST, and a text/plain POST needs no preflight), more than one Host header (which
// one counts would be a guess), or a Host other than 127.0.0.1:<port> or localhost:<port> (a
// DNS-rebinding page names its own host).
bool refuses(const ClientHeaders& headers, std::uint16_t port);

} // namespace LoopbackPolicy
} // namespace velotrine
