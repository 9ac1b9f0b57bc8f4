// All D-Bus traffic runs on one queue of its own with short time limits: the caller (the main
// thread) never waits for a slow or missing notification server, and the bus connection is only
// ever used from one thread. Servers that read markup in bodies are sent the body escaped, so a
// text from the phone can never style or hide part of the notification.
#include "platform/system/FreedesktopNotifications.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "log/Log.h"
#include "platform/workspace/Bundle.h"
#include "util/Files.h"
#include "util/PercentEncoding.h"

namespace velotrine {

namespace {
const char* const service = "org.freedesktop.Notifications";
const char* const path = "/org/freedesktop/Notifications";
const char* const interface = "org.freedesktop.Notifications";
constexpr std::chrono::seconds callLimit{5};

} // namespace

DesktopNotifications& DesktopNotifications::shared() {
    static auto* notifications = [] {
        std::string mark = Bundle::main().resourcesPath() + "/Mark.png";
        return new FreedesktopNotifications(Files::exists(mark) ? "file://" + PercentEncoding::path(mark) : std::string());
    }();
    return *notifications;
}

FreedesktopNotifications::FreedesktopNotifications(std::string icon) : icon_(std::move(icon)) {}

FreedesktopNotifications::~FreedesktopNotifications() = default;

std::string FreedesktopNotifications::escapeMarkup(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

void FreedesktopNotifications::post(const std::string& id, const std::string& title, const std::string& body) {
    queue_.post([this, id, title, body] { notify(id, title, body); });
}

void FreedesktopNotifications::remove(const std::string& id) {
    queue_.post([this, id] { close(id); });
}

sdbus::IProxy* FreedesktopNotifications::proxy() {
    if (proxy_ || unavailable_) return proxy_.get();
    try {
        connection_ = sdbus::createSessionBusConnection();
        proxy_ = sdbus::createProxy(*connection_, service, path);
    } catch (const sdbus::Error& error) {
        unavailable_ = true;
        log("notifications: no session bus: " + error.getMessage());
    }
    return proxy_.get();
}

void FreedesktopNotifications::notify(const std::string& id, const std::string& title, const std::string& body) {
    sdbus::IProxy* bus = proxy();
    if (!bus) return;
    try {
        std::vector<std::string> capabilities;
        bus->callMethod("GetCapabilities").onInterface(interface).withTimeout(callLimit).storeResultsTo(capabilities);
        bool markup = std::find(capabilities.begin(), capabilities.end(), "body-markup") != capabilities.end();
        std::map<std::string, sdbus::Variant> hints{{"suppress-sound", sdbus::Variant(true)}};
        std::uint32_t serverId = 0;
        bus->callMethod("Notify")
            .onInterface(interface)
            .withTimeout(callLimit)
            .withArguments(std::string("Velotrine"), std::uint32_t(0), icon_, title, markup ? escapeMarkup(body) : body,
                           std::vector<std::string>{}, hints, std::int32_t(0))
            .storeResultsTo(serverId);
        serverIds_[id] = serverId;
    } catch (const sdbus::Error& error) {
        log("notifications: can't post: " + error.getMessage());
    }
}

void FreedesktopNotifications::close(const std::string& id) {
    auto found = serverIds_.find(id);
    if (found == serverIds_.end() || !proxy_) return;
    std::uint32_t serverId = found->second;
    serverIds_.erase(found);
    try {
        proxy_->callMethod("CloseNotification").onInterface(interface).withTimeout(callLimit).withArguments(serverId);
    } catch (const sdbus::Error& error) {
        log("notifications: can't close: " + error.getMessage());
    }
}

} // namespace velotrine
