// Each subscriber gets a proxy of logind's manager with its own connection and event-loop thread.
#include "platform/system/WakeNotifier.h"

#include <sdbus-c++/sdbus-c++.h>

#include "log/Log.h"

namespace velotrine {

namespace {

constexpr const char* logindName = "org.freedesktop.login1";
constexpr const char* logindPath = "/org/freedesktop/login1";
constexpr const char* managerInterface = "org.freedesktop.login1.Manager";

} // namespace

WakeNotifier& WakeNotifier::shared() {
    static auto* notifier = new LogindWakeNotifier();
    return *notifier;
}

LogindWakeNotifier::LogindWakeNotifier() = default;
LogindWakeNotifier::~LogindWakeNotifier() = default;

void LogindWakeNotifier::subscribe(std::function<void()> woke) {
    try {
        auto proxy = sdbus::createProxy(sdbus::createSystemBusConnection(), logindName, logindPath);
        // The match names logind's bus name as the sender, so the bus passes on only its own signals.
        proxy->uponSignal("PrepareForSleep").onInterface(managerInterface).call([woke = std::move(woke)](bool sleeping) {
            if (!sleeping) woke();
        });
        proxy->finishRegistration();
        proxies_.push_back(std::move(proxy));
    } catch (const sdbus::Error& error) {
        log("wake: can't hear when the computer wakes (" + error.getMessage() + ")");
    }
}

} // namespace velotrine
