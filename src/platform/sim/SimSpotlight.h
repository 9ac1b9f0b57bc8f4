// What the simulated phone makes of its keyboard and Home button: Spotlight opens with Command-Space,
// takes the typed letters, and Return opens the app whose name was typed; Home or Command-H goes home.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velotrine {

class SimSpotlight {
public:
    enum class Outcome { none, openSettings, home };

    // One keyboard input report (modifiers, reserved, six key usages) or consumer report (a usage).
    Outcome keyboard(std::span<const std::uint8_t> report);
    Outcome consumer(std::span<const std::uint8_t> report);

private:
    Outcome press(std::uint8_t modifiers, std::uint8_t usage);

    bool open_ = false;
    std::string query_;
};

} // namespace velotrine
