// Only presses count: every key report is followed by an empty one when the key goes up.
#include "platform/sim/SimSpotlight.h"

#include <cctype>

namespace velotrine {

namespace {

constexpr std::uint8_t command = 0x08 | 0x80; // left or right GUI
constexpr std::uint8_t letterA = 0x04, letterZ = 0x1D, letterH = 0x0B;
constexpr std::uint8_t enter = 0x28, escape = 0x29, backspace = 0x2A, space = 0x2C;
constexpr std::uint16_t homeButton = 0x0223;

} // namespace

SimSpotlight::Outcome SimSpotlight::keyboard(std::span<const std::uint8_t> report) {
    if (report.size() < 3 || report[2] == 0) return Outcome::none;
    return press(report[0], report[2]);
}

SimSpotlight::Outcome SimSpotlight::consumer(std::span<const std::uint8_t> report) {
    if (report.size() < 2 || (report[0] | report[1] << 8) != homeButton) return Outcome::none;
    open_ = false;
    return Outcome::home;
}

SimSpotlight::Outcome SimSpotlight::press(std::uint8_t modifiers, std::uint8_t usage) {
    if (modifiers & command) {
        if (usage == space) {
            open_ = true;
            query_.clear();
        }
        if (usage == letterH) {
            open_ = false;
            return Outcome::home;
        }
        return Outcome::none;
    }
    if (!open_) return Outcome::none;
    if (usage >= letterA && usage <= letterZ) query_ += static_cast<char>('a' + (usage - letterA));
    else if (usage == space) query_ += ' ';
    else if (usage == backspace && !query_.empty()) query_.pop_back();
    else if (usage == escape) open_ = false;
    else if (usage == enter) {
        open_ = false;
        if (query_ == "settings") return Outcome::openSettings;
    }
    return Outcome::none;
}

} // namespace velotrine
