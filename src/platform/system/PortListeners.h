// Who listens on a local TCP port, from /proc: the listening sockets and the processes that hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace velotrine {

struct PortListener {
    pid_t pid = 0;
    std::string name;       // /proc/<pid>/comm
    std::string executable; // the target of /proc/<pid>/exe; empty when it can't be read
    friend bool operator==(const PortListener&, const PortListener&) = default;
};

struct PortListeners {
    int sockets = 0;                  // listening sockets on the port, IPv4 and IPv6
    std::vector<PortListener> owners; // the processes holding them that this user may look into, in pid order

    // Nothing when the kernel's socket tables cannot be read.
    static std::optional<PortListeners> onTCP(std::uint16_t port, const std::string& proc = "/proc");
};

} // namespace velotrine
