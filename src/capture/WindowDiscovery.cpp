// Window listing and the AirPlay likelihood score.
#include "capture/WindowDiscovery.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/system/Environment.h"
#include "util/Utf8.h"

namespace velotrine {

namespace {

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The lower-cased value of a hint variable; nothing when it is unset or empty.
std::optional<std::string> hint(std::string_view name) {
    const auto value = Environment::text(name);
    if (!value) return std::nullopt;
    std::string lowered = Utf8::lowercased(*value);
    if (lowered.empty()) return std::nullopt;
    return lowered;
}

int ownerPoints(const WinInfo& window, const std::string& ownerKey) {
    if (window.bundle == "com.apple.AirPlayUIAgent" || contains(ownerKey, "airplayuiagent")) return 120;
    if (contains(ownerKey, "airplay")) return 90;
    if (window.bundle == "com.apple.controlcenter" && window.frame.width >= 300 && window.frame.height >= 300) {
        if (window.layer == 0) return 100;
        if (window.layer < 0) return 40;
    }
    return 0;
}

WinInfo infoOf(const WindowEntry& entry, std::map<std::int32_t, std::string>& bundles, WindowList& list) {
    WinInfo info;
    info.id = *entry.number;
    info.frame = {entry.bounds->x.value_or(0), entry.bounds->y.value_or(0), entry.bounds->width.value_or(0),
                  entry.bounds->height.value_or(0)};
    info.pid = entry.pid.value_or(0);
    info.owner = entry.owner.value_or("");
    info.title = entry.name.value_or("");
    info.layer = entry.layer.value_or(0);
    info.onScreen = entry.onScreen.value_or(false);
    // Many windows share an owner: ask for its identifier once per call.
    auto known = bundles.find(info.pid);
    if (known == bundles.end()) known = bundles.emplace(info.pid, list.bundleIdentifier(info.pid).value_or("")).first;
    info.bundle = known->second;
    return info;
}

} // namespace

std::vector<WinInfo> allWindows(WindowList& list) {
    std::vector<WinInfo> windows;
    auto entries = list.windows();
    if (!entries) return windows;
    std::map<std::int32_t, std::string> bundles;
    for (const WindowEntry& entry : *entries) {
        if (!entry.number || !entry.bounds) continue;
        windows.push_back(infoOf(entry, bundles, list));
    }
    return windows;
}

int airplayScore(const WinInfo& window) {
    if (window.frame.width < 120 || window.frame.height < 120) return 0;
    std::string ownerKey = Utf8::lowercased(window.owner + " " + window.bundle);
    std::string titleKey = Utf8::lowercased(window.title);
    int score = 0;
    if (auto owner = hint("VELOTRINE_AIRPLAY_OWNER"); owner && contains(ownerKey, *owner)) score = 200;
    if (auto title = hint("VELOTRINE_AIRPLAY_TITLE"); title && contains(titleKey, *title)) score += 200;
    score += ownerPoints(window, ownerKey);
    if (contains(titleKey, "airplay") || contains(titleKey, "iphone") || contains(titleKey, "mirroring")) score += 20;
    if (score == 0) return 0;
    if (window.onScreen) score += 15;
    if (window.layer == 0) score += 5;
    return score;
}

std::vector<WinInfo> airplayCandidates(WindowList& list) {
    std::vector<WinInfo> candidates;
    for (WinInfo window : allWindows(list)) {
        window.score = airplayScore(window);
        if (window.score > 0) candidates.push_back(std::move(window));
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const WinInfo& a, const WinInfo& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.frame.area() > b.frame.area();
    });
    return candidates;
}

std::optional<WinInfo> windowInfo(std::uint32_t number, WindowList& list) {
    for (WinInfo& window : allWindows(list)) {
        if (window.id == number) return window;
    }
    return std::nullopt;
}

double nowMs(const Clock& clock) {
    return std::chrono::duration<double, std::milli>(clock.wallNow().time_since_epoch()).count();
}

} // namespace velotrine
