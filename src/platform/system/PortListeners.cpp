// /proc/net/tcp and tcp6 list every socket with its inode; a process's /proc/<pid>/fd links name
// the inodes it holds as "socket:[inode]". Processes of other users cannot be looked into.
#include "platform/system/PortListeners.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <sstream>

#include "util/Files.h"

namespace velotrine {

namespace {

constexpr const char* listenState = "0A";

// The inodes of the listening sockets on `port` in one table; nothing when it cannot be read.
std::optional<std::set<std::string>> listeningInodes(const std::string& table, std::uint16_t port) {
    const auto text = Files::read(table);
    if (!text) return std::nullopt;
    std::set<std::string> inodes;
    std::istringstream lines(*text);
    std::string line;
    std::getline(lines, line); // the column titles
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode)) continue;
        const std::size_t colon = local.rfind(':');
        unsigned localPort = 0;
        if (colon == std::string::npos ||
            std::from_chars(local.data() + colon + 1, local.data() + local.size(), localPort, 16).ec != std::errc())
            continue;
        if (state == listenState && localPort == port && inode != "0") inodes.insert(inode);
    }
    return inodes;
}

bool holdsAny(const std::filesystem::path& process, const std::set<std::string>& inodes) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(process / "fd", error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        const std::string target = std::filesystem::read_symlink(it->path(), ignored).string();
        if (target.starts_with("socket:[") && target.ends_with("]") &&
            inodes.count(target.substr(8, target.size() - 9)))
            return true;
    }
    return false;
}

std::optional<pid_t> pidOf(const std::string& name) {
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return pid;
}

PortListener describe(const std::filesystem::path& process, pid_t pid) {
    std::string name = Files::read(process / "comm").value_or("");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    std::error_code ignored;
    return {pid, name, std::filesystem::read_symlink(process / "exe", ignored).string()};
}

} // namespace

std::optional<PortListeners> PortListeners::onTCP(std::uint16_t port, const std::string& proc) {
    const auto ipv4 = listeningInodes(proc + "/net/tcp", port);
    const auto ipv6 = listeningInodes(proc + "/net/tcp6", port);
    if (!ipv4 && !ipv6) return std::nullopt;
    std::set<std::string> inodes = ipv4.value_or(std::set<std::string>{});
    if (ipv6) inodes.insert(ipv6->begin(), ipv6->end());

    PortListeners found;
    found.sockets = static_cast<int>(inodes.size());
    if (inodes.empty()) return found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(proc, error), end; !error && it != end; it.increment(error)) {
        const auto pid = pidOf(it->path().filename().string());
        if (pid && holdsAny(it->path(), inodes)) found.owners.push_back(describe(it->path(), *pid));
    }
    std::sort(found.owners.begin(), found.owners.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    return found;
}

} // namespace velotrine
