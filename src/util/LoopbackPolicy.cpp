// The Host and Origin rule shared by both loopback servers.
#include "util/LoopbackPolicy.h"

#include "util/Numbers.h"
#include "util/Utf8.h"

namespace velotrine::LoopbackPolicy {

ClientHeaders clientHeaders(std::string_view head) {
    ClientHeaders headers;
    // Lines end at every line feed, so that a bare one cannot hide a header from this rule.
    for (auto start = head.find('\n'); start != std::string_view::npos;) {
        const auto end = head.find('\n', start + 1);
        std::string_view line = head.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        start = end;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = Utf8::lowercasedASCII(Numbers::trimBlanks(line.substr(0, colon)));
        std::string value(Numbers::trimBlanks(line.substr(colon + 1)));
        if (name == "origin") headers.origin = std::move(value);
        else if (name == "host") headers.hosts.push_back(std::move(value));
    }
    return headers;
}

bool refuses(const ClientHeaders& headers, std::uint16_t port) {
    if (headers.origin) return true;
    if (headers.hosts.empty()) return false;
    if (headers.hosts.size() > 1) return true;
    const std::string host = Utf8::lowercasedASCII(headers.hosts.front());
    const std::string portText = std::to_string(port);
    auto colon = host.rfind(':');
    if (colon == std::string::npos || host.compare(colon + 1, std::string::npos, portText) != 0) return true;
    std::string_view name(host.data(), colon);
    return name != "127.0.0.1" && name != "localhost";
}

} // namespace velotrine::LoopbackPolicy
