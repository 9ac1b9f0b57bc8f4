// The sockets that carry notifications to bluetoothd, one per characteristic a phone listens to, with flow control.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velotrine {

class NotifySockets {
public:
    enum class SendResult { sent, full, closed };

    // `onWritable` runs when a socket that was full takes data again; `onClosed` when bluetoothd
    // closed one (the last phone stopped listening). Both run on the sockets' own thread.
    NotifySockets(std::function<void()> onWritable, std::function<void(std::uint64_t key)> onClosed);
    ~NotifySockets();
    NotifySockets(const NotifySockets&) = delete;
    NotifySockets& operator=(const NotifySockets&) = delete;

    struct Opened {
        std::uint64_t key;
        int remote; // the end for bluetoothd; the caller owns and closes it
    };
    // A new pair of connected packet sockets; nothing when the system refuses one.
    std::optional<Opened> open();
    // One notification as one packet, never blocking.
    SendResult send(std::uint64_t key, const std::vector<std::uint8_t>& value);
    void close(std::uint64_t key);

private:
    struct Socket {
        int fd = -1;
        bool full = false;
    };
    void run();
    void wake();

    std::function<void()> onWritable_;
    std::function<void(std::uint64_t)> onClosed_;
    int wakeFd_ = -1;
    std::mutex mutex_;
    std::map<std::uint64_t, Socket> sockets_;
    std::uint64_t nextKey_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace velotrine
