// The US keyboard layout: characters and key names to HID keyboard usages and modifier bits.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velotrine::Keymap {

struct Stroke {
    std::uint8_t code = 0;      // usage on the Keyboard/Keypad page
    std::uint8_t modifiers = 0; // byte 0 of the keyboard report
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

inline constexpr std::uint8_t shift = 0x02; // Left Shift

// Modifier names (lower case) to their left-hand bit: ctrl/control, shift, alt/option, cmd/command.
const std::map<std::string, std::uint8_t>& modifiers();
// Key names (lower case) to usages: enter, escape, backspace ("delete"), arrows, home, end, page keys...
const std::map<std::string, std::uint8_t>& named();

// How to type one user-perceived character (one grapheme cluster) on a US keyboard, or nothing
// when it has no key (accented letters, emoji, a carriage return, CR LF).
std::optional<Stroke> stroke(std::string_view character);

} // namespace velotrine::Keymap
