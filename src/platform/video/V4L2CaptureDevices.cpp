// Video4Linux2 discovery: every /dev/video* node that can capture, named by its card and bus.
#include "platform/video/V4L2CaptureDevices.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <fcntl.h>
#include <libudev.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/video/V4L2CaptureSession.h"
#include "util/Numbers.h"
#include "util/ThreadName.h"

namespace velotrine {
namespace {

std::string text(const std::uint8_t* bytes, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(bytes);
    return std::string(chars, strnlen(chars, size));
}

// The number after "video" in a node's name, so that video10 sorts after video9.
std::optional<std::int64_t> nodeNumber(const std::string& name) {
    if (name.rfind("video", 0) != 0) return std::nullopt;
    return Numbers::parseInteger(name.substr(5));
}

bool canCapture(const v4l2_capability& capability) {
    const std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps
                                                                               : capability.capabilities;
    return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

} // namespace

V4L2CaptureDevices::V4L2CaptureDevices(std::string folder) : folder_(std::move(folder)) {}

V4L2CaptureDevices::~V4L2CaptureDevices() {
    if (stopPipe_[1] >= 0) {
        const char wake = 1;
        [[maybe_unused]] auto written = ::write(stopPipe_[1], &wake, 1);
    }
    if (watcher_.joinable()) watcher_.join();
    for (int end : stopPipe_)
        if (end >= 0) ::close(end);
}

std::vector<std::string> V4L2CaptureDevices::nodePaths() const {
    std::vector<std::pair<std::int64_t, std::string>> numbered;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (auto number = nodeNumber(name)) numbered.emplace_back(*number, entry.path().string());
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> paths;
    for (auto& [number, path] : numbered) paths.push_back(std::move(path));
    return paths;
}

std::vector<V4L2CaptureDevices::Node> V4L2CaptureDevices::captureNodes() const {
    std::vector<Node> nodes;
    std::set<std::string> ids;
    for (const std::string& path : nodePaths()) {
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        v4l2_capability capability{};
        const bool queried = ::ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
        ::close(fd);
        if (!queried || !canCapture(capability)) continue;
        CaptureDevice device;
        device.localizedName = text(capability.card, sizeof capability.card);
        device.modelID = device.localizedName;
        device.uniqueID = text(capability.bus_info, sizeof capability.bus_info);
        // One device may offer several capture nodes on the same bus: tell them apart.
        if (device.uniqueID.empty() || !ids.insert(device.uniqueID).second) {
            device.uniqueID += (device.uniqueID.empty() ? "" : "#") + path;
            ids.insert(device.uniqueID);
        }
        device.connected = true;
        nodes.push_back({path, std::move(device)});
    }
    return nodes;
}

std::vector<CaptureDevice> V4L2CaptureDevices::externalDevices() {
    std::vector<CaptureDevice> devices;
    for (Node& node : captureNodes()) devices.push_back(std::move(node.device));
    return devices;
}

CaptureDevices::Authorization V4L2CaptureDevices::authorization() {
    // Access to cameras is access to their nodes: denied only when nodes exist and none opens.
    bool any = false;
    for (const std::string& path : nodePaths()) {
        any = true;
        if (::access(path.c_str(), R_OK | W_OK) == 0) return Authorization::authorized;
    }
    return any ? Authorization::denied : Authorization::authorized;
}

void V4L2CaptureDevices::requestAccess(std::function<void(bool granted)> answer) {
    answer(authorization() == Authorization::authorized);
}

std::unique_ptr<CaptureSession> V4L2CaptureDevices::open(const CaptureDevice& device, CaptureSession::FrameHandler handler) {
    for (const Node& node : captureNodes())
        if (node.device.uniqueID == device.uniqueID) return std::make_unique<V4L2CaptureSession>(node.path, std::move(handler));
    errno = ENODEV;
    throw CaptureSetupError{CaptureSetupError::Step::refused, device.localizedName + " is not plugged in"};
}

void V4L2CaptureDevices::observe(EventHandler handler) {
    std::lock_guard guard(mutex_);
    handlers_.push_back(std::move(handler));
    if (watcher_.joinable() || ::pipe2(stopPipe_, O_CLOEXEC) != 0) return;
    watcher_ = std::thread([this] { watchPlugEvents(); });
}

void V4L2CaptureDevices::watchPlugEvents() {
    setThreadName("video-plug");
    udev* context = udev_new();
    udev_monitor* monitor = context ? udev_monitor_new_from_netlink(context, "udev") : nullptr;
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "video4linux", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        if (monitor) udev_monitor_unref(monitor);
        if (context) udev_unref(context);
        return; // no udev (a container): plug events are not noticed, discovery still works
    }
    pollfd waits[2] = {{udev_monitor_get_fd(monitor), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    while (::poll(waits, 2, -1) >= 0 || errno == EINTR) {
        if (waits[1].revents != 0) break;
        if (!(waits[0].revents & POLLIN)) continue;
        udev_device* changed = udev_monitor_receive_device(monitor);
        if (!changed) continue;
        const std::string action = udev_device_get_action(changed) ? udev_device_get_action(changed) : "";
        udev_device_unref(changed);
        if (action != "add" && action != "remove") continue;
        std::vector<EventHandler> handlers;
        {
            std::lock_guard guard(mutex_);
            handlers = handlers_;
        }
        for (const auto& handler : handlers) handler(action == "add" ? Event::connected : Event::disconnected);
    }
    udev_monitor_unref(monitor);
    udev_unref(context);
}

} // namespace velotrine
