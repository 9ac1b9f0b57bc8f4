// Notifications on the desktop, posted and taken away again by an identifier of the caller's.
#pragma once

#include <string>

namespace velotrine {

class DesktopNotifications {
public:
    virtual ~DesktopNotifications() = default;
    // The desktop's notification service (org.freedesktop.Notifications on the session bus).
    static DesktopNotifications& shared();

    // Shows a silent notification with these plain texts and returns at once; a service that
    // isn't there or refuses is not an error.
    virtual void post(const std::string& id, const std::string& title, const std::string& body) = 0;
    // Takes the notification posted under `id` away, also when its posting is still under way.
    virtual void remove(const std::string& id) = 0;
};

} // namespace velotrine
