// Who may talk to a loopback server: local programs, never a web page in the owner's browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velotrine {

// The two request headers that tell a browser's request from a local program's.
struct ClientHeaders {
    std::optional<std::string> origin;
    std::optional<std::string> host;
};

namespace LoopbackPolicy {

// A request is refused when it carries an Origin header (browsers send one with every
// cross-site POST, and a text/plain POST needs no preflight), or a Host header other than
// 127.0.0.1:<port> or localhost:<port> (a DNS-rebinding page names its own host).
bool refuses(const ClientHeaders& headers, std::uint16_t port);

} // namespace LoopbackPolicy
} // namespace velotrine
