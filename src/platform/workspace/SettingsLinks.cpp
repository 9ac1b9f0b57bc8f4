// The links name panes of another system's settings; the table says which GNOME panel shows the same.
// The others (screen recording, AirPlay Receiver, approving a program) have no GNOME counterpart:
// X needs no permission to record windows, and GNOME has no AirPlay receiver of its own.
#include "platform/workspace/SettingsLinks.h"

#include <utility>

#include "log/Log.h"
#include "util/Files.h"

namespace velotrine {

namespace {

constexpr std::pair<const char*, const char*> panels[] = {
    {"x-apple.systempreferences:com.apple.preference.security?Privacy_Bluetooth", "bluetooth"},
    {"x-apple.systempreferences:com.apple.BluetoothSettings", "bluetooth"},
    {"x-apple.systempreferences:com.apple.preference.security?Privacy_Camera", "camera"},
};

} // namespace

SettingsLinks& SettingsLinks::shared() {
    static auto* links = new SettingsLinks(Workspace::shared(), "/usr/bin/gnome-control-center");
    return *links;
}

SettingsLinks::SettingsLinks(Workspace& workspace, std::string controlCenter)
    : workspace_(workspace), controlCenter_(std::move(controlCenter)) {}

std::optional<std::string> SettingsLinks::panelFor(const std::string& link) {
    for (const auto& [known, panel] : panels)
        if (link == known) return panel;
    return std::nullopt;
}

void SettingsLinks::open(const std::string& link) {
    const auto panel = panelFor(link);
    if (!panel) {
        log("settings: this desktop has no settings panel for " + link);
        return;
    }
    if (!Files::isExecutableFile(controlCenter_)) {
        log("settings: no GNOME Settings here to open the " + *panel + " panel for " + link);
        return;
    }
    if (auto error = workspace_.spawnDetached(controlCenter_, {*panel})) log("settings: " + *error);
}

} // namespace velotrine
