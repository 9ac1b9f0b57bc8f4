// The engine's loopback HTTP/1.1 server: one port, one handler, one request per connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/HTTPRequest.h"
#include "engine/HTTPResponse.h"
#include "util/Clock.h"
#include "util/ThreadStarter.h"

namespace velotrine {

class HTTPServer {
public:
    using Handler = std::function<HTTPResponse(const HTTPRequest&)>;

    struct Options {
        // A connection whose request head has not arrived whole by then is closed unanswered.
        Seconds headTimeout = Seconds(10);
        // Connections open at once; further clients wait in the listen queue until one closes.
        std::size_t maxConnections = 512;
        // How the server starts its threads.
        ThreadStarter startThread = startDetachedThread;
    };

    // Keeps the port and the handler; nothing listens until start().
    HTTPServer(std::uint16_t port, Handler handler);
    HTTPServer(std::uint16_t port, Handler handler, Options options);
    ~HTTPServer();
    HTTPServer(const HTTPServer&) = delete;
    HTTPServer& operator=(const HTTPServer&) = delete;

    // Binds 127.0.0.1:port and starts serving. Throws std::system_error when the port cannot be
    // bound (its code's message is the platform's text, such as "Address already in use").
    void start();
    // The port being served: the one asked for, or the one the system chose when that was 0.
    std::uint16_t port() const;

    // Connections whose requests grow past this many bytes are closed unanswered.
    static constexpr std::size_t maxRequestBytes = 8 * 1024 * 1024;

private:
    struct Core;
    class Connection;
    std::shared_ptr<Core> core_;
};

} // namespace velotrine
