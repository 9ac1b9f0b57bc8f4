// A poll loop over the notification sockets: it reports when a full one drains and when one is closed.
#include "platform/bluetooth/NotifySockets.h"

#include <cerrno>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "util/ThreadName.h"

namespace velotrine {

NotifySockets::NotifySockets(std::function<void()> onWritable, std::function<void(std::uint64_t)> onClosed)
    : onWritable_(std::move(onWritable)), onClosed_(std::move(onClosed)), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    thread_ = std::thread([this] { run(); });
}

NotifySockets::~NotifySockets() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    thread_.join();
    for (auto& [key, socket] : sockets_) ::close(socket.fd);
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void NotifySockets::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
}

std::optional<NotifySockets::Opened> NotifySockets::open() {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0) return std::nullopt;
    std::uint64_t key;
    {
        std::lock_guard lock(mutex_);
        key = nextKey_++;
        sockets_[key] = Socket{pair[0], false};
    }
    wake();
    return Opened{key, pair[1]};
}

NotifySockets::SendResult NotifySockets::send(std::uint64_t key, const std::vector<std::uint8_t>& value) {
    std::lock_guard lock(mutex_);
    auto found = sockets_.find(key);
    if (found == sockets_.end()) return SendResult::closed;
    if (::send(found->second.fd, value.data(), value.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0) return SendResult::sent;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS) {
        found->second.full = true;
        wake();
        return SendResult::full;
    }
    return SendResult::closed;
}

void NotifySockets::close(std::uint64_t key) {
    std::lock_guard lock(mutex_);
    if (auto found = sockets_.find(key); found != sockets_.end()) {
        ::close(found->second.fd);
        sockets_.erase(found);
    }
    wake();
}

void NotifySockets::run() {
    setThreadName("velotrine.bluez-notify");
    while (true) {
        std::vector<pollfd> polled{{wakeFd_, POLLIN, 0}};
        std::vector<std::uint64_t> keys{0};
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            for (const auto& [key, socket] : sockets_) {
                polled.push_back({socket.fd, static_cast<short>(socket.full ? POLLOUT : 0), 0});
                keys.push_back(key);
            }
        }
        if (::poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) return;
        if (polled[0].revents & POLLIN) {
            std::uint64_t count;
            [[maybe_unused]] auto drained = ::read(wakeFd_, &count, sizeof count);
        }
        bool writable = false;
        std::vector<std::uint64_t> closed;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 1; i < polled.size(); ++i) {
                auto found = sockets_.find(keys[i]);
                if (found == sockets_.end() || found->second.fd != polled[i].fd) continue;
                if (polled[i].revents & (POLLHUP | POLLERR | POLLNVAL)) {
                    ::close(found->second.fd);
                    sockets_.erase(found);
                    closed.push_back(keys[i]);
                } else if ((polled[i].revents & POLLOUT) && found->second.full) {
                    found->second.full = false;
                    writable = true;
                }
            }
        }
        for (auto key : closed) onClosed_(key);
        if (writable) onWritable_();
    }
}

} // namespace velotrine
