// The matching pass: pairs USB screens with Bluetooth hosts by moving each unmatched host's pointer and watching which screen shows it.
#include <algorithm>
#include <set>

#include "engine/Devices.h"
#include "log/Log.h"
#include "engine/PointerChange.h"
#include "engine/ProbeVerdict.h"

namespace velotrine {
namespace {

struct Score {
    std::shared_ptr<Screen> screen;
    int score = 0;
};

int changedAround(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, PhoneInput::Point at) {
    return PointerChange::changed(before, after, at.first, at.second);
}

// The pointer windows must both change, and clearly more than two windows where it never was.
int scoreOf(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
    return std::min(changedAround(before, after, Devices::probeA), changedAround(before, after, Devices::probeB)) -
           std::max(changedAround(before, after, Devices::controlA), changedAround(before, after, Devices::controlB));
}

using Thumbnails = std::vector<std::optional<std::vector<std::uint8_t>>>;

Thumbnails thumbnailsOf(const std::vector<std::shared_ptr<Screen>>& screens) {
    Thumbnails thumbnails;
    for (const auto& screen : screens)
        thumbnails.push_back(screen->thumbnail(PointerChange::thumbnailWidth, PointerChange::thumbnailHeight));
    return thumbnails;
}

std::string nameOf(const std::string& id, const std::vector<std::shared_ptr<Screen>>& screens) {
    for (const auto& screen : screens)
        if (screen->id() == id) return screen->name();
    return id;
}

} // namespace

Devices::Pairs Devices::runMatch(bool force, bool alwaysProbe) {
    const std::vector<std::shared_ptr<Screen>> screens = screens_.all();
    const std::vector<UUID> connectedList = hosts_.connectedHosts();
    const std::set<UUID> connected(connectedList.begin(), connectedList.end());
    Pairs copy;
    {
        std::lock_guard guard(lock_);
        copy = pairings_;
    }
    if (force)
        for (const auto& screen : screens) copy.erase(screen->id());

    std::set<UUID> busy;
    std::vector<std::shared_ptr<Screen>> candidateScreens;
    for (const auto& screen : screens) {
        auto saved = copy.find(screen->id());
        if (saved != copy.end() && connected.count(saved->second)) busy.insert(saved->second);
        else candidateScreens.push_back(screen);
    }
    std::vector<UUID> candidateHosts;
    for (const UUID& host : connectedList)
        if (!busy.count(host)) candidateHosts.push_back(host);
    if (candidateScreens.empty() || candidateHosts.empty()) return {};

    Pairs result;
    if (screens.size() == 1 && connectedList.size() == 1 && !alwaysProbe) {
        result[screens.front()->id()] = connectedList.front();
    } else {
        for (const UUID& host : candidateHosts) {
            if (candidateScreens.empty()) continue;
            if (auto found = probe(host, candidateScreens)) {
                result[found->id()] = host;
                std::erase_if(candidateScreens, [&](const auto& screen) { return screen->id() == found->id(); });
            }
        }
    }
    if (!result.empty()) {
        std::lock_guard guard(lock_);
        store(result);
    }
    for (const auto& [id, host] : result) log("matched " + nameOf(id, screens) + " to bluetooth host " + host.text());
    return result;
}

std::shared_ptr<Screen> Devices::probe(const UUID& host, const std::vector<std::shared_ptr<Screen>>& candidates) {
    const std::shared_ptr<PhoneInput> driver = input(host);
    driver->move(probeA.first, probeA.second);
    sleeper_.sleep(Seconds(probePause));
    const Thumbnails before = thumbnailsOf(candidates);
    driver->move(probeB.first, probeB.second);
    sleeper_.sleep(Seconds(probePause));
    const Thumbnails after = thumbnailsOf(candidates);

    std::vector<Score> scores;
    std::string line = "probe " + host.text() + ":";
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (!before[index] || !after[index]) continue;
        scores.push_back({candidates[index], scoreOf(*before[index], *after[index])});
        line += " " + candidates[index]->name() + "=" + std::to_string(scores.back().score);
    }
    if (scores.empty()) line += " ";
    log(line);

    std::vector<int> values;
    for (const Score& entry : scores) values.push_back(entry.score);
    const auto best = ProbeVerdict::winner(values);
    return best ? scores[*best].screen : nullptr;
}

} // namespace velotrine
