// The Host and Origin rule shared by both loopback servers.
#include "util/LoopbackPolicy.h"

#include <algorithm>
#include <cctype>

namespace velotrine::LoopbackPolicy {

bool refuses(const ClientHeaders& headers, std::uint16_t port) {
    if (headers.origin) return true;
    if (!headers.host) return false;
    std::string host = *headers.host;
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string suffix = ":" + std::to_string(port);
    return host != "127.0.0.1" + suffix && host != "localhost" + suffix;
}

} // namespace velotrine::LoopbackPolicy
