// The Host and Origin rule shared by both loopback servers.
#include "util/LoopbackPolicy.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace velotrine::LoopbackPolicy {

bool refuses(const ClientHeaders& headers, std::uint16_t port) {
    if (headers.origin) return true;
    if (!headers.host) return false;
    std::string host = *headers.host;
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string portText = std::to_string(port);
    auto colon = host.rfind(':');
    if (colon == std::string::npos || host.compare(colon + 1, std::string::npos, portText) != 0) return true;
    std::string_view name(host.data(), colon);
    return name != "127.0.0.1" && name != "localhost";
}

} // namespace velotrine::LoopbackPolicy
