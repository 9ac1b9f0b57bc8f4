// The receiver is known by its program's name, as the window discovery knows its window by owner.
#include "app/AirPlayReceiver.h"

#include <filesystem>
#include <vector>

#include "platform/system/Environment.h"
#include "util/Utf8.h"

namespace velotrine::AirPlayReceiver {

namespace {

std::vector<std::string> receiverNames() {
    std::vector<std::string> names{"airplay", "uxplay", "rpiplay"};
    if (auto owner = Environment::text("VELOTRINE_AIRPLAY_OWNER"); owner && !owner->empty()) names.push_back(Utf8::lowercased(*owner));
    return names;
}

bool isReceiver(const PortListener& listener, const std::vector<std::string>& names) {
    const std::string name = Utf8::lowercased(listener.name);
    const std::string program = Utf8::lowercased(std::filesystem::path(listener.executable).filename().string());
    for (const auto& known : names)
        if (name.find(known) != std::string::npos || program.find(known) != std::string::npos) return true;
    return false;
}

} // namespace

std::optional<bool> judge(const std::optional<PortListeners>& listeners) {
    if (!listeners) return std::nullopt;
    const auto names = receiverNames();
    for (const auto& owner : listeners->owners)
        if (isReceiver(owner, names)) return true;
    if (listeners->sockets == 0) return false;
    return std::nullopt;
}

std::optional<bool> isOn() { return judge(PortListeners::onTCP(port)); }

} // namespace velotrine::AirPlayReceiver
