// A raw TCP client for tests of the loopback servers: exact bytes out, exact bytes back.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velotrine::testing {

class LoopbackClient {
public:
    explicit LoopbackClient(std::uint16_t port);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    // Sends all bytes; false when the server has closed the connection.
    bool send(std::string_view bytes);
    // Ends the sending side, as a client does once its request is out.
    void finishSending();
    // Everything the server sends until it closes the connection, or nothing when it neither
    // sends nor closes within `patience`.
    std::optional<std::string> readUntilClosed(std::chrono::milliseconds patience = std::chrono::seconds(10));
    // True when the server has sent nothing and kept the connection open for `wait`.
    bool staysSilent(std::chrono::milliseconds wait);

private:
    int fd_ = -1;
};

// One request on a fresh connection; the whole answer, or nothing when none came.
std::optional<std::string> exchange(std::uint16_t port, std::string_view request);

// The body of a raw HTTP answer (after the blank line).
std::string bodyOf(const std::string& response);

// A loopback port that nothing listened on a moment ago.
std::uint16_t freePort();

} // namespace velotrine::testing
