// A listening socket and, when it greets, one thread accepting until the socket is shut down.
#include "support/RawListener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velotrine::testing {

RawListener::RawListener(std::optional<std::string> greeting) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    if (greeting) greeter_ = std::thread([this, text = *greeting] { greetEach(text); });
}

RawListener::~RawListener() {
    ::shutdown(fd_, SHUT_RDWR); // wakes the greeter's accept
    if (greeter_.joinable()) greeter_.join();
    ::close(fd_);
}

void RawListener::greetEach(const std::string& greeting) {
    for (;;) {
        int connection = ::accept(fd_, nullptr, nullptr);
        if (connection < 0) return;
        [[maybe_unused]] auto sent = ::send(connection, greeting.data(), greeting.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
}

} // namespace velotrine::testing
