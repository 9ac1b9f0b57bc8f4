// What one action request will do on which phone, as the route table read it: it is played as it stands, and judged as it stands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Keymap.h"
#include "engine/PhoneInput.h"
#include "util/UUID.h"

namespace velotrine {

struct PhoneAction {
    enum class Kind { tap, swipe, move, nudge, type, key, home };

    Kind kind = Kind::home;
    UUID host;                    // whose input driver plays it
    std::optional<Device> device; // the USB screen that selected the phone; none when the action named a host
    std::string id;               // the phone the answer names
    PhoneInput::Point at{0, 0};   // tap and move: the point; swipe: the start; fractions clamped to the screen
    PhoneInput::Point to{0, 0};   // swipe: the end
    double seconds = 0;           // tap: the hold; swipe: the duration
    int dx = 0;                   // nudge: the movement, in pointer units
    int dy = 0;
    bool click = false;           // nudge: a press after the movement
    std::string text;             // type: the text its strokes type
    std::vector<Keymap::Stroke> strokes; // type: one per character; key: the one key press
    std::uint16_t usage = 0;      // home: the consumer usage

    // The route of the kind ("/tap").
    std::string path() const;
    // The kind an action route plays; nothing for another path.
    static std::optional<Kind> kindOf(const std::string& path);

    // Plays it on the phone's driver, returning when the driver has sent its last report.
    void play(PhoneInput& input) const;
};

} // namespace velotrine
