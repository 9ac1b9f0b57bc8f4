// A loopback port held by something that is not an HTTP server: it never answers, or greets in another protocol.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace velotrine::testing {

class RawListener {
public:
    // Listens on a port of the system's choice. Without a greeting, connections are left waiting
    // unanswered; with one, each connection gets it and is closed.
    explicit RawListener(std::optional<std::string> greeting = std::nullopt);
    ~RawListener();
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    std::uint16_t port() const { return port_; }

private:
    void greetEach(const std::string& greeting);

    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::thread greeter_;
};

} // namespace velotrine::testing
