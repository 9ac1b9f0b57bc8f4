// DesktopNotifications over the freedesktop notification service's D-Bus interface.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <sdbus-c++/sdbus-c++.h>

#include "platform/system/DesktopNotifications.h"
#include "util/SerialQueue.h"

namespace velotrine {

class FreedesktopNotifications final : public DesktopNotifications {
public:
    // `icon`: the file:// address of the image shown with each notification; empty for none.
    explicit FreedesktopNotifications(std::string icon = {});
    ~FreedesktopNotifications() override;

    void post(const std::string& id, const std::string& title, const std::string& body) override;
    void remove(const std::string& id) override;

    // The text as a server that reads markup in bodies shows it as given.
    static std::string escapeMarkup(const std::string& text);

private:
    // The rest runs on `queue_` only.
    sdbus::IProxy* proxy(); // connected on first use; nothing without a session bus
    void notify(const std::string& id, const std::string& title, const std::string& body);
    void close(const std::string& id);

    std::string icon_;
    std::unique_ptr<sdbus::IConnection> connection_;
    std::unique_ptr<sdbus::IProxy> proxy_;
    bool unavailable_ = false;
    std::map<std::string, std::uint32_t> serverIds_; // our identifiers to the server's
    SerialQueue queue_{"velotrine.notifications"};    // last: stopped first, before what it uses goes
};

} // namespace velotrine
