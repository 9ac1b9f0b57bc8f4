// The AirPlay side's loopback HTTP/1.1 listener: one request per connection, path and query to a handler.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "util/LoopbackPolicy.h"

namespace velotrine {

struct HTTPReply {
    int status = 200;
    std::string contentType;
    std::string body;
};

// Called on worker threads, several at a time.
using AirPlayHandler = std::function<HTTPReply(const std::string& path, const std::map<std::string, std::string>& query)>;

class AirPlayListener {
public:
    virtual ~AirPlayListener() = default;
    // The port being served: the one asked for, or the one the system chose for 0.
    virtual std::uint16_t port() const = 0;

    // A head that grows past this without its blank line is closed unanswered, and so is a
    // connection that sends nothing for `idleSeconds` before its head is complete.
    static constexpr std::size_t maxHeadBytes = 64 * 1024;
    static constexpr int idleSeconds = 10;
};

// Listens on 127.0.0.1:port and serves every request through `handler`. Throws
// std::system_error (the platform's text) when the port cannot be listened on.
std::unique_ptr<AirPlayListener> serveHTTP(std::uint16_t port, AirPlayHandler handler);

// The parts of one request head that the listener uses.
struct AirPlayRequest {
    std::string path;
    std::map<std::string, std::string> query;
    ClientHeaders client; // for the loopback rule
};
// The head (bytes before the blank line): its second space-separated piece is the target.
AirPlayRequest readRequestHead(std::string_view head);
// Status line, content type, length, no-store for images, close; then the body.
std::string replyBytes(const HTTPReply& reply);

} // namespace velotrine
